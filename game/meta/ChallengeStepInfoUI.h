#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Vantor::ChallengeSystem {

struct ChallengeRewardPack;
class ChallengeRewardUI;

/// One step of a challenge card: its description, its rewards and a check once claimed. Folds to
/// nothing and unfolds to full height with an eased size and fade.
class ChallengeStepInfoUI : public engine::Behaviour {
public:
    /// Height of an unfolded step.
    static constexpr float kExtendedHeight = 190;
    /// Seconds a fold or unfold takes.
    static constexpr float kDuration = 0.45f;

    /// Shown once the step is claimed.
    engine::Ref<engine::GameObject> claimedCheck;
    /// The step's description.
    engine::Ref<engine::Text> txtInfo;
    /// Parent of the reward widgets.
    engine::Ref<engine::Transform> rewardParent;
    /// Rectangle whose height animates.
    engine::Ref<engine::RectTransform> rect;
    /// Faded with the height.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Ease of the fold and unfold over normalised time.
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// Template of one reward.
    const engine::Prefab<ChallengeRewardUI>* rewardUI = nullptr;

    /// Shows a step; `isLast` marks the ladder's last step.
    void LoadDatas(ChallengeRewardPack* challengeStepPack, bool isLast);
    /// Shows the claimed check exactly when the step is claimed (the argument is not used).
    void UpdateUI(bool isActive);
    /// Unfolds, at once or animated.
    void Extend(bool skipAnimation);
    /// Folds away, at once or animated; the active step and a claimed last step stay.
    void Collapse(bool skipAnimation);
    /// Whether a fold or unfold is running.
    bool IsUpdating() const { return static_cast<bool>(_coroutine); }
    /// Whether the step is the current one.
    bool IsActive() const;
    /// Whether the step was claimed.
    bool IsClaimed() const;
    /// The step shown.
    ChallengeRewardPack* LoadedStep() const { return _loadedChallengeRewardPack; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine SizeRoutine(float targetHeight, float targetAlpha);
    void Listen(bool on);
    void SetHeightAndAlpha(float height, float alpha);
    float Height() const;
    float Alpha() const;

    ChallengeRewardPack* _loadedChallengeRewardPack = nullptr;
    engine::Coroutine _coroutine;
    bool _isLast = false;
    ChallengeRewardPack* listened_ = nullptr;
};

} // namespace Vantor::ChallengeSystem
