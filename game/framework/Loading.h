#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

/// The loading scene's entry point: on its first frame it shows how far the loading has come and
/// loads the scene of the current level, which is the loading's last step.
class Loading : public engine::Component {
public:
    /// Fill image of the loading screen's bar: the fraction of the loading done.
    engine::Ref<engine::Image> loadingBar;
    /// What the loading is doing (optional).
    engine::Ref<engine::Text> txtStep;
    /// The fraction in words, "83%" (optional).
    engine::Ref<engine::Text> txtPercent;

    /// What the last step is called on the screen.
    static inline const std::string kOpeningStep = "Opening the building";

    /// Shows a fraction done and what is being done.
    void ShowProgress(float fraction, const std::string& what);

    void Start() override;
};
