/*
 * Checks three weapons, first on their own and then through the move that uses them: grenades,
 * folding shotguns and a harpoon that pulls its target in. The weapon tests start a coroutine or
 * raise the gun's own trigger directly. The move tests put a foe in the attacker's range volume,
 * wait for AttackActivatedEvent, and follow the fighter until it is released. Stops() and
 * ForceStopCount() read 1 while something is held and -1 after release, so the waits compare with
 * -1, not 0.
 */
#include "tests/game/combat/RangedFixture.h"

#include "engine/render/LineRenderer.h"
#include "game/combat/GrenadeAttack.h"
#include "game/combat/HarponAttack.h"
#include "game/combat/ShutGunAttack.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Harpon.h"
#include "game/weapons/Shutgun.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using engine::Vector3;

namespace {
const engine::Prefab<Grenade> kTestGrenade("TestGrenade", [] {
    auto* g = engine::GameObject::Create("TestGrenade")->AddComponent<Grenade>();
    g->explodeDelay = 10; // stays put for the test to look at
    return g;
});

struct GrenadeAttackTest : RangedFixture {};
struct ShutgunTest : RangedFixture {
    // Three shots at a rate of 0.3 give a ShootDuration of 0.9 seconds. The gun has its own
    // trigger volume, separate from the attacker's range volume, so a foe must enter both for a
    // move to start and its shots to hit.
    Shutgun* MakeShotgun(engine::Transform* parent = nullptr) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Shotgun", parent);
        auto* gun = go->AddComponent<Shutgun>();
        gun->playerStats = stats;
        gun->trigger = go->AddComponent<SimpleTrigger>();
        gun->graphics = engine::GameObject::Create("Graphics", go->transform());
        auto* anim = go->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        for (const char* clip : {"ShowShutGun", "HideShutGun", "ShootShutGun"}) {
            auto c = std::make_shared<engine::AnimationClip>(clip);
            // The path must match the name of the child created above. The last key sits at 0.5,
            // which makes each clip half a second long; the timing in the move test is worked out
            // from that.
            c->SetCurve("Graphics", "localScale.x", engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
            anim->AddClip(c);
        }
        gun->anim = anim;
        gun->shotCount = 3;
        gun->fireRate = 0.3f;
        return gun;
    }
};
struct HarponTest : RangedFixture {
    // The hook starts at local position zero under the harpoon, so "back home" can be tested as
    // that parent and that position. Flight takes 0.2 seconds and the pull 0.3, which tells a test
    // what phase it has stepped into.
    Harpon* MakeHarpoon(Vector3 at) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Harpoon");
        go->transform()->SetPosition(at);
        auto* harpoon = go->AddComponent<Harpon>();
        harpoon->harpon = engine::GameObject::Create("Hook", go->transform())->transform();
        harpoon->duration = 0.2f;
        harpoon->pullDuration = 0.3f;
        return harpoon;
    }
    // Gives the foe the component whose ForceStopCount shows whether it is being held or pushed.
    EnemyMovement* AddMovement(Foe& f) {
        engine::BuildScope scope;
        auto* m = f.enemy->gameObject()->AddComponent<EnemyMovement>();
        m->enemy = f.enemy;
        return m;
    }
};
} // namespace

// The expected offsets fit (i - (n - 1) / 2) * s. For n = 3 and s = 2 that is -2, 0 and 2; for n =
// 2 and s = 3 there is no middle grenade, so they fall at -1.5 and 1.5.
TEST_F(GrenadeAttackTest, LandingPointsAreSpacedAlongTheFloorAndCentredOnTheThrower) {
    const std::vector<std::tuple<int, float, std::vector<float>>> cases = {
        {3, 2.0f, {-2, 0, 2}},
        {1, 2.0f, {0}},
        {2, 3.0f, {-1.5f, 1.5f}},
    };
    const Vector3 p(5, 1, 0);
    for (const auto& [n, s, offsets] : cases)
        for (int i = 0; i < n; ++i) {
            const Vector3 point = GrenadeAttack::GetSpawnPosition(p, i, n, s);
            EXPECT_FLOAT_EQ(point.x, p.x + offsets[static_cast<size_t>(i)]) << "n " << n << " i " << i;
            EXPECT_EQ(point.y, p.y);
            EXPECT_EQ(point.z, p.z);
        }
}

