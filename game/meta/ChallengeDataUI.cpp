/*
 * Shows one challenge's progress, lets the player claim it and unfolds the list of its steps.
 * LoadChallenge sets the data and redraws through UpdateUI; Load creates the step entries
 * separately and needs the data first. While enabled, the panel listens to the challenge's
 * completion event, and listened_ holds the object it subscribed to. A claim raises that event,
 * which redraws the panel and, while the list is closed, updates the entries. OnStepsClicked runs
 * LayoutRoutine, which rebuilds the layout while entries animate.
 */
#include "game/meta/ChallengeDataUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ChallengeStepInfoUI.h"

#include <string>

namespace Vantor::ChallengeSystem {

void ChallengeDataUI::LoadChallenge(ChallengeData* loadedData) {
    const bool wasListening = listened_ != nullptr;
    // Without this, Listen(true) would return early and stay on the old challenge.
    Listen(false);
    _loadedChallegneData = loadedData;
    if (wasListening || (gameObject()->activeInHierarchy() && enabled())) Listen(true);
    UpdateUI();
}

void ChallengeDataUI::UpdateUI() {
    ChallengeData* data = _loadedChallegneData;
    if (!data) return;
    // Checked first because a finished challenge still reports its last step's target.
    if (data->IsCompleted()) {
        if (txtProgress) txtProgress->SetText("Fully Completed");
        if (imgProgress) imgProgress->SetFillAmount(1);
        if (imgClaimButton) imgClaimButton->sprite = sprInactiveClaimButton;
        if (txtClaimButton) txtClaimButton->SetText("Done");
        return;
    }
    const int amount = data->CurrentAmount();
    const int max = data->MaxAmount();
    if (txtProgress)
        txtProgress->SetText(amount < max ? std::to_string(amount) + "/" + std::to_string(max) : "Completed");
    if (imgProgress) imgProgress->SetFillAmount(data->Progress());
    // At 3 of 10 the text is 3/10 and the button inactive; at 12 of 10 the text is Completed and
    // the button active.
    const bool claimable = !(amount < max || data->IsMaxed());
    if (imgClaimButton) imgClaimButton->sprite = claimable ? sprActiveClaimButton : sprInactiveClaimButton;
    if (txtClaimButton) txtClaimButton->SetText(claimable ? kClaimLabel : kInProgressLabel);
}

void ChallengeDataUI::ClaimClicked() {
    ChallengeData* data = _loadedChallegneData;
    if (!data || data->CurrentAmount() < data->MaxAmount() || data->IsMaxed()) return;
    data->Claim();
    // Also redraws when the panel isn't subscribed and so got no event.
    UpdateUI();
}

void ChallengeDataUI::Load() {
    ChallengeData* data = _loadedChallegneData;
    // Entries are built once; later calls return while _loadedSteps holds any.
    if (!data || !challengeStepInfoUI || !_loadedSteps.empty()) return;
    data->UpdateActiveStep();
    for (size_t i = 0; i < data->steps.size(); ++i) {
        ChallengeStepInfoUI* step = stepParents ? engine::Instantiate(*challengeStepInfoUI, stepParents.get())
                                                : engine::Instantiate(*challengeStepInfoUI, transform());
        if (!step) continue;
        _loadedSteps.emplace_back(step);
        // The pointer stays valid only while the steps vector is not resized. The second argument
        // is true for the last step alone.
        step->LoadDatas(&data->steps[i], i + 1 == data->steps.size());
    }
}

void ChallengeDataUI::OnStepsClicked() {
    StopCoroutine(_coroutine);
    _coroutine = {};
    // Reads _isOff before the flip: true means the list is closed, and this click opens it.
    if (gameObject()->activeInHierarchy()) _coroutine = StartCoroutine(LayoutRoutine(_isOff));
    _isOff = !_isOff;
}

void ChallengeDataUI::UpdateActiveStep() {
    // An open list keeps its entries as they are; only a closed one is reduced to the active step.
    if (!_isOff) return;
    for (const engine::Ref<ChallengeStepInfoUI>& ref : _loadedSteps) {
        ChallengeStepInfoUI* step = ref.get();
        if (!step) continue;
        if (step->IsActive())
            step->Extend(true);
        else
            step->Collapse(true);
    }
}

void ChallengeDataUI::OnChallengeComplete(ChallengeData*) {
    UpdateActiveStep();
    UpdateUI();
}

void ChallengeDataUI::OnEnable() {
    if (_loadedChallegneData) UpdateUI();
    Listen(true);
    RebuildLayout();
}

void ChallengeDataUI::OnDisable() {
    Listen(false);
}

void ChallengeDataUI::OnDestroy() {
    Listen(false);
}

void ChallengeDataUI::Listen(bool on) {
    // OnDisable and OnDestroy can both ask to stop; the second request does nothing.
    if (on == (listened_ != nullptr)) return;
    if (on) {
        if (!_loadedChallegneData) return;
        listened_ = _loadedChallegneData;
        listened_->ChallengeCompleteEvent.Add(this, &ChallengeDataUI::OnChallengeComplete);
    } else {
        listened_->ChallengeCompleteEvent.Remove(this, &ChallengeDataUI::OnChallengeComplete);
        listened_ = nullptr;
    }
}

void ChallengeDataUI::RebuildLayout() {
    if (layoutGroup)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(
            engine::RectTransform::Of(layoutGroup->gameObject()));
}

engine::Routine ChallengeDataUI::LayoutRoutine(bool open) {
    for (const engine::Ref<ChallengeStepInfoUI>& ref : _loadedSteps) {
        if (ChallengeStepInfoUI* step = ref.get()) {
            if (open)
                step->Extend(false);
            else
                step->Collapse(false);
        }
    }
    RebuildLayout();
    // The handle is cleared at the end, so at least one frame must pass first for OnStepsClicked
    // to have stored it.
    co_await engine::NextFrame();
    for (;;) {
        bool animating = false;
        for (const engine::Ref<ChallengeStepInfoUI>& ref : _loadedSteps)
            if (ChallengeStepInfoUI* step = ref.get(); step && step->IsUpdating()) animating = true;
        if (!animating) break;
        RebuildLayout();
        co_await engine::NextFrame();
    }
    _coroutine = {};
}

} // namespace Vantor::ChallengeSystem
