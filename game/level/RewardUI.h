#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

/// One reward line of the end-of-level panel: the resource's icon and the amount.
class RewardUI : public engine::Component {
public:
    /// Shows the resource's icon.
    engine::Ref<engine::Image> icon;
    /// Shows the amount ("x105").
    engine::Ref<engine::Text> txtValue;

    /// Shows the icon and the text.
    void LoadRewards(const engine::Sprite* iconSprite, const std::string& value);
};