TEST_F(GrenadeAttackTest, OneGrenadeLandsAtTheFightersOwnX) {
    GrenadeAttack* move = MakeFighterWith<GrenadeAttack>();
    move->grenade = &kTestGrenade;
    // A single grenade has offset 0, so it lands at x = 2, where the fighter stands. Neither the
    // target at x = 6 nor the throw distance of 3 may show up in x.
    move->grenadeCount = 1;
    move->throwDistance = 3;
    move->playerStats = stats;
    hero.player->transform()->SetPosition({2, 0, 0});
    Foe e = MakeEnemy({6, 0, 0});
    world.Step();
    Enter(e);
    world.StepSeconds(0.6f);
    auto grenades = engine::FindObjectsOfType<Grenade>();
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_NEAR(grenades[0]->transform()->position().x, 2, 1e-4f);
    EXPECT_FLOAT_EQ(grenades[0]->Damage(), 10) << "the fighter's damage";
}

TEST_F(GrenadeAttackTest, NoGrenadesStillPlaysTheThrowRaisesHalfASecondAndHoldsTheFighter) {
    GrenadeAttack* move = MakeFighterWith<GrenadeAttack>();
    move->grenade = &kTestGrenade;
    // With a count of zero there is nothing to spawn, yet the animation, the event and the hold on
    // the fighter must still run their course, or the rotation would behave differently for an
    // empty throw.
    move->grenadeCount = 0;
    std::vector<float> activations;
    float activatedAt = -1;
    move->AttackActivatedEvent.Add([&](float v) {
        activations.push_back(v);
        activatedAt = Now();
    });
    Foe e = MakeEnemy({6, 0, 0});
    world.Step();
    Enter(e);
    ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 10));
    EXPECT_EQ(hero.anim->GetCurrentStateName(0), "ThrowGrenade");
    EXPECT_EQ(hero.movement->Stops(), 1);
    EXPECT_EQ(hero.movement->LookDirection(), Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(activations[0], 0.5f);
    ASSERT_TRUE(world.StepUntil([&] { return hero.movement->Stops() == -1; }, 60));
    // The release is seen on a frame boundary, so the margin is one frame plus a little for
    // rounding.
    EXPECT_NEAR(Now() - activatedAt, 0.5f, 1.01f / 60);
    EXPECT_TRUE(engine::FindObjectsOfType<Grenade>().empty());
}

