/*
 * Tests the rocket launcher's firing rhythm, its hovering motion and the rockets themselves. The
 * shooter selects the nearest enemy, waits, and launches a rocket that from then on needs neither
 * the launcher nor a living target: it flies to the spot stored at launch and explodes there.
 * Times are compared with a tolerance of a few frames of 1/60 s, because events can only fall on a
 * step. The later fixtures derive from the shooter's one to reuse its helper.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

#include "engine/physics/Physics.h"
#include "game/enemies/ScreenShacker.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/RocketLauncherManager.h"
#include "game/weapons/RocketLauncherMovement.h"
#include "game/weapons/RocketLauncherShooter.h"

using engine::Vector3;
using powertest::Alive;

namespace {

const engine::Prefab<Rocket>& RocketTemplate() {
    // Shooters keep the address of this template, so it is a static that outlives them. Speed 10
    // makes flight times easy to work out, and a damage range of 1 keeps the blast small enough to
    // miss neighbours.
    static const engine::Prefab<Rocket> prefab("TestRocket", [] {
        auto* rocket = engine::GameObject::Create("Rocket")->AddComponent<Rocket>();
        rocket->rocketSpeed = 10;
        rocket->damageRange = 1;
        return rocket;
    });
    return prefab;
}

struct RocketLauncherShooterTest : PowerWeaponFixture {
    RocketLauncherShooter* MakeShooter(Vector3 at) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Launcher");
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<RocketLauncherShooter>();
        s->playerStats = stats;
        // The pause of 0.5 s and the fire rate of 1 s add up to the 1.5 s between rockets.
        s->lockDownDuration = 0.5f;
        s->fireRate = 1;
        s->attackRange = 5;
        s->rocketPrefab = &RocketTemplate();
        return s;
    }
};

TEST_F(RocketLauncherShooterTest, FiresOnlyAtAnEnemyWithinRangeAboutEveryOneAndAHalfSeconds) {
    struct Case {
        float distance;
        bool fires;
    };
    // One distance on each side of the attack range of 5.
    for (const Case c : {Case{4, true}, Case{6, false}}) {
        SCOPED_TRACE(c.distance);
        // Both cases run in one test body, so everything from the previous case has to go before a
        // new registry, player and enemy are made.
        world.runtime().DestroyAll();
        AddRegistry();
        MakeBarePlayer({0, 0, 0});
        // The large health keeps the enemy alive through every rocket, so the rhythm is not broken
        // by a lost target.
        Foe foe = MakeEnemy({c.distance, 0, 0}, 1e6f);
        world.Step();
        RocketLauncherShooter* shooter = MakeShooter({0, 0, 0});
        IDamageable* selected = nullptr;
        EXPECT_EQ(shooter->HaveTarget(selected), c.fires);
        EXPECT_EQ(selected, foe.enemy) << "the nearest enemy is selected either way";
        std::vector<float> firedAt;
        const float start = Now();
        int seen = 0;
        // Rockets are due at about 0.5, 2, 3.5 and 5 s. The window of 6.1 s holds these four even
        // if each is a few frames late, and ends before a fifth at 6.5 s.
        while (Now() - start < 6.1f) {
            world.Step();
            // The counter is compared after every step, so each launch is timed to the frame it
            // happened in.
            if (shooter->RocketsFired() != seen) {
                seen = shooter->RocketsFired();
                firedAt.push_back(Now() - start);
            }
        }
        if (!c.fires) {
            EXPECT_TRUE(firedAt.empty());
            // With nothing fired there is no rhythm to check, and the assertion below would fail.
            continue;
        }
        ASSERT_GE(firedAt.size(), 4u);
        EXPECT_NEAR(firedAt[0], 0.5f, 3.5f / 60) << "the first frame, the pause, then the next frame's test";
        for (size_t i = 1; i < firedAt.size(); ++i)
            EXPECT_NEAR(firedAt[i] - firedAt[i - 1], 1.5f, 2.5f / 60);
    }
}

struct RocketLauncherMovementTest : RocketLauncherShooterTest {};

TEST_F(RocketLauncherMovementTest, TheLauncherHoversAtItsOffsetBobbingInEndlessCycles) {
    AddRegistry();
    MakeBarePlayer({2, 0, 0});
    RocketLauncherMovement* movement = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Launcher");
        go->transform()->SetPosition({2, 0, 0});
        movement = go->AddComponent<RocketLauncherMovement>();
        // The component changes this field while it runs: the curve adds between 0 and 0.5 to the
        // starting y of 2, so the test can read the bob straight from it.
        movement->offset = {-1, 2, 0};
        movement->followSpeed = 20;
        movement->offsetRandomize = {0, 0.5f, 0};
        movement->duration = 1;
        movement->offsetRandomizer = engine::AnimationCurve(
            {engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1), engine::Keyframe(1, 0)});
    }
    world.Step();
    world.StepSeconds(0.49f);
    EXPECT_NEAR(movement->offset.y, 2.5f, 0.02f) << "top of the cycle";
    // About one full second has passed, so the curve is back at 0 and y at its starting value.
    world.StepSeconds(0.5f);
    EXPECT_NEAR(movement->offset.y, 2.0f, 0.03f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(movement->offset.y, 2.5f, 0.03f) << "the next cycle follows without a pause";
    // The player stands at x = 2 and the offset is -1. The bob has no x part, so x settles at 1.
    EXPECT_NEAR(movement->transform()->position().x, 1, 0.01f);
}

struct RocketTest : RocketLauncherShooterTest {};

TEST_F(RocketTest, FliesToWhereTheTargetStoodInDistanceOverSpeedWhateverTheCurveAndExplodesThere) {
    AddRegistry();
    MakeBarePlayer();
    Foe foe = MakeEnemy({5, 0, 0}, 100);
    Foe bystander = MakeEnemy({5.5f, 0, 0}, 100);
    Foe farAway = MakeEnemy({9, 0, 0}, 100);
    world.Step();
    Rocket* rocket = engine::Instantiate(RocketTemplate(), Vector3(0), engine::Quaternion(1, 0, 0, 0));
    // The curve covers 90% of the way in the first fifth of the time. If it affected the duration,
    // the rocket would not arrive at 0.5 s.
    rocket->speedCurve = engine::AnimationCurve(
        {engine::Keyframe(0, 0), engine::Keyframe(0.2f, 0.9f), engine::Keyframe(1, 1)});
    engine::Ref<Rocket> ref(rocket);
    rocket->LoadProjectile(foe.enemy, 12);
    // A distance of 5 at speed 10.
    EXPECT_FLOAT_EQ(rocket->FlightTime(), 0.5f);
    // At x = 7 the enemy is out of the blast's range of 1 around x = 5, while the bystander at 5.5
    // is inside it.
    foe.enemy->transform()->SetPosition({7, 0, 0}); // it moves: the rocket keeps to the old spot
    const float start = Now();
    ASSERT_TRUE(world.StepUntil([&] { return !ref; }, 120));
    EXPECT_NEAR(Now() - start, 0.5f, 2.5f / 60);
    EXPECT_FLOAT_EQ(bystander.health->CurrentHealth(), 100 - 12) << "hit by the blast at the old spot";
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 100) << "no longer there";
    EXPECT_FLOAT_EQ(farAway.health->CurrentHealth(), 100);
}

TEST_F(RocketTest, ATargetAtTheRocketsOwnPlaceOrAlreadyDeadStillExplodes) {
    AddRegistry();
    MakeBarePlayer();
    Foe foe = MakeEnemy({0, 0, 0}, 100);
    world.Step();
    engine::Ref<Rocket> ref(
        engine::Instantiate(RocketTemplate(), Vector3(0), engine::Quaternion(1, 0, 0, 0)));
    // The damage is checked before any step, so the explosion must happen inside this call. The
    // object itself is only expected to be gone after the next step.
    ref->LoadProjectile(foe.enemy, 7);
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 93) << "a flight of 0 s explodes at once";
    world.Step();
    EXPECT_FALSE(ref);
    engine::Ref<Rocket> late(
        engine::Instantiate(RocketTemplate(), Vector3(-3, 0, 0), engine::Quaternion(1, 0, 0, 0)));
    // The flight lasts 0.3 s from x = -3, and the target dies before the first step of it. The
    // rocket must therefore use the stored place and not read the enemy again.
    late->LoadProjectile(foe.enemy, 7);
    foe.enemy->DestroyDamageable(nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return !late; }, 60)) << "the rocket flies on after its target's death";
}

TEST_F(RocketTest, RocketsInFlightOutliveTheirLauncher) {
    AddRegistry();
    MakeBarePlayer();
    Foe foe = MakeEnemy({4, 0, 0}, 100);
    {
        engine::BuildScope scope;
        engine::GameObject::Create("Shake")->AddComponent<ScreenShacker>(); // the blast asks for a shake
    }
    world.Step();
    RocketLauncherShooter* shooter = MakeShooter({0, 0, 0});
    // Without the pause the first rocket leaves within a few steps. The value is set before the
    // shooter has been stepped.
    shooter->lockDownDuration = 0;
    ASSERT_TRUE(world.StepUntil([&] { return shooter->RocketsFired() == 1; }, 5));
    ASSERT_EQ(Alive<Rocket>(), 1);
    // The enemy is 4 away, a flight of 0.4 s, so the launcher disappears while the rocket is still
    // on its way.
    engine::Destroy(shooter->gameObject());
    world.Step();
    EXPECT_EQ(Alive<Rocket>(), 1) << "still flying";
    ASSERT_TRUE(world.StepUntil([] { return Alive<Rocket>() == 0; }, 60));
    // The damage was handed to the rocket at launch, so it still equals the player's stat after
    // the launcher is gone.
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 100 - stats->Damage());
}

TEST_F(RocketTest, TheBlastPushesLooseBodiesAwayAt20) {
    AddRegistry();
    MakeBarePlayer();
    engine::Rigidbody* body = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Arm");
        go->tag = "BodyPart";
        go->transform()->SetPosition({0.5f, 0, 0});
        go->AddComponent<engine::BoxCollider>()->size = Vector3(0.2f);
        body = go->AddComponent<engine::Rigidbody>();
        // Without gravity the velocity read below comes from the blast alone.
        body->useGravity = false;
    }
    world.Step();
    engine::Instantiate(RocketTemplate(), Vector3(0), engine::Quaternion(1, 0, 0, 0))
        ->LoadProjectile(nullptr, 5);
    // The body lies at +x from the blast, so the whole speed of 20 must point along x. It is read
    // without a step, before the physics could change it.
    EXPECT_NEAR(glm::distance(body->velocity(), Vector3(20, 0, 0)), 0, 1e-3f);
}

} // namespace
