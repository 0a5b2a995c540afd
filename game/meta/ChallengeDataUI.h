#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class LayoutGroup;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace Vantor::ChallengeSystem {

class ChallengeData;
class ChallengeStepInfoUI;

/// One challenge card: progress, a claim button and the list of steps, folded to the current step
/// until the steps button unfolds it.
class ChallengeDataUI : public engine::Behaviour {
public:
    /// Label of the claim button while a tap claims.
    static constexpr const char* kClaimLabel = "Claim";
    /// Label of the claim button while the step is still being worked on.
    static constexpr const char* kInProgressLabel = "In progress";

    /// Progress text ("3/10", "Completed", "Fully Completed").
    engine::Ref<engine::Text> txtProgress;
    /// Label of the claim button.
    engine::Ref<engine::Text> txtClaimButton;
    /// The claim button.
    engine::Ref<engine::Image> imgClaimButton;
    /// Progress bar.
    engine::Ref<engine::Image> imgProgress;
    /// Claim button while a tap claims.
    const engine::Sprite* sprActiveClaimButton = nullptr;
    /// Claim button otherwise.
    const engine::Sprite* sprInactiveClaimButton = nullptr;
    /// Parent of the step widgets.
    engine::Ref<engine::Transform> stepParents;
    /// Template of one step.
    const engine::Prefab<ChallengeStepInfoUI>* challengeStepInfoUI = nullptr;
    /// Layout holding the steps; rebuilt while steps change size.
    engine::Ref<engine::LayoutGroup> layoutGroup;

    /// Shows a challenge.
    virtual void LoadChallenge(ChallengeData* loadedData);
    /// Writes the card from the challenge.
    virtual void UpdateUI();
    /// Creates the step widgets (once).
    void Load();
    /// The claim button: claims the current step when it is reached.
    void ClaimClicked();
    /// The steps button: unfolds or folds the list of steps.
    void OnStepsClicked();
    /// Folded: shows only the current step.
    void UpdateActiveStep();

    /// The challenge shown.
    ChallengeData* LoadedChallenge() const { return _loadedChallegneData; }
    /// The step widgets created.
    const std::vector<engine::Ref<ChallengeStepInfoUI>>& LoadedSteps() const { return _loadedSteps; }
    /// Whether the step list is folded.
    bool IsOff() const { return _isOff; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnChallengeComplete(ChallengeData* data);
    void Listen(bool on);
    void RebuildLayout();
    engine::Routine LayoutRoutine(bool open);

    ChallengeData* _loadedChallegneData = nullptr;
    ChallengeData* listened_ = nullptr;
    std::vector<engine::Ref<ChallengeStepInfoUI>> _loadedSteps;
    engine::Coroutine _coroutine;
    bool _isOff = true;
};

} // namespace Vantor::ChallengeSystem
