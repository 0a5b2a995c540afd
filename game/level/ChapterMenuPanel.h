#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

class AResource;
class ChapterData;
class CurrentChapterData;
class GameStats;
namespace engine {
class Image;
class Text;
} // namespace engine

/// The menu's chapter card and Play button: shows the current chapter (chosen by a resource's value,
/// moved on once the chapter has its required wins) with its win progress, and Play starts its level.
class ChapterMenuPanel : public engine::Component {
public:
    /// Its value is the list position (from 0) of the current chapter.
    AResource* resource = nullptr;
    /// Raised by 1 when the current chapter is complete.
    AResource* levelResource = nullptr;
    /// Every chapter, in the order of the resource's values.
    std::vector<ChapterData*> chaptersData;
    /// Hands the chapter to the level scene.
    CurrentChapterData* currentChapterData = nullptr;
    /// Counts the Play presses.
    GameStats* gameStats = nullptr;
    /// "CHAPTER 3".
    engine::Ref<engine::Text> txtChapterNumber;
    /// The chapter's name.
    engine::Ref<engine::Text> txtChapterName;
    /// "2/5 WINS".
    engine::Ref<engine::Text> txtProgress;
    /// Filled to the share of required wins reached.
    engine::Ref<engine::Image> progressFill;
    /// "3 FLOORS".
    engine::Ref<engine::Text> txtFloors;

    /// The chapter at the resource's position (truncated towards zero, clamped to the list); null
    /// when the list is empty.
    ChapterData* CurrentChapter() const;
    /// The progress line of a chapter ("2/5 WINS").
    static std::string FormatProgress(int wins, int requiredWins);
    /// Share of the required wins reached, 0..1 (1 when none are required).
    static float ProgressFraction(int wins, int requiredWins);

    /// Play button: counts the press, hands the current chapter to the level and loads it.
    void LoadScene();
    /// Counts the press, hands the given chapter to the level and loads it (the automatic player).
    void PlayChapter(ChapterData* chapter);
    /// Writes the current chapter on the card.
    void Refresh();

    void Start() override;
};
