/*
 * Drives a move icon's bar from the move's two events: NextUpEvent fills it, and
 * AttackActivatedEvent starts a coroutine that drains it. LoadAttack subscribes, and OnDestroy
 * unsubscribes through the stored reference if the move still exists.
 */
#include "game/combat/AttackUI.h"

#include "engine/animation/Animation.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/combat/Attack.h"

void AttackUI::LoadAttack(Attack* attack) {
    SetFill(0);
    if (!attack) return;
    if (activeIcon) activeIcon->sprite = attack->ActiveIcon();
    if (baseIcon) baseIcon->sprite = attack->BaseIcon();
    _attack = attack;
    attack->AttackActivatedEvent.Add(this, &AttackUI::OnAttackActivate);
    attack->NextUpEvent.Add(this, &AttackUI::OnNextUp);
}

void AttackUI::OnDestroy() {
    if (Attack* attack = _attack.get()) {
        attack->AttackActivatedEvent.Remove(this, &AttackUI::OnAttackActivate);
        attack->NextUpEvent.Remove(this, &AttackUI::OnNextUp);
    }
}

void AttackUI::SetFill(float amount) {
    if (progressBar) progressBar->SetFillAmount(amount);
}

void AttackUI::OnNextUp() {
    SetFill(1);
}

void AttackUI::OnAttackActivate(float duration) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(Drain(duration));
    if (anim) anim->Play("AttackActivate");
}

engine::Routine AttackUI::Drain(float duration) {
    float timer = 0;
    while (timer < duration) {
        // Clamping lands the timer exactly on duration, so the fill never drops below 0. With a
        // duration of 0.4 s, 0.1 s elapsed gives 0.75.
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        SetFill(1.0f - timer / duration);
        co_await engine::WaitForEndOfFrame();
    }
    // Also empties the bar for a duration of zero or less, where the loop and its division are
    // skipped.
    SetFill(0);
}
