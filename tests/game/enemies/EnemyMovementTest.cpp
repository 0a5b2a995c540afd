/*
 * Checks how an enemy approaches the player, stops, is held or pushed back, and queues behind
 * others. MakeWalker builds an enemy with a model, a physics body and the movement component; the
 * tests then step the world and read its x position, "Running" flag and hold count. The player is
 * found through the registry, either at once or when it registers later. Forced stops and
 * knock-backs share one counter, so ending one of them must not release the other.
 */
#include "tests/game/player/FightFixture.h"

#include <vector>

using engine::Vector3;

namespace {
struct EnemyMovementTest : FightFixture {
    struct Walker {
        Foe foe;
        EnemyMovement* movement = nullptr;
        engine::Transform* graphic = nullptr;
        engine::Rigidbody* body = nullptr;
    };
    Walker MakeWalker(Vector3 at, float stopDistance = 1.0f) {
        Walker w;
        w.foe = MakeEnemy(at);
        engine::BuildScope scope;
        auto* go = w.foe.enemy->gameObject();
        w.graphic = engine::GameObject::Create("Graphic", go->transform())->transform();
        w.body = go->AddComponent<engine::Rigidbody>();
        // There is no floor in these tests, so gravity would pull walkers off the heights they are
        // placed at.
        w.body->useGravity = false;
        w.movement = go->AddComponent<EnemyMovement>();
        w.movement->enemy = w.foe.enemy;
        w.movement->anim = w.foe.anim;
        w.movement->graphic = w.graphic;
        w.movement->body = w.body;
        w.movement->stopDistance = stopDistance;
        // Spreads a push evenly over its time, which lets the tests estimate how far it has come.
        w.movement->knockBackCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        return w;
    }
    float X(const Walker& w) const { return w.foe.enemy->transform()->position().x; }
};
} // namespace

TEST_F(EnemyMovementTest, WaitsForTheFighterThenWalksAlongXAndStandsInReach) {
    AddRegistry();
    Walker w = MakeWalker({8, 0, 0}, 1.5f);
    world.StepSeconds(0.2f);
    EXPECT_EQ(w.movement->Target(), nullptr);
    EXPECT_EQ(X(w), 8) << "no fighter yet";

    Player* hero = MakeBarePlayer({0, 0, 0});
    world.Step(); // registers; the enemy was listening
    EXPECT_EQ(w.movement->Target(), hero->transform());
    EXPECT_EQ(registry->AddDamageableEvent.Count(), 0)
        << "the subscription is dropped once the fighter is known";
    world.StepSeconds(0.5f);
    EXPECT_NEAR(X(w), 8 - 0.5f * 5, 0.1f) << "at most accelerationSpeed units per second";
    EXPECT_TRUE(w.foe.anim->GetBool("Running"));
    EXPECT_NEAR(w.graphic->forward().x, -1, 1e-4f) << "the model faces the fighter";

    world.StepSeconds(3);
    // At 5 units per second a frame of 1/60 s covers 0.083 units, so the walker may overshoot the
    // stopping distance by up to one such step.
    EXPECT_NEAR(X(w), 1.5f, 5.0f / 60.0f + 1e-4f);
    EXPECT_FALSE(w.foe.anim->GetBool("Running"));
}

TEST_F(EnemyMovementTest, ExactlyAtTheStoppingDistanceStandsAndAFighterAboveMakesItRunInPlace) {
    AddRegistry();
    MakeBarePlayer({0, 0, 0});
    Walker atReach = MakeWalker({2, 0, 0}, 2.0f);
    // The distance of 5 is more than the reach of 1, so it keeps running, but the fighter has the
    // same x and there is nowhere to walk to.
    Walker below = MakeWalker({0, -5, 0}, 1.0f);
    world.StepSeconds(0.3f);
    EXPECT_EQ(X(atReach), 2);
    EXPECT_FALSE(atReach.foe.anim->GetBool("Running"));
    EXPECT_EQ(X(below), 0);
    EXPECT_TRUE(below.foe.anim->GetBool("Running"));
    EXPECT_NEAR(below.graphic->forward().y, 1, 1e-4f) << "the model tilts to the fighter above";
}

TEST_F(EnemyMovementTest, HoldCounterFollowsForcedStopsAndKnockBacks) {
    AddRegistry();
    MakeBarePlayer({0, 0, 0});
    Walker w = MakeWalker({6, 0, 0});
    world.StepSeconds(0.1f);
    std::vector<int> counter;
    w.movement->ForceStop(true);
    counter.push_back(w.movement->ForceStopCount());
    w.movement->ApplyKnockBack(2);
    counter.push_back(w.movement->ForceStopCount());
    // Long enough for the push to end, which takes back its own hold and leaves the forced stop in
    // place.
    world.StepSeconds(1.1f);
    counter.push_back(w.movement->ForceStopCount());
    const float heldAt = X(w);
    world.StepSeconds(0.3f);
    EXPECT_EQ(X(w), heldAt) << "still held by the forced stop";
    w.movement->ForceStop(false);
    counter.push_back(w.movement->ForceStopCount());
    // The release takes the count from 1 to -1, not to 0, and the walker moves again, so a count
    // below zero does not hold it.
    EXPECT_EQ(counter, (std::vector<int>{1, 2, 1, -1}));
    world.StepSeconds(0.3f);
    EXPECT_LT(X(w), heldAt) << "walks again once released";
}

