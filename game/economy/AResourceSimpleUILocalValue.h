#pragma once

#include "engine/core/Component.h"

class AResource;
namespace engine {
class Text;
class Image;
class Animation;
} // namespace engine

/// Shows a resource's in-level value, pulsing on every change.
class AResourceSimpleUILocalValue : public engine::Component {
public:
    /// The resource shown.
    AResource* resource = nullptr;
    /// The value label.
    engine::Text* txtValue = nullptr;
    /// The icon.
    engine::Image* icon = nullptr;
    /// Plays "CollectedResource" on every change.
    engine::Animation* anim = nullptr;

    /// Shows a new value and restarts the pulse.
    void OnValueChanged(float value);
    /// Button handler: adds 50 to the in-level value.
    void OnClicked();

    void Start() override;
    void OnDestroy() override;
};
