/*
 * Tests the guns a fighter carries: the head gun and its timed manager, the body gun, and the
 * follower that holds a weapon beside the body. A shot either damages a target at point-blank
 * range directly or creates a bullet, so the tests read enemy health and count live bullets to
 * tell the two apart. Targets reach the fighter's attacker when a test raises the range trigger's
 * enter event by hand. MakeFighter has to run before MakeGun, which parents the gun to the hero.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

#include "engine/core/Mathf.h"
#include "game/player/PlayerProjectile.h"
#include "game/weapons/BodyWeapon.h"
#include "game/weapons/BodyWeaponMovement.h"
#include "game/weapons/CollectAndActivateItem.h"
#include "game/weapons/HeadWeapon.h"
#include "game/weapons/HeadWepaonManager.h"

using engine::Vector3;
using powertest::Alive;

namespace {

const engine::Prefab<PlayerProjectile>& BulletTemplate() {
    // A function-local static is built on first use and then kept, so the address each gun stores
    // stays valid through all the tests.
    static const engine::Prefab<PlayerProjectile> prefab("TestBullet", [] {
        auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<PlayerProjectile>();
        bullet->attackingType = "Enemy";
        bullet->speed = 20;
        bullet->lifeTime = 1;
        return bullet;
    });
    return prefab;
}

struct HeadWeaponTest : PowerWeaponFixture {
    PlayerAttacker* attacker = nullptr;
    SimpleTrigger* range = nullptr;
    Player* hero = nullptr;

    // The range trigger is a bare SimpleTrigger on a child object; enemies enter it only when a
    // test raises its event, not by walking into a volume.
    void MakeFighter(Vector3 at = {0, 0, 0}) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Fighter");
        go->tag = "Player";
        go->transform()->SetPosition(at);
        hero = go->AddComponent<Player>();
        attacker = go->AddComponent<PlayerAttacker>();
        attacker->loadUI = false;
        range = engine::GameObject::Create("Range", go->transform())->AddComponent<SimpleTrigger>();
        attacker->rangeTrigger = range;
    }
    template <typename G> G* MakeGun(Vector3 at, float rate = 0.5f) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Gun", hero->transform());
        // The position is in world space although the gun is already a child of the hero.
        go->transform()->SetPosition(at);
        auto* gun = go->AddComponent<G>();
        gun->projectilePrefab = &BulletTemplate();
        gun->shootPoint = go->transform();
        gun->fireRate = rate;
        gun->damage = 5;
        return gun;
    }
    std::vector<PlayerProjectile*> Bullets() { return engine::FindObjectsOfType<PlayerProjectile>(); }
};

TEST_F(HeadWeaponTest, ATargetAt15IsHitDirectlyAndAFartherOneGetsABulletAimedTwoUnitsAboveIt) {
    AddRegistry();
    MakeFighter();
    Foe close = MakeEnemy({1.5f, 1, 0}, 100);
    HeadWeapon* gun = MakeGun<HeadWeapon>({0, 1, 0});
    world.Step();
    range->EnterTriggerEvent.Raise(close.collider);
    gun->LaunchProjectile();
    EXPECT_FLOAT_EQ(close.health->CurrentHealth(), 95);
    EXPECT_TRUE(Bullets().empty());

    // The close enemy has to die first, otherwise it would remain a candidate and the next shot
    // could go to it.
    close.enemy->DestroyDamageable(nullptr);
    Foe far = MakeEnemy({6, 1, 0}, 100); // straight ahead at the gun's height
    world.Step();
    range->EnterTriggerEvent.Raise(far.collider);
    gun->LaunchProjectile();
    ASSERT_EQ(Bullets().size(), 1u);
    const Vector3 dir = Bullets()[0]->Direction();
    // The aim runs from (0, 1, 0) to (6, 3, 0), two above the enemy, which gives the offset (6, 2,
    // 0) with length sqrt(40), about 6.32. The expected direction is then about (0.949, 0.316, 0).
    const float len = std::sqrt(36.0f + 4.0f);
    EXPECT_NEAR(dir.x, 6 / len, 1e-5f);
    EXPECT_NEAR(dir.y, 2 / len, 1e-5f) << "slightly upwards";
    EXPECT_FLOAT_EQ(dir.z, 0);
}

TEST_F(HeadWeaponTest, WithoutATargetTheBulletLeavesAlongTheGunsForward) {
    AddRegistry();
    MakeFighter();
    HeadWeapon* gun = MakeGun<HeadWeapon>({0, 1, 0});
    // A yaw of -90 degrees turns forward from +z to -x, a direction that an ignored rotation could
    // not produce by chance.
    gun->transform()->SetRotation(engine::Mathf::Euler(0, -90, 0));
    world.Step();
    gun->LaunchProjectile();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_NEAR(glm::distance(Bullets()[0]->Direction(), Vector3(-1, 0, 0)), 0, 1e-5f);
}

TEST_F(HeadWeaponTest, TheManagerShowsTheGunFiringAtOnceAndEveryFireRateForItsDurationThenHidesIt) {
    AddRegistry();
    AddTally();
    MakeFighter();
    HeadWeapon* gun = MakeGun<HeadWeapon>({0, 1, 0}, 0.5f);
    // The gun starts hidden because showing it is the manager's work, and the test must see that
    // change.
    gun->gameObject()->SetActive(false);
    HeadWepaonManager* manager = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("PistolManager");
        go->tag = "PistolManager";
        manager = go->AddComponent<HeadWepaonManager>();
        manager->duration = 2;
        manager->headWeapon = gun;
    }
    world.Step();
    // The pistol pickup reaches the manager by its tag.
    {
        engine::BuildScope scope;
        engine::GameObject::Create("Pickup")->AddComponent<PistolActivator>()->Activate();
    }
    EXPECT_TRUE(gun->gameObject()->activeSelf());
    EXPECT_EQ(gun->ShotsFired(), 1) << "a shot at once";
    // The tally counts one use per activation, not one per shot.
    EXPECT_EQ(tally->Uses(PowerWeaponKind::HeadGun), 1);
    world.StepSeconds(1.02f);
    EXPECT_EQ(gun->ShotsFired(), 3) << "then one every 0.5 s";
    // Now 2.07 s after activation, just past the duration of 2. The shots fall at about 0, 0.5, 1,
    // 1.5 and 2 s, so the last one still comes before the gun is hidden.
    world.StepSeconds(1.05f);
    EXPECT_FALSE(gun->gameObject()->activeSelf());
    const int shots = gun->ShotsFired();
    EXPECT_EQ(shots, 5);
    world.StepSeconds(1);
    EXPECT_EQ(gun->ShotsFired(), shots) << "hidden guns do not fire";
}

TEST_F(HeadWeaponTest, AnActivationWithoutAFighterShowsNothing) {
    AddRegistry();
    MakeFighter();
    HeadWeapon* gun = MakeGun<HeadWeapon>({0, 1, 0});
    gun->gameObject()->SetActive(false);
    engine::BuildScope scope;
    auto* manager = engine::GameObject::Create("PistolManager")->AddComponent<HeadWepaonManager>();
    manager->headWeapon = gun;
    // The hero object still exists here; being marked dead is enough for the manager to refuse.
    hero->SetIsDead(true);
    manager->ActivateWeapon();
    EXPECT_FALSE(gun->gameObject()->activeSelf());
}

struct BodyWeaponTest : HeadWeaponTest {};

TEST_F(BodyWeaponTest, FiresAlongTheFightersFacingBetweenStartAndStopAndHitsPointBlankTargetsDirectly) {
    AddRegistry();
    AddTally();
    MakeFighter();
    BodyWeapon* gun = MakeGun<BodyWeapon>({0, 1, 0}, 0.25f);
    // The gun is deliberately tilted up and sideways. The bullet must keep only the sign of x and
    // drop the y and z parts.
    gun->transform()->SetRotation(engine::Mathf::LookRotation(Vector3(-1, 0.3f, 0.4f)));
    world.Step();
    gun->StartShooting();
    EXPECT_TRUE(gun->IsShooting());
    EXPECT_EQ(tally->Uses(PowerWeaponKind::BodyGun), 1);
    ASSERT_EQ(Bullets().size(), 1u);
    const Vector3 dir = Bullets()[0]->Direction();
    EXPECT_LT(dir.x, 0);
    EXPECT_FLOAT_EQ(dir.y, 0);
    EXPECT_FLOAT_EQ(dir.z, 0);
    // Shots at 0, 0.25 and 0.5 s make three.
    world.StepSeconds(0.51f);
    EXPECT_EQ(gun->ShotsFired(), 3);
    gun->StopShooting();
    EXPECT_FALSE(gun->IsShooting());
    world.StepSeconds(1);
    EXPECT_EQ(gun->ShotsFired(), 3);

    Foe close = MakeEnemy({-1, 1, 0}, 100);
    world.Step();
    range->EnterTriggerEvent.Raise(close.collider);
    // Bullets from the earlier burst may still be alive, so the count is compared with its value
    // just before the shot instead of with zero.
    const size_t bullets = Bullets().size();
    gun->LaunchProjectile();
    EXPECT_FLOAT_EQ(close.health->CurrentHealth(), 95);
    EXPECT_EQ(Bullets().size(), bullets);
}

struct BodyWeaponMovementTest : HeadWeaponTest {};

TEST_F(BodyWeaponMovementTest, KeepsItsOffsetFromTheBodyPointUntilTheFighterDies) {
    AddRegistry();
    MakeFighter({1, 0, 0});
    BodyWeaponMovement* follower = nullptr;
    {
        engine::BuildScope scope;
        follower = engine::GameObject::Create("Holster")->AddComponent<BodyWeaponMovement>();
        follower->followPoint = hero->transform();
        follower->offset = {0.3f, 1, 0};
    }
    world.Step();
    EXPECT_EQ(follower->transform()->position(), Vector3(1.3f, 1, 0));
    // The move and the death happen between two steps. A follower that still tracked the body
    // would end at (2.3, 1, 0) instead of staying at (1.3, 1, 0).
    hero->transform()->SetPosition({2, 0, 0});
    hero->DestroyDamageable(nullptr);
    world.Step(2);
    EXPECT_EQ(follower->transform()->position(), Vector3(1.3f, 1, 0));
}

} // namespace
