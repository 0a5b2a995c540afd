#include "tests/game/level/LevelFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/SceneManager.h"
#include "game/level/ChapterMenuPanel.h"
#include "game/level/FloorCounterUI.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using LevelScreensLogicTest = LevelFixture;

TEST_F(LevelScreensLogicTest, TheFloorReadOutFollowsTheBuildingAndPulsesOnEachNewFloor) {
    struct Case {
        int floor, total;
        const char* text;
    };
    for (const Case c : {Case{0, 3, "FLOOR 1/3"}, Case{2, 3, "FLOOR 2/3"}, Case{3, 3, "FLOOR 3/3"},
                         Case{0, 0, "FLOOR 0/0"}, Case{7, 3, "FLOOR 3/3"}})
        EXPECT_EQ(FloorCounterUI::FormatFloor(c.floor, c.total), c.text);

    chapter->floorCount = 2;
    BuildingManager* building = AddBuilding();
    FloorCounterUI* counter = nullptr;
    engine::Animation* pulse = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("FloorBadge");
        counter = go->AddComponent<FloorCounterUI>();
        counter->txtFloor = go->AddComponent<engine::Text>();
        pulse = go->AddComponent<engine::Animation>();
        pulse->playAutomatically = false;
        auto clip = std::make_shared<engine::AnimationClip>("FloorChanged", engine::WrapMode::Once, 0.3f);
        clip->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 1.2f, 0.3f, 1));
        pulse->AddClip(clip);
        counter->anim = pulse;
    }
    world.Step(2);
    EXPECT_EQ(counter->txtFloor->text(), "FLOOR 1/2");
    EXPECT_FALSE(pulse->isPlaying()) << "no pulse for the first read";
    building->SetCurrentFloor(1);
    world.Step();
    EXPECT_TRUE(pulse->IsPlaying("FloorChanged"));
    world.StepSeconds(0.5f);
    building->SetCurrentFloor(2);
    world.Step();
    EXPECT_EQ(counter->txtFloor->text(), "FLOOR 2/2");
    EXPECT_TRUE(pulse->IsPlaying("FloorChanged"));
}

struct ChapterMenuTest : LevelFixture {
    std::vector<ChapterData*> chapters;
    LevelAResource* level = nullptr;
    ChapterMenuPanel* menu = nullptr;
    bool gameplayLoaded = false;

    void SetUp() override {
        LevelFixture::SetUp();
        for (int i = 1; i <= 5; ++i) {
            auto* c = engine::AssetDatabase::Create<ChapterData>("Ch" + std::to_string(i));
            c->chapterName = "Chapter " + std::to_string(i);
            c->chapterIndex = i;
            c->requiredWins = 2;
            c->floorCount = 2 + i;
            chapters.push_back(c);
        }
        level = engine::AssetDatabase::Create<LevelAResource>("Level");
        level->prefKey = "Level";
        world.RegisterScene("Gameplay", [this] { gameplayLoaded = true; });
    }
    void Build() {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Menu");
        menu = go->AddComponent<ChapterMenuPanel>();
        menu->resource = level;
        menu->levelResource = level;
        menu->chaptersData = chapters;
        menu->currentChapterData = current;
        menu->gameStats = stats;
        menu->txtChapterNumber =
            engine::GameObject::Create("Number", go->transform())->AddComponent<engine::Text>();
        menu->txtChapterName =
            engine::GameObject::Create("Name", go->transform())->AddComponent<engine::Text>();
        menu->txtProgress =
            engine::GameObject::Create("Progress", go->transform())->AddComponent<engine::Text>();
        menu->txtFloors = engine::GameObject::Create("Floors", go->transform())->AddComponent<engine::Text>();
        auto* fill = engine::GameObject::Create("Fill", go->transform())->AddComponent<engine::Image>();
        fill->type = engine::Image::Type::Filled;
        menu->progressFill = fill;
    }
};

TEST_F(ChapterMenuTest, TheResourcePicksTheChapterTruncatedAndClampedToTheList) {
    Build();
    struct Case {
        float value;
        int chapterIndex;
    };
    for (const Case c : {Case{0, 1}, Case{2.9f, 3}, Case{7.9f, 5}, Case{-3, 1}, Case{4, 5}}) {
        level->SetValue(c.value);
        EXPECT_EQ(menu->CurrentChapter()->chapterIndex, c.chapterIndex) << c.value;
    }
    menu->chaptersData.clear();
    EXPECT_EQ(menu->CurrentChapter(), nullptr);
}

TEST_F(ChapterMenuTest, TheCardShowsTheChapterAndItsWinsAndACompleteChapterMovesOn) {
    chapters[0]->SetWinCount(1);
    Build();
    world.Step();
    EXPECT_EQ(menu->txtChapterNumber->text(), "CHAPTER 1");
    EXPECT_EQ(menu->txtChapterName->text(), "Chapter 1");
    EXPECT_EQ(menu->txtProgress->text(), "1/2 WINS");
    EXPECT_EQ(menu->txtFloors->text(), "3 FLOORS");
    EXPECT_FLOAT_EQ(menu->progressFill->fillAmount(), 0.5f);

    // The second win completes the chapter: the next visit to the menu opens on chapter 2.
    chapters[0]->SetWinCount(2);
    world.runtime().DestroyAll();
    Build();
    world.Step();
    EXPECT_FLOAT_EQ(level->Value(), 1);
    EXPECT_EQ(menu->txtChapterName->text(), "Chapter 2");
    EXPECT_EQ(menu->txtProgress->text(), "0/2 WINS");
    EXPECT_FLOAT_EQ(menu->progressFill->fillAmount(), 0);
}

TEST_F(ChapterMenuTest, PlayHandsTheChapterToTheLevelCountsThePressAndLoadsIt) {
    level->SetValue(1);
    Build();
    world.Step();
    current->chapterData = chapters[4];
    menu->LoadScene();
    EXPECT_EQ(current->chapterData, chapters[1]);
    EXPECT_EQ(stats->totalPlayPressCount(), 1);
    world.Step();
    EXPECT_TRUE(gameplayLoaded);

    // The automatic player's pick works the same way.
    world.runtime().DestroyAll();
    Build();
    world.Step();
    menu->PlayChapter(chapters[3]);
    EXPECT_EQ(current->chapterData, chapters[3]);
    EXPECT_EQ(stats->totalPlayPressCount(), 2);
    engine::Debug::Capture log;
    menu->PlayChapter(nullptr);
    EXPECT_TRUE(log.Contains("no chapter to play"));
    EXPECT_EQ(stats->totalPlayPressCount(), 2);
}

TEST_F(ChapterMenuTest, ProgressReadsWinsAgainstTheRequiredWins) {
    struct Case {
        int wins, required;
        const char* text;
        float fraction;
    };
    for (const Case c : {Case{0, 3, "0/3 WINS", 0}, Case{2, 4, "2/4 WINS", 0.5f}, Case{5, 3, "5/3 WINS", 1},
                         Case{0, 0, "0/0 WINS", 1}}) {
        EXPECT_EQ(ChapterMenuPanel::FormatProgress(c.wins, c.required), c.text);
        EXPECT_FLOAT_EQ(ChapterMenuPanel::ProgressFraction(c.wins, c.required), c.fraction);
    }
}

} // namespace