TEST_F(EnemyMovementTest, ASecondPushStartsWhereTheFirstLeftAndReleasesItsHoldOnce) {
    AddRegistry();
    MakeBarePlayer({0, 0, 0});
    // The start at z = 2 makes the push run at an angle: the distance is about 4.47, so the x
    // share of the direction is roughly 4 / 4.47 = 0.89.
    Walker w = MakeWalker({4, 0, 2}, 10); // in reach already: it only turns
    world.StepSeconds(0.1f);
    w.movement->ApplyKnockBack(3);
    EXPECT_TRUE(engine::HasConstraints(w.body->constraints, engine::RigidbodyConstraints::FreezeAll));
    world.StepSeconds(0.2f);
    const float partway = X(w);
    // After 0.2 s a push of 3 has covered about 0.6 along its direction, some 0.54 of it in x.
    EXPECT_GT(partway, 4.3f);
    const float awayX = -w.graphic->forward().x; // away from the fighter, who stands left and in front
    EXPECT_GT(awayX, 0.5f);
    EXPECT_LT(awayX, 1.0f);
    w.movement->ApplyKnockBack(3);
    // The new push takes over the hold of the first; a second hold would leave the walker stuck
    // after only one release.
    EXPECT_EQ(w.movement->ForceStopCount(), 1);
    world.StepSeconds(1.1f);
    // Counted from where the second push began: the unused rest of the first push is dropped, not
    // added.
    EXPECT_NEAR(X(w), partway + awayX * 3, 1e-3f);
    EXPECT_EQ(w.foe.enemy->transform()->position().z, 0) << "pushes end on the play plane";
    EXPECT_EQ(w.movement->ForceStopCount(), 0);
    // The freeze on x lasts as long as the push and is lifted so the walker can move; z and
    // rotation stay frozen to keep it upright on the play plane.
    EXPECT_FALSE(engine::HasConstraints(w.body->constraints, engine::RigidbodyConstraints::FreezePositionX));
    EXPECT_TRUE(
        engine::HasConstraints(w.body->constraints, engine::RigidbodyConstraints::FreezePositionZ |
                                                        engine::RigidbodyConstraints::FreezeRotation));
}

TEST_F(EnemyMovementTest, DeadEnemiesAreNotPushedAndDeathStopsAPush) {
    AddRegistry();
    MakeBarePlayer({0, 0, 0});
    Walker w = MakeWalker({4, 0, 0}, 10);
    world.StepSeconds(0.1f);
    w.movement->ApplyKnockBack(3);
    world.StepSeconds(0.3f);
    w.foe.enemy->DestroyDamageable(nullptr);
    // Read right after the death, so any movement in the next frame would show that the push is
    // still running.
    const float stoppedAt = X(w);
    world.Step();
    EXPECT_EQ(X(w), stoppedAt);
    EXPECT_FALSE(w.movement->IsKnockedBack());
    w.movement->ApplyKnockBack(3);
    EXPECT_FALSE(w.movement->IsKnockedBack());
    EXPECT_FALSE(w.movement->CanMove());
}

TEST_F(EnemyMovementTest, WalkersWithARadiusQueueBehindTheNextLivingOneOnTheirFloor) {
    AddRegistry();
    MakeBarePlayer({0, 0, 0});
    auto queued = [&](Vector3 at) {
        Walker w = MakeWalker(at, 1.0f);
        // Two radii of 0.5 make a spacing of 1 between centres, which is the + 1 in the checks
        // below.
        w.movement->bodyRadius = 0.5f;
        w.foe.collider->SetEnabled(false); // only the queue keeps them apart
        return w;
    };
    Walker front = queued({3, 0, 0});
    Walker inside = queued({3.3f, 0, 0}); // starts inside the front one
    Walker last = queued({6, 0, 0});
    Walker upstairs = queued({2, 4, 0});      // another floor: in nobody's way
    Walker otherSide = queued({-3, 0, 0});    // beyond the fighter: in nobody's way either
    Walker bystander = MakeWalker({2, 0, 0}); // no radius: neither queues nor is queued behind
    bystander.foe.collider->SetEnabled(false);
    world.StepSeconds(2);
    EXPECT_NEAR(X(front), 1, 5.0f / 60.0f + 1e-4f) << "in reach";
    // Compared without a frame's tolerance, because a queued walker is placed exactly one spacing
    // behind the one ahead. The front one alone may overshoot its stop.
    EXPECT_FLOAT_EQ(X(inside), X(front) + 1) << "stepped back to one body behind, then followed";
    EXPECT_FLOAT_EQ(X(last), X(inside) + 1);
    EXPECT_FALSE(last.foe.anim->GetBool("Running")) << "held by the queue, it stands";
    // It stands 4 above the fighter with a reach of 1, so it is never close enough to stop and
    // walks on until it shares the fighter's x.
    EXPECT_NEAR(X(upstairs), 0, 1e-4f);
    EXPECT_NEAR(X(otherSide), -1, 5.0f / 60.0f + 1e-4f);
    EXPECT_NEAR(X(bystander), 1, 5.0f / 60.0f + 1e-4f);

    // Clears the flag without a real death, so the object stays where it is and the queue has to
    // go by the flag alone.
    front.foe.enemy->IsAlive = false; // the dead hold nobody up
    world.StepSeconds(1);
    EXPECT_NEAR(X(inside), 1, 5.0f / 60.0f + 1e-4f);
    EXPECT_FLOAT_EQ(X(last), X(inside) + 1);
}
