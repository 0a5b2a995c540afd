/*
 * Runs the elevator ride as a coroutine and follows the fighter from the first stand point to the
 * next elevator, checking door clips, body constraints, movement stops and total time on the way.
 * The fixture builds the fighter, the manager and elevators with short door clips, and the ride
 * needs one world step first so that the manager knows the fighter.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/animation/Animation.h"
#include "game/level/Elevator.h"
#include "game/level/ElevatorManager.h"

#include <memory>

using engine::Vector3;

namespace {
struct ElevatorTest : FightFixture {
    Fighter f;
    ElevatorManager* manager = nullptr;

    // The elevator's position and its stand point are set apart, so a test can tell which of the
    // two the fighter was moved to. The opening clip narrows the doors from 1 to 0.2 over
    // openLength, and the closing clip brings them back in 0.4 s.
    Elevator* MakeElevator(Vector3 at, Vector3 stand, float openLength = 0.5f) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Elevator");
        go->transform()->SetPosition(at);
        auto* e = go->AddComponent<Elevator>();
        e->standPoint = engine::GameObject::Create("StandPoint", go->transform())->transform();
        e->standPoint->SetPosition(stand);
        auto* doors = go->AddComponent<engine::Animation>();
        doors->playAutomatically = false;
        auto open = std::make_shared<engine::AnimationClip>("OpenDoor", engine::WrapMode::Once, openLength);
        open->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 1, openLength, 0.2f));
        auto close = std::make_shared<engine::AnimationClip>("CloseDoor", engine::WrapMode::Once, 0.4f);
        close->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 0.2f, 0.4f, 1));
        doors->AddClip(open);
        doors->AddClip(close);
        e->anim = doors;
        return e;
    }
    void Build() {
        AddRegistry();
        f = MakeFighter({1, 0, 0});
        engine::BuildScope scope;
        manager = engine::GameObject::Create("ElevatorManager")->AddComponent<ElevatorManager>();
    }
};

// An empty behaviour that exists to own the ride's coroutine.
struct Host : engine::Behaviour {};
} // namespace

TEST_F(ElevatorTest, RideEndsAtTheNextElevatorsOwnPositionWithTheFighterHeldThroughout) {
    Build();
    Elevator* current = MakeElevator({3, 0, 0}, {3, 0, 1});
    Elevator* next = MakeElevator({3, 5, -2}, {3, 5, 1}, 0.5f);
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    world.Step();
    // The test never assigns this field: the manager has picked up the fighter's movement by
    // itself by the end of the first step.
    ASSERT_EQ(manager->playerAutoMovement.get(), f.movement);

    auto ride = host->StartCoroutine(manager->Elevate(current, next));
    // No step is taken before the checks below, so the stop, the freeze and the door clip all have
    // to happen inside StartCoroutine.
    const float startedAt = Now();
    EXPECT_EQ(f.movement->Stops(), 1);
    EXPECT_TRUE(engine::HasConstraints(f.body->constraints, engine::RigidbodyConstraints::FreezeAll));
    EXPECT_TRUE(current->anim->IsPlaying("OpenDoor"));

    world.StepSeconds(0.15f);
    EXPECT_EQ(f.player->transform()->position(), Vector3(3, 0, 1)) << "stepped onto the stand point";
    ASSERT_TRUE(world.StepUntil([&] { return f.player->transform()->position().y == 5; }, 60));
    EXPECT_TRUE(current->anim->IsPlaying("CloseDoor"));
    EXPECT_EQ(f.player->transform()->position(), Vector3(3, 5, 1)) << "jumps to the next stand point";
    EXPECT_EQ(f.movement->Stops(), 1);

    ASSERT_TRUE(world.StepUntil([&] { return !ride.IsRunning(); }, 120));
    EXPECT_EQ(f.player->transform()->position(), Vector3(3, 5, -2)) << "the exit keeps the elevator's depth";
    EXPECT_TRUE(next->anim->IsPlaying("CloseDoor"));
    // The count falls from 1 during the ride to -1 after it, so code that reads Stops has to
    // expect values below zero.
    EXPECT_EQ(f.movement->Stops(), -1);
    EXPECT_FALSE(engine::HasConstraints(f.body->constraints, engine::RigidbodyConstraints::FreezePositionY));
    // The parts add up to 1.23 s. The tolerance is four frames at 60 per second, about 0.067 s,
    // because waits end on frame boundaries.
    EXPECT_NEAR(Now() - startedAt, 0.1f + 0.23f + 0.3f + 0.5f + 0.1f, 4.0f / 60);
}

TEST_F(ElevatorTest, PlayAnimationReportsTheClipLengthAndZeroForAMissingClip) {
    Build();
    Elevator* e = MakeElevator({0, 0, 0}, {0, 0, 1}, 0.75f);
    world.Step();
    EXPECT_FLOAT_EQ(e->PlayAnimation("OpenDoor"), 0.75f);
    engine::Debug::Capture log;
    // A clip that isn't there reports a length of 0, so a caller that waits for the returned time
    // doesn't hang.
    EXPECT_FLOAT_EQ(e->PlayAnimation("Open"), 0);
}
