#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Types.h"
#include "game/framework/GameUIPanelSingletone.h"

#include <vector>

class AResource;
class ChapterData;
class ChapterDataUILoader;
class ChapterProgressStepUI;
class ChapterRewardSteps;
class CurrentChapterData;
class GameStats;
namespace engine {
class Transform;
}

/// The menu's home page: the chapter carousel with the current chapter in the centre, Next and Back
/// to browse, the move on to the next chapter once the current one is won often enough, and Play.
class MainMenuPanel : public GameUIPanelSingletone<MainMenuPanel> {
public:
    /// Its value is the list position (from 0) of the current chapter.
    AResource* resource = nullptr;
    /// Play counters.
    GameStats* gameStats = nullptr;
    /// Tells the level scene which chapter to play.
    ::CurrentChapterData* currentChapterData = nullptr;
    /// Raised by 1 when the current chapter is complete.
    AResource* levelResource = nullptr;
    /// All chapters, in the order of resource's values.
    std::vector<ChapterData*> chaptersData;
    /// Template of a chapter card.
    const engine::Prefab<ChapterDataUILoader>* currentChapterContent = nullptr;
    /// Parent of the cards.
    engine::Ref<engine::Transform> chapterContentHolder;
    /// Browse buttons.
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> backButton;
    /// Horizontal distance of a neighbour card from the centre.
    float baseOffset = 250;
    /// Horizontal distance of a card out of view.
    float offScreenOffset = 500;
    /// Builds the current chapter's reward steps (optional).
    engine::Ref<ChapterRewardSteps> rewardSteps;

    /// The chapter at resource's value, truncated towards zero and clamped to the list (null when empty).
    ChapterData* CurrentChapter() const;
    /// Whether any registered step can be claimed.
    bool HaveRewardToClaim() const;
    /// The first registered step that can be claimed, or null.
    ChapterProgressStepUI* GetActiveReward() const;
    /// Registers a chapter reward step with the menu (shown, and claimed by Play).
    void AddStepProgress(ChapterProgressStepUI* step);
    /// The registered steps.
    const std::vector<engine::Ref<ChapterProgressStepUI>>& LoadedStepProgresses() const {
        return _loadedStepProgresses;
    }
    /// The created cards, in chaptersData order.
    const std::vector<engine::Ref<ChapterDataUILoader>>& LoadedChapters() const { return _loadedChapters; }
    /// The number of the chapter in the centre.
    int CurrentChapterIndex() const { return _currentChapterIndex; }

    /// Browses one chapter forward.
    void NextButton();
    /// Browses one chapter back.
    void BackButton();
    /// Play: claims what can be claimed, counts the press, hands over the chapter, loads "Gameplay".
    void LoadScene();

    void OnShow() override {}
    void OnHide() override {}
    void Start() override;

private:
    void SortChaptersData();
    void UpdateBrowseButtons();
    ChapterDataUILoader* CardOf(int chapterIndex) const;

    int _currentChapterIndex = 0;
    std::vector<engine::Ref<ChapterDataUILoader>> _loadedChapters;
    std::vector<engine::Ref<ChapterProgressStepUI>> _loadedStepProgresses;
};
