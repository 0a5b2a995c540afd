/*
 * Drives a fighter through target choice, walking, knock-back and walks to a given point, and
 * reads the outcome from the movement component, the animator and the body. A registration or a
 * target's death leads to a delayed search, and the enemy it picks decides walking and facing.
 * Knock-back and walks to a point hold normal walking meanwhile: the stop count reads 1 while held
 * and -1 once released. Tests add the registry before any fighter or enemy and then step the
 * world, because registration happens on an object's first frame.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/core/Mathf.h"

#include <cmath>

using engine::Vector3;

namespace {
// Length of one world step, used as slack because a change can only be seen at the end of a frame.
constexpr float kFrame = 1.0f / 60.0f;
}

// The shared fixture, named after what this file tests.
struct PlayerAutoMovementTest : FightFixture {};

TEST_F(PlayerAutoMovementTest, NearestEnemyWinsAndEqualDistancesKeepTheEarlierRegistration) {
    AddRegistry();
    auto f = MakeFighter({0, 0, 0}, 100); // everyone is in reach: the fighter stays where it is
    // Right and left are both 4 units away, so only the order of registration can decide between
    // them. The enemy at 9 must not win although it registers last.
    auto right = MakeEnemy({4, 0, 0});
    auto left = MakeEnemy({-4, 0, 0});
    auto far = MakeEnemy({9, 0, 0});
    world.StepSeconds(0.1f);
    EXPECT_EQ(f.movement->FollowingTarget(), right.enemy);

    auto nearer = MakeEnemy({-2, 0, 0});
    world.StepSeconds(0.1f);
    EXPECT_EQ(f.movement->FollowingTarget(), nearer.enemy);
    (void)left;
    (void)far;
}

TEST_F(PlayerAutoMovementTest, ABurstOfRegistrationsCausesOneSearchAfterTheDelay) {
    AddRegistry();
    auto f = MakeFighter();
    world.StepSeconds(0.2f); // the fighter's own registration has been searched for already
    // Taken as a baseline because the fighter's own registration has already caused a search.
    const int before = f.movement->TargetSearchCount();
    for (int i = 0; i < 10; ++i)
        MakeEnemy({3.0f + static_cast<float>(i), 0, 0});
    world.Step(); // all ten register in this frame
    const float registeredAt = Now();
    EXPECT_EQ(f.movement->FollowingTarget(), nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return f.movement->FollowingTarget() != nullptr; }, 30));
    // 0.05 s is three frames of 1/60 s, and rounding may push the search into a fourth, hence one
    // frame of slack plus a little for float error.
    EXPECT_NEAR(Now() - registeredAt, 0.05f, kFrame + 1e-4f);
    EXPECT_EQ(f.movement->TargetSearchCount(), before + 1);
    // Waits well past the delay to catch searches that were queued per registration instead of
    // merged into one.
    world.StepSeconds(0.2f);
    EXPECT_EQ(f.movement->TargetSearchCount(), before + 1);
}

TEST_F(PlayerAutoMovementTest, AFatalHitClearsTheTargetAtOnceAndTheNextIsTakenAfterTheDelay) {
    AddRegistry();
    auto f = MakeFighter();
    auto first = MakeEnemy({3, 0, 0});
    auto second = MakeEnemy({6, 0, 0});
    world.StepSeconds(0.2f);
    ASSERT_EQ(f.movement->FollowingTarget(), first.enemy);
    // 1000 damage against 30 health is surely fatal. The next check runs without a step, so the
    // target has to be cleared inside this call, while its replacement must wait for the delayed
    // search.
    first.enemy->TakeDamage(DamagePack(1000, f.player));
    EXPECT_EQ(f.movement->FollowingTarget(), nullptr);
    const float diedAt = Now();
    ASSERT_TRUE(world.StepUntil([&] { return f.movement->FollowingTarget() != nullptr; }, 30));
    EXPECT_EQ(f.movement->FollowingTarget(), second.enemy);
    EXPECT_NEAR(Now() - diedAt, 0.05f, kFrame + 1e-4f);
}

TEST_F(PlayerAutoMovementTest, FighterWalksAlongXToTheStoppingDistanceAndFacesTheCameraWithoutTarget) {
    AddRegistry();
    auto f = MakeFighter({0, 0, 0}, 1.5f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(f.movement->LookDirection(), Vector3(0, 0, -1)) << "no enemy: face the camera";
    EXPECT_FALSE(f.anim->GetBool("Running"));

    // Offset in y and z as well, so that a fighter heading straight for the enemy would leave the
    // x axis and fail the checks below.
    auto e = MakeEnemy({6, 0.5f, 0.5f});
    world.StepSeconds(0.1f);
    EXPECT_TRUE(f.movement->IsMoving());
    EXPECT_TRUE(f.anim->GetBool("Running"));
    EXPECT_GT(f.movement->LookDirection().x, 0);
    const Vector3 mid = f.player->transform()->position();
    EXPECT_GT(mid.x, 0);
    EXPECT_EQ(mid.y, 0);
    EXPECT_EQ(mid.z, 0) << "the fighter only ever moves along x";

    world.StepSeconds(2.0f);
    // The distance is measured in all three axes. With offsets of 0.5 in y and z, a distance of
    // 1.5 leaves a gap of about 1.32 along x, so the fighter halts near x = 4.68.
    const float distance =
        engine::Mathf::Distance(f.player->transform()->position(), e.enemy->transform()->position());
    EXPECT_LE(distance, 1.5f);
    // The slack is one frame of walking at 10 units per second, about 0.17, since the fighter can
    // pass the limit by up to one step before it notices.
    EXPECT_GT(distance, 1.5f - 10 * kFrame) << "stops on reaching the distance, not beyond";
    EXPECT_FALSE(f.movement->IsMoving());
    EXPECT_FALSE(f.anim->GetBool("Running"));
}

TEST_F(PlayerAutoMovementTest, RunningIsOnlyWrittenWhenTheMovingStateChanges) {
    AddRegistry();
    auto f = MakeFighter({0, 0, 0}, 1.0f);
    world.StepSeconds(0.1f);
    f.anim->SetBool("Running", true); // someone else's write while the fighter stands
    world.StepSeconds(0.1f);
    EXPECT_TRUE(f.anim->GetBool("Running")) << "standing still again does not rewrite Running";

    auto e = MakeEnemy({8, 0, 0});
    world.StepSeconds(0.2f);
    ASSERT_TRUE(f.movement->IsMoving());
    // The opposite of the true state, so a rewrite on any walking frame would turn it back to true
    // and show up.
    f.anim->SetBool("Running", false);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(f.anim->GetBool("Running")) << "walking on does not rewrite Running";
    (void)e;
}

TEST_F(PlayerAutoMovementTest, FightIdleDirectionConvergesTowardsTheTargetSide) {
    struct Case {
        float enemyX;
        float expected;
    };
    // An enemy on the left drives the value to 1 and one on the right to 0. Starting from 0.5
    // makes both cases move, so neither can pass by standing still.
    for (const Case c : {Case{-1.0f, 1.0f}, Case{1.0f, 0.0f}}) {
        SCOPED_TRACE(c.enemyX);
        AddRegistry();
        auto f = MakeFighter({0, 0, 0}, 3.0f); // already in reach: the fighter only turns
        f.anim->SetFloat("FightIdleDirection", 0.5f);
        auto e = MakeEnemy({c.enemyX, 0, 0});
        world.StepSeconds(2.0f);
        EXPECT_NEAR(f.anim->GetFloat("FightIdleDirection"), c.expected, 1e-3f);
        EXPECT_EQ(f.player->transform()->position().x, 0.0f);
        // Clears the registry and the fighter so that the next case builds its own and does not
        // see this enemy.
        world.runtime().DestroyAll();
        (void)e;
    }
}

TEST_F(PlayerAutoMovementTest, KnockBackUsesOnlyXAndHoldsTheFighterForItsDuration) {
    AddRegistry();
    auto f = MakeFighter({0, 0, 0}, 1.0f);
    auto e = MakeEnemy({8, 0, 0});
    world.StepSeconds(0.2f);
    const Vector3 start = f.player->transform()->position();
    // The push points straight up, so its x part is 0 and the fighter must stay put. The enemy at
    // x = 8 would otherwise draw it on, which shows that walking is held too.
    f.movement->ApplyKnockBack(Vector3(0, 3, 0), 1);
    EXPECT_EQ(f.movement->Stops(), 1);
    EXPECT_TRUE(engine::HasConstraints(f.body->constraints, engine::RigidbodyConstraints::FreezeAll));
    world.StepSeconds(0.4f);
    EXPECT_EQ(f.movement->Stops(), 1);
    EXPECT_EQ(f.player->transform()->position(), start) << "no x: pushed nowhere, walking held";
    // 0.5 s in total since the push, by which time the hold has to be over.
    world.StepSeconds(0.1f);
    EXPECT_EQ(f.movement->Stops(), -1);
    EXPECT_FALSE(engine::HasConstraints(f.body->constraints, engine::RigidbodyConstraints::FreezePositionY));
    // The release frees y but leaves x frozen, so it is not a plain reset of all constraints.
    EXPECT_TRUE(engine::HasConstraints(f.body->constraints, engine::RigidbodyConstraints::FreezePositionX));

    // A push with an x component follows the curve to direction.x × distance.
    const Vector3 before = f.player->transform()->position();
    // Expected shift is -2 × 0.5 = -1: the direction is not normalised, and its y and z of 5 are
    // dropped.
    f.movement->ApplyKnockBack(Vector3(-2, 5, 5), 0.5f);
    // Stops on the very frame of the release, because on later frames the fighter would walk
    // towards the enemy again and spoil the position check.
    ASSERT_TRUE(world.StepUntil([&] { return f.movement->Stops() == -1; }, 60));
    EXPECT_NEAR(f.player->transform()->position().x, before.x - 1.0f, 1e-4f);
    EXPECT_EQ(f.player->transform()->position().y, before.y);
    (void)e;
}

TEST_F(PlayerAutoMovementTest, WalkToPositionArrivesOnThePlaneCallsBackOnceAndReleasesTheFighter) {
    AddRegistry();
    auto f = MakeFighter({0, 0, 0});
    world.Step();
    int calls = 0;
    // The hold and the Running flag are both set inside this call, before any frame passes.
    f.movement->MoveToPosition(Vector3(3, 0, 7), [&] { ++calls; });
    EXPECT_EQ(f.movement->Stops(), 1);
    EXPECT_TRUE(f.anim->GetBool("Running"));
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }, 120));
    EXPECT_NEAR(f.player->transform()->position().x, 3, 0.1f);
    EXPECT_EQ(f.player->transform()->position().z, 0) << "the walk target's depth is forced to 0";
    EXPECT_FALSE(f.anim->GetBool("Running"));
    EXPECT_EQ(f.movement->Stops(), -1);
    // Half a second more would reveal a second callback from a walk that had not ended itself.
    world.StepSeconds(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayerAutoMovementTest, WalkToPositionDoesNotSwingAroundTheGoalOnLongFrames) {
    AddRegistry();
    auto f = MakeFighter({0, 0, 0});
    world.Step();
    int calls = 0;
    // Full steps of 3 would go 0, 3, 6, 3 and so on, never within 0.1 of 4.5. The walk can only
    // end if its last step is cut to the distance left.
    f.movement->MoveToPosition(Vector3(4.5f, 0, 0), [&] { ++calls; });
    // Frames of 0.3 s make steps of 3 units against a 4.5 unit walk.
    for (int i = 0; i < 20 && calls == 0; ++i)
        world.runtime().Step(0.3f);
    ASSERT_EQ(calls, 1);
    EXPECT_NEAR(f.player->transform()->position().x, 4.5f, 0.1f);
}

TEST_F(PlayerAutoMovementTest, WalkToPositionArrivesWhenTheFighterIsOffTheFloorsHeight) {
    AddRegistry();
    auto f = MakeFighter({0, 1.5f, 0}); // thrown up by a hit as the floor was cleared
    world.Step();
    int calls = 0;
    // The goal is at height 0 and the fighter at 1.5. A walk along x never closes that gap, so an
    // arrival test on the full distance would never succeed.
    f.movement->MoveToPosition(Vector3(3, 0, 0), [&] { ++calls; });
    ASSERT_TRUE(world.StepUntil([&] { return calls > 0; }, 120)) << "the walk ends by x alone";
    EXPECT_NEAR(f.player->transform()->position().x, 3, 0.1f);
    EXPECT_EQ(f.movement->Stops(), -1);
}

TEST_F(PlayerAutoMovementTest, MovementOutlivedByTheRegistryLeavesNoListenerBehind) {
    AddRegistry();
    auto f = MakeFighter();
    auto e = MakeEnemy({3, 0, 0});
    world.StepSeconds(0.2f);
    ASSERT_EQ(f.movement->FollowingTarget(), e.enemy);
    // Includes the movement's own subscription to its target, which is why exactly one fewer is
    // expected after the fighter is gone.
    const int listeners = e.enemy->DamageableDestroyEvent().Count();
    f.player->DestroyDamageable(nullptr);
    world.Step();
    EXPECT_EQ(registry->AddDamageableEvent.Count(), 0);
    EXPECT_EQ(e.enemy->DamageableDestroyEvent().Count(), listeners - 1);
    // Registering raises the registry's add event, which must no longer reach the removed
    // movement.
    auto late = MakeEnemy({5, 0, 0});
    world.Step();
    e.enemy->DestroyDamageable(nullptr); // would call into the dead fighter otherwise
    world.StepSeconds(0.1f);
    (void)late;
}