// Each shot deals 10 / 5 = 2 per listed collider. a and b take three shots and drop to 94. late
// enters after the first and takes two, ending at 96. twice also takes two, but through two
// colliders, so it loses 2 * 2 * 2 = 8 and ends at 92.
TEST_F(ShutgunTest, EachShotHitsAndPushesEveryTargetInRangeForAFifthOfTheDamage) {
    AddRegistry();
    Shutgun* gun = MakeShotgun();
    Foe a = MakeEnemy({2, 0, 0}, 100);
    Foe b = MakeEnemy({3, 0, 0}, 100);
    Foe late = MakeEnemy({4, 0, 0}, 100);
    Foe twice = MakeEnemy({5, 0, 0}, 100);
    std::vector<EnemyMovement*> moves;
    for (Foe* f : {&a, &b}) {
        engine::BuildScope scope;
        auto* m = f->enemy->gameObject()->AddComponent<EnemyMovement>();
        m->enemy = f->enemy;
        moves.push_back(m);
    }
    world.Step();
    EXPECT_EQ(gun->graphics->transform()->localScale(), Vector3(0)) << "invisible until shown";
    EXPECT_FLOAT_EQ(gun->Damage(), 2);
    EXPECT_FLOAT_EQ(gun->ShootDuration(), 0.9f);
    gun->trigger->EnterTriggerEvent.Raise(a.collider);
    gun->trigger->EnterTriggerEvent.Raise(b.collider);
    // The coroutine runs up to its first wait inside this call, which is why health can be checked
    // before the world has stepped.
    gun->StartCoroutine(gun->Shoot());
    EXPECT_FLOAT_EQ(a.health->CurrentHealth(), 98) << "the first shot fires at once";
    EXPECT_TRUE(moves[0]->IsKnockedBack());
    gun->trigger->EnterTriggerEvent.Raise(late.collider);
    engine::BoxCollider* second = nullptr;
    {
        engine::BuildScope scope;
        second = twice.enemy->gameObject()->AddComponent<engine::BoxCollider>();
    }
    gun->trigger->EnterTriggerEvent.Raise(twice.collider);
    gun->trigger->EnterTriggerEvent.Raise(second);
    // One second outlasts the 0.9 seconds of shooting, so all three shots are done.
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(a.health->CurrentHealth(), 94) << "three shots";
    EXPECT_FLOAT_EQ(b.health->CurrentHealth(), 94);
    EXPECT_FLOAT_EQ(late.health->CurrentHealth(), 96) << "hit from the next shot on";
    EXPECT_FLOAT_EQ(twice.health->CurrentHealth(), 92) << "two tagged colliders: two hits per shot";
    EXPECT_EQ(moves[1]->ForceStopCount(), 1) << "each push replaces the one before";

    // a leaves the volume before it dies, so neither the next volley nor the target count includes
    // it. The volley takes b from 94 to 92.
    gun->trigger->ExitTriggerEvent.Raise(a.collider);
    a.enemy->DestroyDamageable(nullptr);
    gun->DamageAllInRangeTarget();
    EXPECT_EQ(gun->InRangeTargets().size(), 4u) << "b, late and both of twice's colliders";
    EXPECT_FLOAT_EQ(b.health->CurrentHealth(), 92);
}

TEST_F(ShutgunTest, TheMoveUnfoldsFiresAndFoldsItsGunsWhileHoldingTheFighter) {
    ShutGunAttack* move = MakeFighterWith<ShutGunAttack>();
    Shutgun* left = MakeShotgun();
    Shutgun* right = MakeShotgun();
    move->shutGun = {left, right};
    std::vector<float> activations;
    move->AttackActivatedEvent.Add([&](float v) { activations.push_back(v); });
    Foe e = MakeEnemy({5, 0, 0}, 100);
    world.Step();
    // These two events fill the guns' own target lists; the Enter below is what gives the attacker
    // a target and starts the move. Filling the guns first means the opening shot already has
    // something to hit.
    left->trigger->EnterTriggerEvent.Raise(e.collider);
    right->trigger->EnterTriggerEvent.Raise(e.collider);
    Enter(e);
    ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 10));
    const float start = Now();
    EXPECT_FLOAT_EQ(activations[0], 1.25f);
    EXPECT_TRUE(left->anim->IsPlaying("ShowShutGun"));
    EXPECT_EQ(hero.movement->Stops(), 1);
    EXPECT_EQ(hero.movement->LookDirection(), Vector3(0, 0, -1));
    // The show clip lasts 0.5 seconds, so firing starts at 1.2 * 0.5 = 0.6. This check at 0.55
    // falls just before it and the next, at 0.65, just after the first shot from each gun: 100 - 2
    // * 2 = 96.
    world.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 100) << "waits 1.2 × the show clip before firing";
    world.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 96) << "both guns fire side by side";
    ASSERT_TRUE(world.StepUntil([&] { return hero.movement->Stops() == -1; }, 120));
    EXPECT_NEAR(Now() - start, 0.6f + 0.9f + 0.1f, 2.01f / 60);
    EXPECT_TRUE(right->anim->IsPlaying("HideShutGun"));
    // Two guns with three shots of 2 each take 12 in total.
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 88);
}

