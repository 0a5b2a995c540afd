/*
 * Shows the fighter's health as text and refreshes it through an event. Start finds the health
 * component, subscribes to it and pushes the present values once. From then on a change event
 * leads to OnHealthChanged, which restarts the clip, rewrites the labels and then rebuilds the
 * layouts.
 */
#include "game/player/PlayerHealthUI.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

#include <cmath>

namespace {
// Whole-number text with halves rounded away from zero, as the read-out has always shown it.
std::string Whole(float value) {
    // 99.5 becomes 100, while 0.4 becomes 0, so a small remainder of health reads as "0".
    const double rounded = std::round(static_cast<double>(value));
    return std::to_string(static_cast<long long>(rounded == 0 ? 0.0 : rounded));
}
} // namespace

std::string PlayerHealthUI::FormatHealth(float value) {
    return Whole(value);
}

std::string PlayerHealthUI::FormatMaxHealth(float value) {
    return "/" + Whole(value);
}

void PlayerHealthUI::Start() {
    Player* hub = Player::Instance();
    if (!hub) return;
    PlayerHealth* health = hub->gameObject()->GetComponent<PlayerHealth>();
    if (!health) return;
    health_ = health;
    health->HealthChangedEvent.Add(this, &PlayerHealthUI::OnHealthChanged);
    // Fills the labels without waiting for a first change; as it takes the same path, the clip
    // plays here too.
    OnHealthChanged(health->CurrentHealth(), health->MaxHealth());
}

void PlayerHealthUI::OnDestroy() {
    if (PlayerHealth* health = health_.get())
        health->HealthChangedEvent.Remove(this, &PlayerHealthUI::OnHealthChanged);
}

void PlayerHealthUI::OnHealthChanged(float currentValue, float maxHealth) {
    if (anim) {
        // Rewinding first makes a change that lands mid-clip start the clip over. The values
        // aren't compared, so a rise in health plays it as well.
        anim->Rewind("TakeDamage");
        anim->Play("TakeDamage");
    }
    const std::string current = FormatHealth(currentValue);
    const std::string max = FormatMaxHealth(maxHealth);
    for (auto& label : txtHealth)
        if (label) label->SetText(current);
    for (auto& label : txtMaxHealth)
        if (label) label->SetText(max);
    // Must follow the text updates, because the new text can change the size the layout has to
    // fit.
    for (auto& rect : layoutManagers)
        if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect.get());
}
