/*
 * Shows one challenge step and animates its folding. LoadDatas binds the step, Listen ties
 * UpdateUI to the step's active and claimed events while the widget is enabled, and Start builds
 * the reward widgets, so the step has to be loaded before Start runs. Extend and Collapse share
 * one coroutine handle, so starting one stops the other.
 */
#include "game/meta/ChallengeStepInfoUI.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ChallengeRewardUI.h"

namespace Vantor::ChallengeSystem {

void ChallengeStepInfoUI::LoadDatas(ChallengeRewardPack* challengeStepPack, bool isLast) {
    const bool wasListening = listened_ != nullptr;
    // Unsubscribe before the step pointer changes, then subscribe to the new step. A widget
    // enabled before it had a step is not listening yet, which is why the enabled state is checked
    // as well.
    if (wasListening) Listen(false);
    _loadedChallengeRewardPack = challengeStepPack;
    if (wasListening || (gameObject()->activeInHierarchy() && enabled())) Listen(true);
    if (txtInfo && challengeStepPack) txtInfo->SetText(challengeStepPack->challengeInfo);
    UpdateUI(IsActive());
    _isLast = isLast;
}

void ChallengeStepInfoUI::UpdateUI(bool) {
    if (claimedCheck) claimedCheck->SetActive(IsClaimed());
}

bool ChallengeStepInfoUI::IsActive() const {
    return _loadedChallengeRewardPack && _loadedChallengeRewardPack->IsActive();
}

bool ChallengeStepInfoUI::IsClaimed() const {
    return _loadedChallengeRewardPack && _loadedChallengeRewardPack->IsClaimed();
}

void ChallengeStepInfoUI::Start() {
    if (_loadedChallengeRewardPack && rewardUI) {
        for (const ChallengeRewardData& reward : _loadedChallengeRewardPack->rewards) {
            ChallengeRewardUI* widget = rewardParent ? engine::Instantiate(*rewardUI, rewardParent.get())
                                                     : engine::Instantiate(*rewardUI, transform());
            if (widget) widget->Load(reward);
        }
    }
    // A step that is not current starts folded without animation. Collapse itself keeps a claimed
    // last step open.
    if (!IsActive()) Collapse(true);
}

void ChallengeStepInfoUI::OnEnable() {
    Listen(true);
}

void ChallengeStepInfoUI::OnDisable() {
    Listen(false);
}

void ChallengeStepInfoUI::OnDestroy() {
    Listen(false);
}

void ChallengeStepInfoUI::Listen(bool on) {
    // Repeated calls with the same state do nothing, so OnDisable followed by OnDestroy
    // unsubscribes once and handlers are not added twice.
    if (on == (listened_ != nullptr)) return;
    if (on) {
        if (!_loadedChallengeRewardPack) return;
        // Remembers which step was subscribed to, so that removal targets that one whatever step
        // is loaded by then.
        listened_ = _loadedChallengeRewardPack;
        listened_->activeChangeEvent.Add(this, &ChallengeStepInfoUI::UpdateUI);
        listened_->claimedChangeEvent.Add(this, &ChallengeStepInfoUI::UpdateUI);
    } else {
        listened_->activeChangeEvent.Remove(this, &ChallengeStepInfoUI::UpdateUI);
        listened_->claimedChangeEvent.Remove(this, &ChallengeStepInfoUI::UpdateUI);
        listened_ = nullptr;
    }
}

void ChallengeStepInfoUI::Extend(bool skipAnimation) {
    StopCoroutine(_coroutine);
    _coroutine = {};
    if (skipAnimation) {
        SetHeightAndAlpha(kExtendedHeight, 1);
    } else if (gameObject()->activeInHierarchy()) {
        _coroutine = StartCoroutine(SizeRoutine(kExtendedHeight, 1));
    }
}

void ChallengeStepInfoUI::Collapse(bool skipAnimation) {
    // This check comes before the coroutine is stopped, so a refused collapse leaves a running
    // unfold untouched.
    if (IsActive() || (IsClaimed() && _isLast)) return;
    StopCoroutine(_coroutine);
    _coroutine = {};
    if (skipAnimation) {
        SetHeightAndAlpha(0, 0);
    } else if (gameObject()->activeInHierarchy()) {
        // An inactive object gets no coroutine and keeps its current size; only the instant
        // variant changes it then.
        _coroutine = StartCoroutine(SizeRoutine(0, 0));
    }
}

float ChallengeStepInfoUI::Height() const {
    return rect ? rect->sizeDelta().y : 0;
}

float ChallengeStepInfoUI::Alpha() const {
    // Without a canvas group the widget counts as opaque, and SetHeightAndAlpha ignores the alpha
    // too.
    return canvasGroup ? canvasGroup->alpha() : 1;
}

void ChallengeStepInfoUI::SetHeightAndAlpha(float height, float alpha) {
    if (rect) rect->SetSizeDelta({rect->sizeDelta().x, height});
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

engine::Routine ChallengeStepInfoUI::SizeRoutine(float targetHeight, float targetAlpha) {
    // Starting from the current size rather than from a fixed end lets an interrupted fold reverse
    // without a jump.
    const float startHeight = Height();
    const float startAlpha = Alpha();
    float timer = 0;
    while (timer < kDuration) {
        co_await engine::WaitForEndOfFrame();
        // Clamping makes the last pass evaluate the curve at exactly 1, even after a long frame,
        // and then ends the loop.
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kDuration);
        const float c = curve.Evaluate(timer / kDuration);
        // Unfolding from 0 to 190, a curve value of 0.5 gives height 95 and alpha 0.5.
        SetHeightAndAlpha(startHeight + (targetHeight - startHeight) * c,
                          startAlpha + (targetAlpha - startAlpha) * c);
    }
    // Clearing the handle is what makes IsUpdating report false once the animation has finished.
    _coroutine = {};
}

} // namespace Vantor::ChallengeSystem
