#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animation;
class RectTransform;
class Text;
} // namespace engine
class PlayerHealth;

/// The fighter's health read-out on the game screen: current and maximum health.
class PlayerHealthUI : public engine::Component {
public:
    /// Labels showing the current health.
    std::vector<engine::Ref<engine::Text>> txtHealth;
    /// Labels showing the maximum health ("/100").
    std::vector<engine::Ref<engine::Text>> txtMaxHealth;
    /// Plays the clip "TakeDamage" on every change.
    engine::Ref<engine::Animation> anim;
    /// Rectangles whose layout is rebuilt after a change, in order.
    std::vector<engine::Ref<engine::RectTransform>> layoutManagers;

    /// Current health as the read-out writes it (rounded to a whole number).
    static std::string FormatHealth(float value);
    /// Maximum health as the read-out writes it ("/" and the rounded number).
    static std::string FormatMaxHealth(float value);

    void Start() override;
    void OnDestroy() override;

private:
    void OnHealthChanged(float currentValue, float maxHealth);
    engine::Ref<PlayerHealth> health_;
};
