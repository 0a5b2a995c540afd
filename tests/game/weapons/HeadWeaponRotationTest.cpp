/*
 * Checks how the head gun and the launcher model pick an enemy and turn towards it. Targets change
 * through events from the registry and from the enemies, so a death shows in CurrentTarget at
 * once, while the rotation follows over later steps. Enemies need a step to join the registry
 * before a turner can find them.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

#include "engine/core/Mathf.h"
#include "game/weapons/HeadWeaponRotation.h"
#include "game/weapons/RocketLauncherGraphics.h"

using engine::Mathf;
using engine::Vector3;

namespace {

struct HeadWeaponRotationTest : PowerWeaponFixture {
    // One helper serves both turning components, which share the turnSpeed field and CurrentTarget
    // without needing a common base here.
    template <typename T> T* MakeTurner(Vector3 at, float turnSpeed) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Turner");
        go->transform()->SetPosition(at);
        auto* t = go->AddComponent<T>();
        t->turnSpeed = turnSpeed;
        return t;
    }
    static float AngleTo(const engine::Transform* t, engine::Quaternion goal) {
        return Mathf::Angle(t->rotation(), goal);
    }
};

TEST_F(HeadWeaponRotationTest, TurnsSmoothlyToTheNearestEnemyAndToTheNextWhenItDies) {
    AddRegistry();
    // The farther enemy is made first, so choosing the other one proves that distance counts
    // before order.
    Foe far = MakeEnemy({-6, 0, 0});
    Foe near = MakeEnemy({4, 0, 0});
    world.Step();
    HeadWeaponRotation* gun = MakeTurner<HeadWeaponRotation>({0, 0, 0}, 6);
    world.Step();
    EXPECT_EQ(gun->CurrentTarget(), near.enemy);
    const engine::Quaternion facingNear = Mathf::LookRotation(Vector3(1, 0, 0));
    // The turner starts about 90 degrees away from +x, so after one step more than 30 must still
    // be left.
    EXPECT_GT(AngleTo(gun->transform(), facingNear), 30) << "it turns, it does not snap";
    world.StepSeconds(2);
    EXPECT_LT(AngleTo(gun->transform(), facingNear), 1);
    near.enemy->DestroyDamageable(nullptr);
    // Read without a step in between: the new target has to be chosen inside the death event
    // itself.
    EXPECT_EQ(gun->CurrentTarget(), far.enemy);
    world.StepSeconds(2);
    EXPECT_LT(AngleTo(gun->transform(), Mathf::LookRotation(Vector3(-1, 0, 0))), 1);
}

TEST_F(HeadWeaponRotationTest, EqualDistancesKeepTheEarlierEnemyAndWithoutEnemiesBothPartsRestFacingPlusX) {
    AddRegistry();
    Foe first = MakeEnemy({0, 0, 3});
    Foe second = MakeEnemy({0, 0, -3});
    world.Step();
    HeadWeaponRotation* gun = MakeTurner<HeadWeaponRotation>({0, 0, 0}, 6);
    RocketLauncherGraphics* launcher = MakeTurner<RocketLauncherGraphics>({0, 0, 0}, 6);
    world.Step();
    EXPECT_EQ(gun->CurrentTarget(), first.enemy);
    EXPECT_EQ(launcher->CurrentTarget(), first.enemy);
    // Killing the first enemy hands both parts to the second, so that one must die too before the
    // target becomes null.
    first.enemy->DestroyDamageable(nullptr);
    second.enemy->DestroyDamageable(nullptr);
    EXPECT_EQ(gun->CurrentTarget(), nullptr);
    EXPECT_EQ(launcher->CurrentTarget(), nullptr);
    world.StepSeconds(2);
    EXPECT_LT(AngleTo(gun->transform(), Mathf::Euler(0, 90, 0)), 1);
    EXPECT_LT(AngleTo(launcher->transform(), Mathf::Euler(0, 90, 0)), 1);
    // A new enemy is picked up as it joins the registry.
    Foe late = MakeEnemy({-2, 0, 0});
    world.Step();
    EXPECT_EQ(launcher->CurrentTarget(), late.enemy);
}

TEST_F(HeadWeaponRotationTest, ATurnerDestroyedBeforeItsTargetLeavesNoListenerBehind) {
    AddRegistry();
    Foe foe = MakeEnemy({2, 0, 0});
    world.Step();
    auto* gun = MakeTurner<HeadWeaponRotation>({0, 0, 0}, 6);
    world.Step();
    ASSERT_EQ(gun->CurrentTarget(), foe.enemy);
    engine::Destroy(gun->gameObject());
    world.Step();
    // The turner listens to its target's death and to the registry's additions. Both subscriptions
    // must go with it, or the next event would call into a destroyed object.
    EXPECT_FALSE(foe.enemy->DamageableDestroyEvent().HasListeners());
    EXPECT_FALSE(registry->AddDamageableEvent.HasListeners());
    foe.enemy->DestroyDamageable(nullptr); // nothing left to call
}

} // namespace
