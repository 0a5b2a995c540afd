/*
 * Follows an enemy from its first health value to its removal: damage, the hit reaction, the order
 * in which a death is announced, and the pooled particles it leaves. Dress adds the flash and
 * death components to a plain enemy and has to run before the first step, when they subscribe to
 * its events. A fatal hit takes the enemy out of the registry, then calls its death listeners, and
 * the object itself goes shortly afterwards. The particle copies outlive it and are used again for
 * the next death.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/core/Mathf.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyDeath.h"
#include "game/framework/ParticlePool.h"
#include "game/framework/Pool.h"

#include <string>
#include <vector>

using engine::Vector3;

namespace {
ParticlePool* PooledOneShot(const char* name) {
    auto* ps = engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
    // A looping system would not finish by itself, and its copy would not get back to the pool.
    ps->loop = false;
    auto* pooled = ps->gameObject()->AddComponent<ParticlePool>();
    pooled->Particle = ps;
    return pooled;
}
const engine::Prefab<ParticlePool> kBurst("TestBurst", [] { return PooledOneShot("Burst"); });
const engine::Prefab<ParticlePool> kSmoke("TestSmoke", [] { return PooledOneShot("Smoke"); });

struct EnemyTest : FightFixture {
    /// Gives an enemy the flash and the death effects its template carries.
    void Dress(Foe& e, EnemyDeath** death = nullptr, FresnelEffectManager** flash = nullptr) {
        engine::BuildScope scope;
        auto* go = e.enemy->gameObject();
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        auto* fresnel = go->AddComponent<FresnelEffectManager>();
        fresnel->skinnedMeshRenderer = renderer;
        fresnel->material = std::make_shared<engine::Material>();
        fresnel->duration = 0.2f;
        fresnel->progressLerp = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Runs from opaque white to fully transparent red. Green falls from 1 to 0 on the way, so
        // the tests use it to tell how far the flash has come.
        fresnel->color = engine::Gradient({{engine::Color(1, 1, 1, 1), 0}, {engine::Color(1, 0, 0, 1), 1}},
                                          {{1, 0}, {0, 1}});
        e.health->fresnelEffect = fresnel;
        auto* d = go->AddComponent<EnemyDeath>();
        d->enemy = e.enemy;
        d->body = body;
        d->deathExplosion = &kBurst;
        d->deathParticle = {&kSmoke};
        // Does not hold back the enemy's own removal: with 1 set here, the object is already gone
        // 0.12 s after the death.
        d->deathDelay = 1;
        if (death) *death = d;
        if (flash) *flash = fresnel;
    }
};
} // namespace

TEST_F(EnemyTest, AFatalHitLeavesTheRegistryFirstThenTellsListenersInTheOrderTheySubscribed) {
    AddRegistry();
    Player* hero = MakeBarePlayer();
    std::vector<std::string> order;
    // Logged into the same list as the death listeners, so that one comparison covers the order
    // across both events.
    registry->RemoveDamageableEvent.Add([&](IDamageable*) { order.push_back("registry removal"); });
    Foe e = MakeEnemy({3, 0, 0}, 20);
    // A floor spawner subscribes right after creating the enemy, before the enemy's first frame.
    e.enemy->DamageableDestroyEvent().Add([&](IDamageable* dead, IDamageable* killer) {
        order.push_back("spawner");
        EXPECT_EQ(dead, e.enemy);
        EXPECT_EQ(killer, hero);
        // The state has to be final before listeners run, so that one which asks the enemy already
        // sees it dead.
        EXPECT_FALSE(e.enemy->IsAlive);
        EXPECT_TRUE(e.enemy->IsDead());
    });
    EnemyDeath* death = nullptr;
    Dress(e, &death);
    world.Step(); // components subscribe on their first frame
    e.enemy->DamageableDestroyEvent().Add(
        [&](IDamageable*, IDamageable*) { order.push_back("late listener"); });

    e.enemy->TakeDamage(DamagePack(15, hero));
    EXPECT_TRUE(e.enemy->IsAlive);
    // 20 - 15 leaves 5, so this hit brings the health to exactly 0, which has to count as dead.
    e.enemy->TakeDamage(DamagePack(5, hero)); // exactly the remaining health
    EXPECT_EQ(order, (std::vector<std::string>{"registry removal", "spawner", "late listener"}));
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 0);

    e.enemy->DestroyDamageable(hero); // a kill volume after the fatal hit: ignored
    e.enemy->TakeDamage(DamagePack(5, hero));
    // Still three entries: neither another kill nor more damage announces the death a second time.
    EXPECT_EQ(order.size(), 3u);
    (void)death;
}

TEST_F(EnemyTest, HealthIsClampedAndZeroDamageStillPlaysTheReaction) {
    AddRegistry();
    Foe e = MakeEnemy({3, 0, 0}, 40);
    FresnelEffectManager* flash = nullptr;
    Dress(e, nullptr, &flash);
    std::vector<float> reported;
    // Subscribed before the first step so that the report sent at the start is caught too.
    e.health->HealthChangedEvent.Add([&](float value, float max) {
        reported.push_back(value);
        EXPECT_FLOAT_EQ(max, 40);
    });
    world.Step();
    EXPECT_EQ(reported, std::vector<float>{40}) << "starts with the loaded health, not the template's";

    // A hit of 0 leaves the health at 40 but still sets the trigger and starts the flash, so the
    // reaction does not depend on health being lost.
    e.enemy->TakeDamage(DamagePack(0, nullptr));
    EXPECT_TRUE(e.anim->IsTriggerSet("TakeDamage"));
    const float range = e.anim->GetFloat("TakeDamageRange");
    EXPECT_GE(range, 0);
    EXPECT_LE(range, 1);
    EXPECT_TRUE(flash->IsFlashing());
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 40);

    // Values above the maximum are cut to 40, and the hit of 1000 below reports 0 instead of a
    // negative health.
    e.health->SetCurrentHealth(500);
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 40);
    e.enemy->TakeDamage(DamagePack(1000, nullptr));
    EXPECT_EQ(reported.back(), 0);
    EXPECT_TRUE(e.enemy->IsDead());
}

TEST_F(EnemyTest, QuickHitsRestartOneFlashAndTheOverlayIsAddedOnce) {
    AddRegistry();
    Foe e = MakeEnemy({3, 0, 0}, 100);
    FresnelEffectManager* flash = nullptr;
    Dress(e, nullptr, &flash);
    auto* renderer = e.enemy->gameObject()->GetComponent<engine::MeshRenderer>();
    world.Step();
    // Counted after the first frame and before any hit, because the overlay slot is added by the
    // first flash.
    const size_t slots = renderer->materials.size();
    e.enemy->TakeDamage(DamagePack(1, nullptr));
    ASSERT_EQ(renderer->materials.size(), slots + 1);
    EXPECT_EQ(renderer->materials.back().get(), flash->FlashMaterial());
    world.StepSeconds(0.1f);
    // Half of the 0.2 s flash has passed, so green is near 0.5; a restart lifts it back towards 1.
    const float midway = flash->FlashMaterial()->color.g;
    e.enemy->TakeDamage(DamagePack(1, nullptr));
    EXPECT_EQ(renderer->materials.size(), slots + 1);
    EXPECT_GT(flash->FlashMaterial()->color.g, midway) << "the second hit starts the flash over";
    // The first flash is stopped when the second starts. Two routines would both write the same
    // colour.
    EXPECT_EQ(flash->RunningRoutineCount(), 1);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_EQ(flash->FlashMaterial()->color, engine::Color(1, 0, 0, 0)) << "rests on the gradient's end";
}

TEST_F(EnemyTest, DataArrivingAfterTheFirstFrameResetsTheHealth) {
    AddRegistry();
    Foe e = MakeEnemy({3, 0, 0}, 0, 0, false);
    // The frame passes before any data is loaded, unlike in the health test above, where the
    // loaded value is already there at the start.
    world.Step();
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 999) << "the template's value until data arrives";
    e.enemy->LoadData(60, 7);
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 60);
    EXPECT_FLOAT_EQ(e.health->baseHealth, 60);
    e.enemy->LoadData(80, 7); // listened to once only
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 60);
}

TEST_F(EnemyTest, DeathBurstsParticlesFacingAwayFromTheKillerAndRemovesTheEnemy) {
    AddRegistry();
    Player* hero = MakeBarePlayer({0, 0, 0});
    Foe e = MakeEnemy({4, 0, 0}, 10);
    Dress(e);
    world.Step();
    auto* body = e.enemy->gameObject()->GetComponent<engine::Rigidbody>();
    engine::Ref<engine::GameObject> enemyObject = e.enemy->gameObject();
    e.enemy->TakeDamage(DamagePack(10, hero));
    // The body is taken out of the physics at once, so it is not pushed around in the short time
    // before it is removed.
    EXPECT_TRUE(body->isKinematic);
    auto systems = engine::FindObjectsOfType<engine::ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    // Index 0 is taken as the burst and 1 as the smoke, so this relies on the order in which the
    // two systems are found.
    engine::Ref<engine::GameObject> burst = systems[0]->gameObject();
    engine::Ref<engine::GameObject> smoke = systems[1]->gameObject();
    EXPECT_EQ(burst->transform()->position(), Vector3(4, 0, 0));
    // The smoke starts 2 units above the enemy's position, the burst right at it.
    EXPECT_EQ(smoke->transform()->position(), Vector3(4, 2, 0));
    const Vector3 facing = smoke->transform()->forward();
    EXPECT_NEAR(facing.x, 1, 1e-4f) << "the kill came from the left";

    world.StepSeconds(0.12f);
    EXPECT_EQ(enemyObject.get(), nullptr) << "the enemy goes 0.1 s after its death";
    ASSERT_NE(burst.get(), nullptr);
    EXPECT_FALSE(burst->GetComponent<ParticlePool>()->IsWaitingInPool());
    world.StepSeconds(1.0f);
    ASSERT_NE(burst.get(), nullptr) << "the effects go back to their pools, not away";
    EXPECT_TRUE(burst->GetComponent<ParticlePool>()->IsWaitingInPool());
    EXPECT_TRUE(smoke->GetComponent<ParticlePool>()->IsWaitingInPool());

    // The next death reuses the same copies.
    const long long made = Pool::CreatedCopies();
    Foe next = MakeEnemy({-3, 0, 0}, 10);
    Dress(next);
    world.Step();
    next.enemy->TakeDamage(DamagePack(10, hero));
    EXPECT_EQ(Pool::CreatedCopies(), made);
    // The Ref still points to the copy from the first death, so finding it at the new place shows
    // that this very object was reused.
    EXPECT_EQ(burst->transform()->position(), Vector3(-3, 0, 0));
    EXPECT_NEAR(smoke->transform()->forward().x, -1, 1e-4f) << "now the kill came from the right";
}

TEST_F(EnemyTest, DeathWithoutKillerOrParticlesStillRemovesTheEnemy) {
    AddRegistry();
    Foe e = MakeEnemy({4, 0, 0}, 10);
    EnemyDeath* death = nullptr;
    Dress(e, &death);
    // Leaves only the burst. The empty list has to be logged and must not stop the rest of the
    // death.
    death->deathParticle.clear();
    world.Step();
    engine::Ref<engine::GameObject> enemyObject = e.enemy->gameObject();
    // Opened before the fatal hit, because the message is written while TakeDamage runs.
    engine::Debug::Capture log;
    e.enemy->TakeDamage(DamagePack(10, nullptr));
    EXPECT_TRUE(log.Contains("deathParticle is empty"));
    world.StepSeconds(0.2f);
    EXPECT_EQ(enemyObject.get(), nullptr);
}
