/*
 * Checks where a hit's spark burst appears, which way it sprays with and without an attacker, and
 * that a finished burst is taken up again for the next hit. A hero and a foe stand on the x axis;
 * the foe is hit twice and the same burst object is read after both hits. The pool is reached
 * through static calls, so the test resets it at both ends.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/core/Prefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/HitSparks.h"
#include "game/framework/ParticlePool.h"
#include "game/framework/Pool.h"

using engine::Vector3;

namespace {
// The 0.2 s duration is shorter than the 0.3 s the test waits, so the copy is back before the
// second hit. With playOnAwake off, a playing system shows that the hit started it.
const engine::Prefab<ParticlePool> kSpark("TestHitSpark", [] {
    auto* ps = engine::GameObject::Create("Spark")->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    auto* pooled = ps->gameObject()->AddComponent<ParticlePool>();
    pooled->Particle = ps;
    pooled->ParticleDuration = 0.2f;
    return pooled;
});
using HitSparksTest = FightFixture;
} // namespace

TEST_F(HitSparksTest, AHitSpraysPooledSparksInFrontOfTheBodyAwayFromTheAttacker) {
    Pool::InitPool();
    AddRegistry();
    Player* hero = MakeBarePlayer({0, 0, 0});
    Foe e = MakeEnemy({4, 0, 0}, 100);
    auto* sparks = e.enemy->gameObject()->AddComponent<HitSparks>();
    sparks->enemy = e.enemy;
    sparks->spark = &kSpark;
    world.Step();

    e.enemy->TakeDamage(DamagePack(5, hero));
    auto bursts = engine::FindObjectsOfType<ParticlePool>();
    ASSERT_EQ(bursts.size(), 1u);
    ParticlePool* burst = bursts[0];
    EXPECT_TRUE(burst->Particle->isPlaying());
    const Vector3 at = burst->transform()->position();
    // The foe is at x = 4 and the hero at 0, so the burst sits 0.35 nearer the hero, at 3.65.
    EXPECT_NEAR(at.x, 4 - 0.35f, 1e-4f) << "on the attacker's side of the body";
    EXPECT_NEAR(at.y, 1.3f, 1e-4f);
    EXPECT_NEAR(burst->transform()->forward().x, 1, 1e-4f) << "sprayed away from the attacker";

    world.StepSeconds(0.3f); // back in its pool
    // Counted after the first burst has gone back, so an equal count later means the second hit
    // made no copy.
    const long long made = Pool::CreatedCopies();
    e.enemy->TakeDamage(DamagePack(5, nullptr)); // no attacker: towards the camera
    EXPECT_EQ(Pool::CreatedCopies(), made) << "the next hit reuses the copy";
    EXPECT_NEAR(burst->transform()->forward().z, -1, 1e-4f);
    EXPECT_NEAR(burst->transform()->position().z, -0.35f, 1e-4f) << "in front of the body";
    Pool::InitPool();
}
