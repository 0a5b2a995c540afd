/*
 * Fills a chapter card from its data and animates it between carousel places. Each of the four
 * move methods starts a clip and a position coroutine, records a sorting order and hides the
 * header and progress; the order reaches the canvas only through SetCanvasOrder. The fade-in
 * handle is shared by the methods that start or stop the fade and by the coroutine itself, and it
 * doubles as the flag read by IsShowingProgress.
 */
#include "game/menus/ChapterDataUILoader.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ChapterData.h"

int ChapterDataUILoader::ChapterIndex() const {
    return _chapterData ? _chapterData->chapterIndex : 0;
}

std::string ChapterDataUILoader::FormatProgress(int wins, int requiredWins) {
    return std::to_string(wins) + "/" + std::to_string(requiredWins);
}

void ChapterDataUILoader::LoadChapter(ChapterData* chapterData) {
    _chapterData = chapterData;
    // A null chapter is still stored, so ChapterIndex then returns 0, while the texts and icon
    // keep what they showed before.
    if (!chapterData) return;
    if (auto* t = txtHeader.get()) t->SetText(chapterData->chapterName);
    if (auto* i = chapterIcon.get()) i->sprite = chapterData->chapterIcon;
    const int wins = chapterData->WinCount();
    // The casts avoid integer division: 3 wins of 12 fill 0.25. A chapter that requires no wins
    // shows a full bar instead of dividing by zero.
    if (auto* bar = progressBar.get())
        bar->SetFillAmount(chapterData->requiredWins > 0
                               ? static_cast<float>(wins) / static_cast<float>(chapterData->requiredWins)
                               : 1.0f);
    if (auto* t = txtChapterProgress.get()) t->SetText(FormatProgress(wins, chapterData->requiredWins));
}

void ChapterDataUILoader::LoadData(engine::Vector3 position, float scale, float alpha) {
    if (auto* p = progressCanvas.get()) p->SetAlpha(0);
    transform()->SetLocalScale({scale, scale, scale});
    transform()->SetLocalPosition(position);
    if (auto* g = canvasGroup.get()) g->SetAlpha(alpha);
}

void ChapterDataUILoader::IsActive() {
    // Stops a fade already running, so that two coroutines never write the progress alpha at once.
    StopCoroutine(_showProgressCoroutine);
    _showProgressCoroutine = StartCoroutine(ShowExtraContent());
}

void ChapterDataUILoader::Move(const char* clip, engine::Vector3 startPosition,
                               engine::Vector3 targetPosition) {
    // The slide takes its length from the clip. Without an animation it stays 0, and
    // MoveToPosition ends without touching the position.
    float duration = 0;
    if (auto* a = anim.get()) {
        a->Play(clip);
        duration = a->GetClipLength(clip);
    }
    StartCoroutine(MoveToPosition(duration, startPosition, targetPosition));
}

void ChapterDataUILoader::HideChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition) {
    Move("HideChapter", startPosition, targetPosition);
    _canvasOrder = 1;
    HideExtraContent();
}

void ChapterDataUILoader::ShowChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition) {
    Move("ShowChapter", startPosition, targetPosition);
    _canvasOrder = 1;
    HideExtraContent();
}

void ChapterDataUILoader::DeactiveChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition) {
    Move("DeactivateChapter", startPosition, targetPosition);
    _canvasOrder = 2;
    HideExtraContent();
}

void ChapterDataUILoader::ActiveChapter(engine::Vector3 startPosition, engine::Vector3 targetPosition) {
    Move("ActiveateChapter", startPosition, targetPosition);
    // The highest order the moves record: the card leaving the centre gets 2 and the others 1, so
    // the new centre card is drawn over both.
    _canvasOrder = 3;
    // Must come before the new fade is started, because it stops and clears whatever the handle
    // holds.
    HideExtraContent();
    _showProgressCoroutine = StartCoroutine(ShowExtraContent());
}

void ChapterDataUILoader::HideExtraContent() {
    if (auto* p = progressCanvas.get()) p->SetAlpha(0);
    if (auto* t = txtHeader.get()) t->gameObject()->SetActive(false);
    StopCoroutine(_showProgressCoroutine);
    // An empty handle makes IsShowingProgress report false after the stop.
    _showProgressCoroutine = engine::Coroutine();
}

void ChapterDataUILoader::SetCanvasOrder() {
    if (auto* c = canvas.get()) c->sortingOrder = _canvasOrder;
}

void ChapterDataUILoader::SetCanvasOrder(int order) {
    _canvasOrder = order;
    SetCanvasOrder();
}

engine::Routine ChapterDataUILoader::MoveToPosition(float duration, engine::Vector3 startPosition,
                                                    engine::Vector3 targetPosition) {
    float timer = 0;
    while (timer < duration) {
        // Waiting first means the card is not placed at startPosition itself; the first position
        // written is already one frame along the curve.
        co_await engine::WaitForEndOfFrame();
        // Keeps the final step at exactly the end: with a duration of 0.5, a timer of 0.49 and a
        // frame of 0.03 give 0.5, not 0.52.
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        const float c = movingCurve.Evaluate(timer / duration);
        transform()->SetLocalPosition(startPosition + (targetPosition - startPosition) * c);
    }
}

// Waits a quarter of a second, shows the header at once, then raises the progress alpha from 0 to
// 1 over 0.15 s.
engine::Routine ChapterDataUILoader::ShowExtraContent() {
    co_await engine::WaitForSeconds(0.25f);
    if (auto* t = txtHeader.get()) t->gameObject()->SetActive(true);
    constexpr float kDuration = 0.15f;
    float timer = 0;
    for (;;) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kDuration);
        if (auto* p = progressCanvas.get()) p->SetAlpha(timer / kDuration);
        // Tested after the alpha is written, so a completed fade ends at full alpha. Frames of
        // 0.06 s give 0.4, 0.8 and then 1.
        if (timer >= kDuration) break;
        co_await engine::WaitForEndOfFrame();
    }
    // Clears the handle on a normal finish too, since nothing else resets it when the fade is not
    // interrupted.
    _showProgressCoroutine = engine::Coroutine();
}
