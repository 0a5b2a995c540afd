#pragma once

#include "engine/core/Component.h"

class AResource;
namespace engine {
class Text;
class Image;
class Animation;
} // namespace engine

/// Formats a resource amount for display: the nearest whole number, no separators.
std::string FormatResourceValue(float value);

/// Shows a resource's stored value with its icon and follows every change.
class AResourceSimpleUI : public engine::Component {
public:
    /// The resource shown.
    AResource* resource = nullptr;
    /// The value label.
    engine::Text* txtValue = nullptr;
    /// The icon.
    engine::Image* icon = nullptr;

    /// Shows a new value.
    void OnValueChanged(float value);

    void Start() override;
    void OnDestroy() override;
};