// The harpoon sits one unit above the enemy, so aiming straight at it would tilt the hook down.
// The zero y shows that the height difference is dropped before the direction is taken.
TEST_F(HarponTest, TheHookFacesTheEnemysSideAlongTheFloor) {
    for (float side : {1.0f, -1.0f}) {
        Harpon* harpoon = MakeHarpoon({0, 1, 0});
        Foe e = MakeEnemy({side * 6, 0, 0}, 100);
        AddMovement(e);
        world.Step();
        harpoon->StartCoroutine(harpoon->ShootHarpoon(e.enemy));
        const Vector3 forward = harpoon->harpon->forward();
        EXPECT_NEAR(forward.x, side, 1e-5f);
        EXPECT_NEAR(forward.y, 0, 1e-5f);
        // Clears the first harpoon and enemy so that the second side starts from an empty scene.
        world.runtime().DestroyAll();
        world.Step();
    }
}

TEST_F(HarponTest, PullsTheEnemyToAUnitFromTheHarpoonAtItsOwnHeightAndLetsItWalkAgain) {
    AddRegistry();
    Harpon* harpoon = MakeHarpoon({0, 1, 0});
    Foe e = MakeEnemy({10, 0, 0}, 100);
    EnemyMovement* movement = AddMovement(e);
    std::vector<float> hits;
    e.enemy->TakeDamageEvent.Add([&](const DamagePack& p) { hits.push_back(p.Damage); });
    world.Step();
    bool done = false;
    struct Runner {
        static engine::Routine Run(Harpon* h, IDamageable* d, bool* flag) {
            co_await h->ShootHarpoon(d);
            *flag = true;
        }
    };
    harpoon->StartCoroutine(Runner::Run(harpoon, e.enemy, &done));
    EXPECT_EQ(movement->ForceStopCount(), 1) << "held from the launch";
    // At 0.25 seconds the 0.2 second flight is over and the 0.3 second pull is under way, so the
    // hook should be attached to the enemy and the impact already reported.
    world.StepSeconds(0.25f);
    EXPECT_EQ(hits, std::vector<float>{0}) << "the impact plays the hit reaction without damage";
    EXPECT_TRUE(harpoon->harpon->IsChildOf(e.enemy->transform())) << "the hook rides on the enemy";
    ASSERT_TRUE(world.StepUntil([&] { return done; }, 120));
    const Vector3 p = e.enemy->transform()->position();
    // The stopping point is one unit from the harpoon along the line to the enemy. From (0, 1, 0)
    // to (10, 0, 0) that line is √101 long, so x is 10 / √101, about 0.995. The y of that point is
    // not used: the enemy keeps its own height of 0.
    EXPECT_NEAR(p.x, 0.995f, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
    EXPECT_EQ(movement->ForceStopCount(), -1) << "walks again; a later push will not stop it";
    EXPECT_TRUE(harpoon->harpon->IsChildOf(harpoon->transform()));
    EXPECT_EQ(harpoon->harpon->localPosition(), Vector3(0));
}

TEST_F(HarponTest, ATargetDyingInFlightTakesNoHitAndTheHookComesHome) {
    AddRegistry();
    Harpon* harpoon = MakeHarpoon({0, 1, 0});
    Foe e = MakeEnemy({6, 0, 0}, 100);
    AddMovement(e);
    int hits = 0;
    e.enemy->TakeDamageEvent.Add([&](const DamagePack&) { ++hits; });
    world.Step();
    harpoon->StartCoroutine(harpoon->ShootHarpoon(e.enemy));
    // Halfway through the flight of 0.2 seconds, so the death comes before the impact.
    world.StepSeconds(0.1f);
    e.enemy->DestroyDamageable(nullptr);
    EXPECT_EQ(harpoon->harpon->localPosition(), Vector3(0)) << "returned at the death";
    // Steps well past flight and pull to show that the running coroutine neither reports a late
    // hit nor moves the hook again.
    world.StepSeconds(1.0f);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(harpoon->harpon->IsChildOf(harpoon->transform()));
}

TEST_F(HarponTest, TheRopeSagsAndSwingsAboutTheStraightLine) {
    engine::LineRenderer* line = nullptr;
    HarponRope* rope = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Rope");
        line = go->AddComponent<engine::LineRenderer>();
        rope = go->AddComponent<HarponRope>();
        rope->lineRenderer = line;
        rope->mainParent = engine::GameObject::Create("From")->transform();
        rope->harponHook = engine::GameObject::Create("To")->transform();
        rope->harponHook->SetPosition({4, 0, 0});
        rope->bounceSpeed = 30;
        rope->bounceMaxDistance = 0;
    }
    world.Step(2);
    // Ten segments need eleven points; over a rope of 4 units they lie 0.4 apart.
    ASSERT_EQ(line->positionCount(), 11);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, 0.4f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(line->GetPosition(i).y, 0) << "no sag: a straight rope";
    }
    rope->bounceMaxDistance = 1;
    float lowest = 0, highest = 0;
    // Thirty frames at 60 per second turn the sine by 15 radians, more than two full swings, so
    // both signs occur. One frame is 0.5 radians, so some sample falls within 0.25 of each peak
    // and reaches at least 0.5 * cos(0.25), about 0.48, which clears the 0.45 limits below.
    for (int frame = 0; frame < 30; ++frame) { // several swings at 30 rad/s
        world.Step();
        lowest = std::min(lowest, line->GetPosition(5).y);
        highest = std::max(highest, line->GetPosition(5).y);
        // The swing must fade to nothing at both ends, or the rope would come loose from the
        // harpoon or the hook.
        EXPECT_EQ(line->GetPosition(0), Vector3(0));
        EXPECT_NEAR(glm::length(line->GetPosition(10) - Vector3(4, 0, 0)), 0, 1e-5f)
            << "the last point is the hook";
    }
    EXPECT_LT(lowest, -0.45f) << "sags down to half the swing at the middle point";
    EXPECT_GT(highest, 0.45f) << "a negative sine lifts the rope";
}

