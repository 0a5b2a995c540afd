/*
 * Checks that a touch puts the play button back to its plain clip and that the glow returns only
 * after three quiet seconds. The test owns both clips, feeds touches through the shared Input
 * state and resets that state at both ends.
 */
#include "game/menus/PlayButtonAnimation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <memory>

TEST(PlayButtonAnimationTest, GlowsAgainThreeSecondsAfterTheLastTouch) {
    engine::testing::World world;
    engine::Input::Reset();
    engine::GameObject* go = world.Create("Play");
    auto* anim = go->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(std::make_shared<engine::AnimationClip>("Default", engine::WrapMode::ClampForever, 0.2f));
    anim->AddClip(std::make_shared<engine::AnimationClip>("PlayButtonGlow", engine::WrapMode::Loop, 1.0f));
    go->AddComponent<PlayButtonAnimation>()->anim = anim;
    world.Step();

    engine::Input::SimulatePointerDown({10, 10});
    world.Step();
    engine::Input::SimulatePointerUp({10, 10});
    EXPECT_TRUE(anim->IsPlaying("Default"));
    world.StepSeconds(2.0f);
    engine::Input::SimulatePointerDown({10, 10}); // a second touch restarts the wait
    world.Step();
    engine::Input::SimulatePointerUp({10, 10});
    // This is 4.5 s after the first touch but 2.5 s after the second, so a wait that had not
    // restarted would glow here. Another 0.6 s makes 3.1 s.
    world.StepSeconds(2.5f);
    EXPECT_FALSE(anim->IsPlaying("PlayButtonGlow"));
    world.StepSeconds(0.6f);
    EXPECT_TRUE(anim->IsPlaying("PlayButtonGlow"));
    engine::Input::Reset();
}
