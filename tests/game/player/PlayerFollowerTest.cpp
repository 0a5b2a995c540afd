/*
 * Tests a component that copies the fighter's position plus an offset each frame, and one that
 * swaps two child objects after a delay. Neither test adds a damageable registry, so the bare
 * fighter has to work without one.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/player/GraphicsChanger.h"
#include "game/player/PlayerFollower.h"

using engine::Vector3;

using PlayerFollowerTest = FightFixture;
using GraphicsChangerTest = FightFixture;

TEST_F(PlayerFollowerTest, KeepsItsOffsetFromTheFighterAndStaysPutWithoutOne) {
    Player* hero = MakeBarePlayer({2, 0, 0});
    auto* shadow = world.Create("Shadow")->AddComponent<PlayerFollower>();
    shadow->offset = Vector3(0, 0.05f, -0.3f);
    world.Step();
    EXPECT_EQ(shadow->transform()->position(), Vector3(2, 0.05f, -0.3f));
    hero->transform()->SetPosition({5, 1, 0});
    world.Step();
    EXPECT_EQ(shadow->transform()->position(), Vector3(5, 1.05f, -0.3f));
    engine::Destroy(hero->gameObject());
    // Two frames, so that at least one runs after the fighter's removal; the follower must then
    // keep its last position instead of falling back to the origin plus offset.
    world.Step(2);
    EXPECT_EQ(shadow->transform()->position(), Vector3(5, 1.05f, -0.3f));
}

TEST_F(GraphicsChangerTest, ShowsTheFirstModelThenTheSecondOneAndAHalfSecondsLater) {
    auto* go = world.Create("Body");
    engine::GameObject* model = world.Create("Model", go->transform());
    engine::GameObject* bones = world.Create("Bones", go->transform());
    model->SetActive(false); // whatever the template left, the first frame shows the model
    auto* changer = go->AddComponent<GraphicsChanger>();
    changer->mainGraphics = model;
    changer->boneBody = bones;
    world.Step();
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(bones->activeSelf());
    // Together with the first frame this is about 1.42 s, just short of the swap; the next 0.15 s
    // brings it to about 1.57 s, just past it.
    world.StepSeconds(1.4f);
    EXPECT_TRUE(model->activeSelf());
    world.StepSeconds(0.15f);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(bones->activeSelf());
}
