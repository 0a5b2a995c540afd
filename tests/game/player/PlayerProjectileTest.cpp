/*
 * Runs player bullets through a simulated world and checks how a shot flies, hits and ends. A test
 * builds a bullet with MakeBullet or takes one from a pool with Fire, aims it with LoadDirection,
 * steps the world and then reads the targets' health. An engine::Ref to the bullet turns false
 * once its object is destroyed, which is how the unpooled tests notice the end of a shot. A pooled
 * bullet survives its shot, so there the end is read from IsWaitingInPool instead.
 */
#include "tests/game/player/FightFixture.h"

#include "game/player/PlayerProjectile.h"

#include <string>

using engine::Vector3;

namespace {
struct PlayerProjectileTest : FightFixture {
    /// A bullet with a small trigger sphere at a position, not launched yet.
    PlayerProjectile* MakeBullet(Vector3 at, const std::string& tag, float speed = 10, float life = 2) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Bullet");
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.1f;
        auto* bullet = go->AddComponent<PlayerProjectile>();
        bullet->attackingType = tag;
        bullet->speed = speed;
        bullet->lifeTime = life;
        return bullet;
    }
    static void AddCollider(Fighter& f) {
        engine::BuildScope scope;
        f.player->gameObject()->AddComponent<engine::BoxCollider>();
    }
    static engine::GameObject* MakeBox(Vector3 at, const std::string& tag) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Box");
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go;
    }
};
} // namespace

// At 60 frames a second a speed of 30 asks for 0.5 a frame, but the direction is only 0.1 long and
// caps the step, so three frames give x = 0.3. The first three frames plus 0.4 s come to about
// 0.45 s, inside the 0.5 s lifetime; another 0.1 s passes it.
TEST_F(PlayerProjectileTest, FliesOnThePlaneNeverPastItsDirectionsLengthPerFrameAndExpires) {
    // speed × frame time = 0.5, longer than the direction: each frame moves only 0.1.
    PlayerProjectile* bullet = MakeBullet({0, 1, 3}, "Enemy", 30, 0.5f);
    engine::Ref<PlayerProjectile> ref(bullet);
    bullet->LoadDirection(Vector3(0.1f, 0, 0), DamagePack(5, nullptr));
    // The bullet was built at z = 3 and no frame has run yet, so it must already be on the plane
    // when LoadDirection returns.
    EXPECT_EQ(bullet->transform()->position(), Vector3(0, 1, 0)) << "starts on the plane z = 0";
    world.Step();
    EXPECT_NEAR(bullet->transform()->position().x, 0.1f, 1e-5f);
    world.Step(2);
    EXPECT_NEAR(bullet->transform()->position().x, 0.3f, 1e-5f);
    world.StepSeconds(0.4f);
    EXPECT_TRUE(ref) << "still flying before its lifetime is up";
    world.StepSeconds(0.1f);
    EXPECT_FALSE(ref) << "gone once its lifetime ran out, having hit nothing";
}

// The far enemy is created before the near one, so creation order cannot explain why the near one
// is hit. On its way from x = 0 the bullet meets the fighter at 1 and the untagged box at 2, and
// neither may stop it. The near enemy then drops from 30 to 23.
TEST_F(PlayerProjectileTest, HitsOnlyTheFirstColliderWithItsTagAndPassesThroughTheRest) {
    AddRegistry();
    Foe far = MakeEnemy({6, 1, 0}, 30);
    Foe near = MakeEnemy({4, 1, 0}, 30);
    MakeBox({2, 1, 0}, "Untagged");
    Fighter f = MakeFighter({1, 1, 0});
    AddCollider(f);
    Vector3 hitPoint(0);
    near.enemy->LastHitPositionEvent.Add([&](Vector3 p) { hitPoint = p; });
    world.Step();
    PlayerProjectile* bullet = MakeBullet({0, 1, 0}, "Enemy");
    engine::Ref<PlayerProjectile> ref(bullet);
    bullet->LoadDirection(Vector3(1, 0, 0), DamagePack(7, f.player));
    // Running out of lifetime would also clear the ref, so this wait alone does not prove a hit;
    // the health checks below do.
    ASSERT_TRUE(world.StepUntil([&] { return !ref; }, 120));
    EXPECT_FLOAT_EQ(near.health->CurrentHealth(), 23);
    EXPECT_FLOAT_EQ(far.health->CurrentHealth(), 30) << "a bullet hits at most once";
    // The point starts at 0, so this check also fails if the event is never raised. The enemy's
    // centre is at x = 4 and the bullet comes from the left, hence a point between 3 and 4.
    EXPECT_GT(hitPoint.x, 3.0f) << "the enemy learns where it was struck";
    EXPECT_LT(hitPoint.x, 4.0f);
    EXPECT_EQ(f.movement->Stops(), 0) << "the fighter in its path is not touched";
}

