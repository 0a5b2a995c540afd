/*
 * Turns a resource's value into a chapter, shows that chapter on the card and starts its level.
 * Start may first raise the level resource and then calls Refresh, so the card is drawn after the
 * move to the next chapter. PlayChapter passes the choice on through the shared CurrentChapterData
 * object, which BuildingManager reads when it builds the level.
 */
#include "game/level/ChapterMenuPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Saturating.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/framework/GameStats.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"

#include <algorithm>
#include <cmath>

ChapterData* ChapterMenuPanel::CurrentChapter() const {
    if (chaptersData.empty()) return nullptr;
    const float value = resource ? resource->Value() : 0.0f;
    const double truncated = std::trunc(static_cast<double>(value));
    const double last = static_cast<double>(chaptersData.size() - 1);
    // Clamped while still a double, because converting a negative or oversized value to size_t
    // would be undefined. NaN and infinity become 0. With three chapters, 1.9 gives index 1, 7
    // gives 2 and -4 gives 0.
    const size_t index =
        static_cast<size_t>(std::clamp(std::isfinite(truncated) ? truncated : 0.0, 0.0, last));
    return chaptersData[index];
}

std::string ChapterMenuPanel::FormatProgress(int wins, int requiredWins) {
    // Negative numbers show as 0, but wins above the requirement are not capped: 7 wins of 5 reads
    // "7/5 WINS".
    return std::to_string(std::max(0, wins)) + "/" + std::to_string(std::max(0, requiredWins)) + " WINS";
}

float ChapterMenuPanel::ProgressFraction(int wins, int requiredWins) {
    // Also keeps the division below from dividing by zero. Otherwise 2 of 5 gives 0.4, and 7 of 5
    // is held at 1.
    if (requiredWins <= 0) return 1.0f;
    return engine::Mathf::Clamp01(static_cast<float>(wins) / static_cast<float>(requiredWins));
}

void ChapterMenuPanel::Start() {
    // A chapter with its required wins moves the player on to the next one.
    if (const ChapterData* chapter = CurrentChapter();
        chapter && levelResource && chapter->WinCount() >= chapter->requiredWins)
        levelResource->SetValue(levelResource->Value() + 1);
    Refresh();
}

void ChapterMenuPanel::Refresh() {
    const ChapterData* chapter = CurrentChapter();
    if (!chapter) return;
    if (auto* t = txtChapterNumber.get()) t->SetText("CHAPTER " + std::to_string(chapter->chapterIndex));
    if (auto* t = txtChapterName.get()) t->SetText(chapter->chapterName);
    if (auto* t = txtProgress.get()) t->SetText(FormatProgress(chapter->WinCount(), chapter->requiredWins));
    if (auto* t = txtFloors.get())
        t->SetText(std::to_string(chapter->floorCount) + (chapter->floorCount == 1 ? " FLOOR" : " FLOORS"));
    if (auto* fill = progressFill.get())
        fill->SetFillAmount(ProgressFraction(chapter->WinCount(), chapter->requiredWins));
}

void ChapterMenuPanel::LoadScene() {
    PlayChapter(CurrentChapter());
}

void ChapterMenuPanel::PlayChapter(ChapterData* chapter) {
    if (!chapter) {
        engine::Debug::LogError("The menu has no chapter to play");
        return;
    }
    if (gameStats)
        gameStats->set_totalPlayPressCount(engine::AddSaturated(gameStats->totalPlayPressCount(), 1));
    // Must be set before the scene loads, since the level takes its floor count from this chapter.
    if (currentChapterData) currentChapterData->chapterData = chapter;
    engine::SceneManager::LoadScene("Gameplay");
}
