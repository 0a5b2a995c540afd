/*
 * Runs a carousel of chapter cards and starts the game from it. Start advances the chapter if its
 * wins suffice, creates the cards, lays them out through SortChaptersData and then loads the
 * reward steps. CurrentChapter derives the chapter to play from a resource's value, while
 * _currentChapterIndex tracks the card being viewed, so browsing changes only the latter.
 * NextButton and BackButton slide up to four cards and move that index; LoadScene hands
 * CurrentChapter to the gameplay scene.
 */
#include "game/menus/MainMenuPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/economy/AResource.h"
#include "game/framework/GameStats.h"
#include "game/framework/LevelNumber.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/menus/ChapterDataUILoader.h"
#include "game/menus/ChapterProgressStepUI.h"
#include "game/menus/ChapterRewardSteps.h"

#include <algorithm>
#include <cmath>

// With five chapters, 2.9 gives position 2, -1 gives 0 and 9 gives 4; NaN and infinity count as 0.
// The finite check is needed because clamp lets NaN through and casting that to size_t is
// undefined.
ChapterData* MainMenuPanel::CurrentChapter() const {
    if (chaptersData.empty()) return nullptr;
    const double value = std::trunc(static_cast<double>(resource ? resource->Value() : 0.0f));
    const double last = static_cast<double>(chaptersData.size() - 1);
    const double position = std::clamp(std::isfinite(value) ? value : 0.0, 0.0, last);
    return chaptersData[static_cast<size_t>(position)];
}

bool MainMenuPanel::HaveRewardToClaim() const {
    return GetActiveReward() != nullptr;
}

ChapterProgressStepUI* MainMenuPanel::GetActiveReward() const {
    for (const auto& step : _loadedStepProgresses)
        if (step && step->CanClaimReward()) return step.get();
    return nullptr;
}

void MainMenuPanel::AddStepProgress(ChapterProgressStepUI* step) {
    if (step) _loadedStepProgresses.emplace_back(step);
}

// Searches by chapter number, not list position; a number past either end gives null, which
// callers use to skip a missing neighbour.
ChapterDataUILoader* MainMenuPanel::CardOf(int chapterIndex) const {
    for (const auto& card : _loadedChapters)
        if (card && card->ChapterIndex() == chapterIndex) return card.get();
    return nullptr;
}

void MainMenuPanel::Start() {
    engine::Application::targetFrameRate = 60;
    // Left alone, the menu moves only in gentle loops (the backdrop's glow sweep): a slower rate will do.
    engine::Application::restingFrameRate = 20;
    // Runs before the cards are laid out, so a raise that changes CurrentChapter() is already
    // reflected in them.
    if (const ChapterData* chapter = CurrentChapter();
        chapter && levelResource && chapter->WinCount() >= chapter->requiredWins)
        levelResource->SetValue(levelResource->Value() + 1);
    // Lockable buttons unlock at a chapter number: the level number follows the current chapter.
    if (const ChapterData* chapter = CurrentChapter()) LevelNumber::SetValue(chapter->chapterIndex);
    if (currentChapterContent)
        for (ChapterData* chapter : chaptersData) {
            ChapterDataUILoader* card =
                engine::Instantiate(*currentChapterContent, chapterContentHolder.get());
            if (!card) continue;
            card->LoadChapter(chapter);
            _loadedChapters.emplace_back(card);
        }
    SortChaptersData();
    if (ChapterRewardSteps* steps = rewardSteps.get()) steps->LoadSteps(CurrentChapter(), *this);
}

// Chapter numbers count from 1 here: with five cards, Next is inactive at 5 and Back at 1.
void MainMenuPanel::UpdateBrowseButtons() {
    if (auto* next = nextButton.get())
        next->SetActive(_currentChapterIndex < static_cast<int>(_loadedChapters.size()));
    if (auto* back = backButton.get()) back->SetActive(_currentChapterIndex > 1);
}

void MainMenuPanel::SortChaptersData() {
    // Puts the cards in a common state first; the centre and its two neighbours then override it.
    for (const auto& card : _loadedChapters)
        if (card) {
            card->LoadData({0, 0, 0}, 0.7f, 0);
            card->SetCanvasOrder(1);
            card->HideExtraContent();
        }
    const ChapterData* current = CurrentChapter();
    _currentChapterIndex = current ? current->chapterIndex : 0;
    UpdateBrowseButtons();
    if (ChapterDataUILoader* centre = CardOf(_currentChapterIndex)) {
        centre->LoadData({0, 0, 0}, 1, 1);
        centre->SetCanvasOrder(3);
        centre->IsActive();
    }
    if (ChapterDataUILoader* left = CardOf(_currentChapterIndex - 1))
        left->LoadData({-baseOffset, 0, 0}, 0.7f, 0.4f);
    if (ChapterDataUILoader* right = CardOf(_currentChapterIndex + 1))
        right->LoadData({baseOffset, 0, 0}, 0.7f, 0.4f);
}

// From chapter 2, card 2 moves to the left slot, 3 to the centre, 1 out of view and 4 in from the
// right.
void MainMenuPanel::NextButton() {
    const int c = _currentChapterIndex;
    if (auto* card = CardOf(c)) card->DeactiveChapter({0, 0, 0}, {-baseOffset, 0, 0});
    if (auto* card = CardOf(c + 1)) card->ActiveChapter({baseOffset, 0, 0}, {0, 0, 0});
    if (auto* card = CardOf(c - 1)) card->HideChapter({-baseOffset, 0, 0}, {-offScreenOffset, 0, 0});
    if (auto* card = CardOf(c + 2)) card->ShowChapter({offScreenOffset, 0, 0}, {baseOffset, 0, 0});
    // The moves have recorded their drawing order; the new centre card goes in front.
    for (int i : {c, c + 1, c - 1, c + 2})
        if (auto* card = CardOf(i)) card->SetCanvasOrder();
    _currentChapterIndex = c + 1;
    UpdateBrowseButtons();
}

// From chapter 3, card 3 moves to the right slot, 2 to the centre, 4 out of view and 1 in from the
// left.
void MainMenuPanel::BackButton() {
    const int c = _currentChapterIndex;
    if (auto* card = CardOf(c)) card->DeactiveChapter({0, 0, 0}, {baseOffset, 0, 0});
    if (auto* card = CardOf(c + 1)) card->HideChapter({baseOffset, 0, 0}, {offScreenOffset, 0, 0});
    if (auto* card = CardOf(c - 1)) card->ActiveChapter({-baseOffset, 0, 0}, {0, 0, 0});
    if (auto* card = CardOf(c - 2)) card->ShowChapter({-offScreenOffset, 0, 0}, {-baseOffset, 0, 0});
    for (int i : {c, c + 1, c - 1, c - 2})
        if (auto* card = CardOf(i)) card->SetCanvasOrder();
    _currentChapterIndex = c - 1;
    UpdateBrowseButtons();
}

void MainMenuPanel::LoadScene() {
    if (HaveRewardToClaim()) {
        // Copied because a step's OnClick might register another through AddStepProgress, which
        // could reallocate the list during the loop.
        const auto steps = _loadedStepProgresses;
        for (const auto& step : steps)
            if (step && step->CanClaimReward()) step->OnClick();
    }
    // The count stops at the largest int instead of wrapping.
    if (gameStats)
        gameStats->set_totalPlayPressCount(engine::AddSaturated(gameStats->totalPlayPressCount(), 1));
    if (currentChapterData) currentChapterData->chapterData = CurrentChapter();
    engine::SceneManager::LoadScene("Gameplay");
}