TEST_F(HarponTest, TheMoveHoldsTheFighterFacingItsTargetUntilThePullIsDone) {
    HarponAttack* move = MakeFighterWith<HarponAttack>();
    Harpon* harpoon = MakeHarpoon({0, 1, 0});
    move->harpon = harpoon;
    Foe e = MakeEnemy({-7, 0, 0}, 100);
    AddMovement(e);
    std::vector<float> activations;
    move->AttackActivatedEvent.Add([&](float v) { activations.push_back(v); });
    world.Step();
    Enter(e);
    ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 10));
    EXPECT_FLOAT_EQ(activations[0], 1);
    EXPECT_EQ(hero.movement->Stops(), 1);
    EXPECT_EQ(hero.movement->LookDirection(), Vector3(-1, 0, 0)) << "faces the hooked enemy";
    Leave(e); // the next turn waits for a new target
    ASSERT_TRUE(world.StepUntil([&] { return hero.movement->Stops() == -1; }, 120));
    // One unit from the harpoon at (0, 1, 0) towards (-7, 0, 0), a line √(49 + 1) long. Leaving
    // the range volume during the move has not cut the pull short.
    EXPECT_NEAR(e.enemy->transform()->position().x, -7 / std::sqrt(50.0f), 1e-3f)
        << "pulled in next to the harpoon";
    EXPECT_EQ(hero.movement->LookDirection(), Vector3(0, 0, -1));
}