TEST_F(PlayerProjectileTest, TheDefaultTagMatchesNoneOfTheGamesTags) {
    Foe e = MakeEnemy({2, 0, 0}, 30);
    world.Step();
    PlayerProjectile* bullet = MakeBullet({0, 0, 0}, "Enemy");
    bullet->attackingType = PlayerProjectile().attackingType; // the component's own default
    engine::Ref<PlayerProjectile> ref(bullet);
    bullet->LoadDirection(Vector3(1, 0, 0), DamagePack(5, nullptr));
    // In 0.6 s at speed 10 the bullet covers about 6 units, far beyond the enemy at x = 2, yet it
    // stays well inside its 2 s lifetime, so a live ref means that nothing stopped it.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(ref) << "flew on through the enemy";
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 30);
}

TEST_F(PlayerProjectileTest, ATaggedColliderWithoutDamageableStillStopsTheBullet) {
    MakeBox({2, 0, 0}, "Enemy");
    world.Step();
    PlayerProjectile* bullet = MakeBullet({0, 0, 0}, "Enemy");
    engine::Ref<PlayerProjectile> ref(bullet);
    bullet->LoadDirection(Vector3(1, 0, 0), DamagePack(5, nullptr));
    // The limit of 30 frames is 0.5 s, a quarter of the bullet's lifetime, so only the box can
    // have ended the flight.
    ASSERT_TRUE(world.StepUntil([&] { return !ref; }, 30));
    world.Step();
}

TEST_F(PlayerProjectileTest, ABulletForTheFighterHurtsItAndKnocksItBackAlongTheFlight) {
    AddRegistry();
    Fighter f = MakeFighter({3, 0, 0});
    AddCollider(f);
    float taken = 0;
    // Damage is summed rather than stored, so a second hit would show up as 10 instead of 5.
    f.player->TakeDamageEvent.Add([&](const DamagePack& p) { taken += p.Damage; });
    world.Step();
    PlayerProjectile* bullet = MakeBullet({0, 0.5f, 0}, "Player");
    bullet->LoadDirection(Vector3(1, 0, 0), DamagePack(5, nullptr));
    ASSERT_TRUE(world.StepUntil([&] { return taken > 0; }, 60));
    EXPECT_FLOAT_EQ(taken, 5);
    EXPECT_EQ(f.movement->Stops(), 1) << "held by the knock-back";
    // Read on the frame of the hit, while Stops is 1, so the difference measured after Stops
    // reaches -1 is the push alone, about 0.5.
    const float before = f.player->transform()->position().x;
    ASSERT_TRUE(world.StepUntil([&] { return f.movement->Stops() == -1; }, 60));
    EXPECT_NEAR(f.player->transform()->position().x - before, 0.5f, 0.05f) << "pushed along +x";
}

namespace {
// Speed is not set here, unlike in MakeBullet, so these bullets fly at the component's own
// default.
const engine::Prefab<PlayerProjectile> kPooledBullet("PooledBullet", [] {
    auto* go = engine::GameObject::Create("PooledBullet");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.1f;
    auto* bullet = go->AddComponent<PlayerProjectile>();
    bullet->attackingType = "Enemy";
    bullet->lifeTime = 1;
    bullet->initialPoolSize = 1; // one copy, so a second shot must reuse the first
    return bullet;
});
} // namespace

// Three shots share one copy. The first two take the foe from 30 to 25 and then to 20, and the
// third flies away from it and must leave it at 20.
TEST_F(PlayerProjectileTest, AFiredBulletGoesBackToItsPoolAndFliesAFreshShotWhenFiredAgain) {
    AddRegistry();
    Foe foe = MakeEnemy({3, 1, 0}, 30);
    world.Step();
    PlayerProjectile* first =
        PlayerProjectile::Fire(kPooledBullet, {0, 1, 0}, engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    engine::Ref<PlayerProjectile> ref(first);
    first->LoadDirection(Vector3(1, 0, 0), DamagePack(5, nullptr));
    // Reading through the raw pointer after the hit works because a pooled bullet is put away and
    // not destroyed.
    ASSERT_TRUE(world.StepUntil([&] { return first->IsWaitingInPool(); }, 120));
    EXPECT_TRUE(ref) << "kept for the next shot, not destroyed";
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 25);
    world.Step();

    // The same copy comes back at the muzzle, not where it hit, and hits again.
    PlayerProjectile* second =
        PlayerProjectile::Fire(kPooledBullet, {0, 1, 0}, engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_EQ(second->transform()->position(), Vector3(0, 1, 0));
    second->LoadDirection(Vector3(1, 0, 0), DamagePack(5, nullptr));
    // The first shot ended in a hit and a bullet hits at most once, so this flag has to be cleared
    // before the reused copy can strike again.
    EXPECT_FALSE(second->HasHit());
    ASSERT_TRUE(world.StepUntil([&] { return second->IsWaitingInPool(); }, 120));
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 20);

    // A shot that meets nothing returns when its lifetime is up.
    PlayerProjectile* miss = PlayerProjectile::Fire(kPooledBullet, {0, 1, 0}, engine::Quaternion(1, 0, 0, 0));
    miss->LoadDirection(Vector3(-1, 0, 0), DamagePack(5, nullptr));
    // Checked on both sides of the 1 s lifetime: still out at 0.9 s, back in the pool at 1.1 s.
    world.StepSeconds(0.9f);
    EXPECT_FALSE(miss->IsWaitingInPool());
    world.StepSeconds(0.2f);
    EXPECT_TRUE(miss->IsWaitingInPool());
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 20);
}
