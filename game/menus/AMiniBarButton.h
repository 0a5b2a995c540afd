#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <string>

class AResource;
namespace engine {
class Animation;
class GameObject;
class Image;
class LayoutElement;
class Sprite;
class Text;
} // namespace engine

/// One button of the menu's navigation bar: selected it widens and changes look; a locked button
/// shows its locked look and ignores taps. The base kind is always unlocked.
class AMiniBarButton : public engine::Behaviour {
public:
    /// Raised by an accepted tap, with this button and its index.
    engine::Event<AMiniBarButton*, int> buttonClickedEvent;
    /// Resource whose changes refresh the look.
    AResource* level = nullptr;
    /// Width factor of the selected button.
    float buttonSizeMultiplier = 1.4f;
    /// The button's preferred width in the bar.
    engine::Ref<engine::LayoutElement> layoutElement;
    /// Easing of width changes.
    engine::AnimationCurve lerpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// Background image.
    engine::Ref<engine::Image> backGround;
    /// Background when selected.
    const engine::Sprite* buttonActive = nullptr;
    /// Background when not selected.
    const engine::Sprite* buttonInactive = nullptr;
    /// Background when locked.
    const engine::Sprite* buttonLocked = nullptr;
    /// Icon image.
    engine::Ref<engine::Image> icon;
    /// Icon when locked.
    const engine::Sprite* lockedIcon = nullptr;
    /// Icon when unlocked.
    const engine::Sprite* unlockedIcon = nullptr;
    /// Plays "ButtonSelected", "ButtonDeselected", "ButtonLockBounce".
    engine::Ref<engine::Animation> buttonAnim;
    /// Line under the button saying how to unlock it; shown only while locked (optional).
    engine::Ref<engine::Text> txtLockedHint;
    /// Shown only while unlocked (the caption that the hint replaces; optional).
    engine::Ref<engine::GameObject> unlockedContent;

    /// Whether the button takes taps (base: always).
    virtual bool IsUnlocked() const { return true; }
    /// The tap: the base accepts it.
    virtual void OnClicked();
    /// Accepts a tap: raises buttonClickedEvent.
    virtual void ClickComplete();
    /// How to unlock the button, shown under it while locked (base: nothing).
    virtual std::string LockedHint() const { return {}; }

    /// Position in the bar.
    int ButtonIndex() const { return _buttonIndex; }
    void SetButtonIndex(int index) { _buttonIndex = index; }
    /// Unselected width.
    float BaseWidth() const { return _baseWidth; }
    /// Whether the button is selected.
    bool IsSelected() const { return _isActive; }

    /// Selects: plays "ButtonSelected", active background, widens to base × multiplier in 0.35 s.
    void ButtonSelect();
    /// Deselects: plays "ButtonDeselected", inactive background, narrows to the base width in 0.35 s.
    void ButtonDeselect();
    /// Shows the locked or unlocked icon and background (and the hint while locked).
    void UpdateUI();
    /// Sets the index and the base and preferred widths.
    void LoadValues(float width, int buttonIndex);

    /// Seconds a width change takes.
    static constexpr float kLerpDuration = 0.35f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LerpWidth(float target, float duration);
    void OnLevelChanged(float value);

    int _buttonIndex = 0;
    float _baseWidth = 0;
    engine::Coroutine _lerpingCoroutine;
    bool _isActive = false;
    AResource* subscribed_ = nullptr;
};

/// A button that unlocks at a level number ("LN").
class LockableMiniBarButton : public AMiniBarButton {
public:
    /// Level number from which the button is unlocked.
    int unlockRound = 1;

    /// The level number is at least unlockRound.
    bool IsUnlocked() const override;
    /// Unlocked: accepts the tap; locked: bounces.
    void OnClicked() override;
    /// "Unlock at <color=red>Chapter {0}</color>" with unlockRound (below 1000), else nothing.
    std::string LockedHint() const override;
};

class ADataCollector;

/// The talent tree's button: unlocked after the first lost level.
class TalentTreeMiniBarButton : public AMiniBarButton {
public:
    /// Lifetime lost-levels total.
    ADataCollector* loseCounter = nullptr;
    /// Shown under the locked button.
    std::string lockedHint = "Lose a level to unlock";

    /// At least one lost level.
    bool IsUnlocked() const override;
    /// Unlocked: accepts the tap; locked: nothing.
    void OnClicked() override;
    std::string LockedHint() const override { return lockedHint; }
};
