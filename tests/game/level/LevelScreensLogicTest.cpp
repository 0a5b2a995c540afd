/*
 * Checks the floor read-out in two ways: the text formatting as a plain function of floor and
 * total, then a live counter beside a building, whose text and pulse are watched as the current
 * floor moves on. The counter is handed no reference to the building here; both simply live in the
 * same world.
 */
#include "tests/game/level/LevelFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/SceneManager.h"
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
    // The floor is clamped into 1..total, and the total wins: 0 of 3 shows 1, 7 of 3 shows 3, and
    // 0 of 0 shows 0.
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
    // Floors 0 and 1 both format as 1/2, so only the pulse can reveal this change.
    building->SetCurrentFloor(1);
    world.Step();
    EXPECT_TRUE(pulse->IsPlaying("FloorChanged"));
    // Outlasts the 0.3 s clip, so the next IsPlaying check can only pass on a fresh pulse.
    world.StepSeconds(0.5f);
    building->SetCurrentFloor(2);
    world.Step();
    EXPECT_EQ(counter->txtFloor->text(), "FLOOR 2/2");
    EXPECT_TRUE(pulse->IsPlaying("FloorChanged"));
}

} // namespace
