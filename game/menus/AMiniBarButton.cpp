/*
 * Shows a bar button as locked, idle or selected and animates its width. A click that passes goes
 * out through ClickComplete, and the bar answers with ButtonSelect or ButtonDeselect. The lockable
 * kinds decide in IsUnlocked whether a click passes, and UpdateUI draws from the same check, at
 * start and when the watched level reports a change.
 */
#include "game/menus/AMiniBarButton.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/economy/ADataCollector.h"
#include "game/economy/AResource.h"
#include "game/framework/LevelNumber.h"

void AMiniBarButton::OnClicked() {
    ClickComplete();
}

void AMiniBarButton::ClickComplete() {
    buttonClickedEvent.Raise(this, _buttonIndex);
}

void AMiniBarButton::ButtonSelect() {
    if (_isActive) return;
    _isActive = true;
    if (auto* a = buttonAnim.get()) a->Play("ButtonSelected");
    if (auto* bg = backGround.get()) bg->sprite = buttonActive;
    // The running animation is stopped first; otherwise two routines would set the same width each
    // frame.
    StopCoroutine(_lerpingCoroutine);
    // The target comes from the width given to LoadValues, not the current one, so repeated
    // selections do not add up: 200 with a multiplier of 1.25 goes to 250 and back to 200.
    _lerpingCoroutine = StartCoroutine(LerpWidth(_baseWidth * buttonSizeMultiplier, kLerpDuration));
}

void AMiniBarButton::ButtonDeselect() {
    // The bar calls this on all its other buttons at each change, so those already idle stop here
    // and do not replay the animation.
    if (!_isActive) return;
    _isActive = false;
    if (auto* a = buttonAnim.get()) a->Play("ButtonDeselected");
    if (auto* bg = backGround.get()) bg->sprite = buttonInactive;
    StopCoroutine(_lerpingCoroutine);
    _lerpingCoroutine = StartCoroutine(LerpWidth(_baseWidth, kLerpDuration));
}

void AMiniBarButton::UpdateUI() {
    const bool unlocked = IsUnlocked();
    if (auto* i = icon.get()) i->sprite = unlocked ? unlockedIcon : lockedIcon;
    if (auto* bg = backGround.get()) bg->sprite = unlocked ? buttonInactive : buttonLocked;
    if (auto* hint = txtLockedHint.get()) {
        const std::string text = unlocked ? std::string() : LockedHint();
        hint->SetText(text);
        // An empty hint hides its object, which covers unlocked buttons and locked ones that have
        // no hint to give.
        hint->gameObject()->SetActive(!text.empty());
    }
    if (auto* shown = unlockedContent.get()) shown->SetActive(unlocked);
}

void AMiniBarButton::LoadValues(float width, int buttonIndex) {
    _buttonIndex = buttonIndex;
    _baseWidth = width;
    if (auto* l = layoutElement.get()) l->SetPreferredWidth(width);
}

engine::Routine AMiniBarButton::LerpWidth(float target, float duration) {
    engine::LayoutElement* element = layoutElement.get();
    if (!element || duration <= 0) co_return;
    // Starting from the present width lets an interrupted animation turn back without a jump.
    const float start = element->preferredWidth();
    float timer = 0;
    while (timer < duration) {
        co_await engine::WaitForEndOfFrame();
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        // Curve values outside 0..1 are cut off, so the width stays between start and target; 0.5
        // on the way from 200 to 250 gives 225.
        const float c = engine::Mathf::Clamp01(lerpCurve.Evaluate(timer / duration));
        // Fetched again because the element may have gone while the routine was waiting.
        if (auto* l = layoutElement.get()) l->SetPreferredWidth(start + (target - start) * c);
    }
}

void AMiniBarButton::OnLevelChanged(float) {
    UpdateUI();
}

void AMiniBarButton::Awake() {
    // Keeps the object subscribed to, so OnDestroy unsubscribes from that same one even if level
    // is reassigned later.
    subscribed_ = level;
    if (subscribed_) subscribed_->ValueChangedEvent.Add(this, &AMiniBarButton::OnLevelChanged);
}

void AMiniBarButton::Start() {
    UpdateUI();
}

void AMiniBarButton::OnDestroy() {
    if (subscribed_) subscribed_->ValueChangedEvent.Remove(this, &AMiniBarButton::OnLevelChanged);
    subscribed_ = nullptr;
}

bool LockableMiniBarButton::IsUnlocked() const {
    return LevelNumber::Value() >= unlockRound;
}

void LockableMiniBarButton::OnClicked() {
    if (IsUnlocked()) {
        ClickComplete();
        return;
    }
    // A locked tap raises no event, so the bar's selection stays. Rewinding first restarts the
    // bounce on quick repeated taps.
    if (auto* a = buttonAnim.get()) {
        a->Rewind();
        a->Play("ButtonLockBounce");
    }
}

std::string LockableMiniBarButton::LockedHint() const {
    // Rounds from 1000 up give no hint, and UpdateUI then hides the hint object. Round 7 reads
    // "Unlock at Chapter 7" with the chapter in red.
    if (unlockRound >= 1000) return {};
    return "Unlock at <color=red>Chapter " + std::to_string(unlockRound) + "</color>";
}

bool TalentTreeMiniBarButton::IsUnlocked() const {
    // One counted loss opens the button; without a counter it stays locked.
    return loseCounter && loseCounter->Value() >= 1;
}

void TalentTreeMiniBarButton::OnClicked() {
    // Unlike the level-locked button, a locked tap here gets no bounce.
    if (IsUnlocked()) ClickComplete();
}
