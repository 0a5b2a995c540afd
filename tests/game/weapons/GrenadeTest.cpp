/*
 * Exercises a thrown grenade in a hand-stepped world: its arc to the target, the reach of its
 * blast, and the full run from launch to pooled effect. The fixture's helpers build grenades,
 * enemies, loose bodies and a camera shake, and put enemies and bodies on layers of their own so
 * that the masks decide what a blast finds. One test calls the blast directly, which leaves flight
 * and delay out of the reach check.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/ScreenShacker.h"
#include "game/framework/ParticlePool.h"
#include "game/weapons/Grenade.h"

using engine::Vector3;

namespace {
// The two layers must differ: the grenade searches enemies and loose bodies through separate
// masks, 1 << 9 and 1 << 10.
constexpr int kFoeLayer = 9;
constexpr int kLooseLayer = 10;

// Grenades keep a pointer to this template, so it lives at namespace scope and outlasts them.
const engine::Prefab<ParticlePool> kBoom("TestBoom", [] {
    auto* go = engine::GameObject::Create("TestBoom");
    auto* pooled = go->AddComponent<ParticlePool>();
    pooled->Particle = go->AddComponent<engine::ParticleSystem>();
    pooled->ParticleDuration = 4.0f;
    return pooled;
});

struct GrenadeTest : FightFixture {
    Grenade* MakeGrenade(Vector3 at) {
        engine::BuildScope scope;
        auto* grenade = engine::GameObject::Create("Grenade")->AddComponent<Grenade>();
        grenade->transform()->SetPosition(at);
        grenade->explodeDelay = 0.3f;
        grenade->dropHight = 2;
        grenade->explodeParticles = &kBoom;
        grenade->layerMask = engine::LayerMask(1u << kFoeLayer);
        grenade->bodyPartlayerMask = engine::LayerMask(1u << kLooseLayer);
        return grenade;
    }
    // The layer is set after MakeEnemy, because a foe left on its default layer is not found by
    // the grenade's mask.
    Foe MakeFoe(Vector3 at, float health = 30) {
        Foe f = MakeEnemy(at, health);
        f.enemy->gameObject()->layer = kFoeLayer;
        return f;
    }
    // The tag is the same whatever layer is passed, so two bodies made here can differ in layer
    // alone. Gravity is off, which leaves a blast as the source of any velocity a test reads.
    static engine::Rigidbody* MakeLoose(Vector3 at, int layer) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Loose");
        go->layer = layer;
        go->tag = "BodyPart";
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = Vector3(0.3f);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        return body;
    }
    static engine::CameraNoise* MakeShake() {
        engine::BuildScope scope;
        auto* cam = engine::GameObject::Create("Camera");
        auto* camera = cam->AddComponent<engine::Camera>();
        auto* noise = cam->AddComponent<engine::CameraNoise>();
        auto* shacker = engine::GameObject::Create("Shake")->AddComponent<ScreenShacker>();
        shacker->cCamera = camera;
        // The curve falls from 1 at time 0 to 0 at time 1, so the shake is strongest just after
        // the blast.
        shacker->shakeCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        return noise;
    }
};
} // namespace

TEST_F(GrenadeTest, FliesAnArcToItsTargetInFixedTimeGrowingToFullSize) {
    // The arc height is checked as a range, not one value, so several throws are sampled. With
    // dropHight 2 the control point lies 1.4 to 3 above the midpoint of the throw.
    for (int throwNo = 0; throwNo < 5; ++throwNo) {
        Grenade* grenade = MakeGrenade({0, 1, 0});
        grenade->LaunchGrenade({4, 1, 0}, 10);
        const Vector3 control = grenade->ArcControlPoint();
        EXPECT_EQ(control.x, 2);
        EXPECT_GE(control.y - 1, 1.4f) << "0.7 × dropHight above the midpoint at least";
        EXPECT_LE(control.y - 1, 3.0f) << "1.5 × dropHight at most";
        EXPECT_LT(grenade->transform()->localScale().x, 0.1f) << "starts from nothing";
        world.StepSeconds(0.2f);
        EXPECT_GT(grenade->transform()->position().y, 1.3f) << "in the air";
        // 0.47 s in total, just past the 0.45 s flight but well inside the 0.3 s delay that
        // follows it.
        world.StepSeconds(0.27f);
        EXPECT_NEAR(glm::length(grenade->transform()->position() - Vector3(4, 1, 0)), 0, 1e-5f);
        EXPECT_FLOAT_EQ(grenade->transform()->localScale().x, 1);
        EXPECT_FALSE(grenade->HasExploded()) << "rests for its delay";
        engine::Destroy(grenade->gameObject());
        world.Step();
    }
}

TEST_F(GrenadeTest, TheSweepReachesThreeUpWithRadiusThreeAndCatchesWhatOverlapsItsStart) {
    AddRegistry();
    Foe above = MakeFoe({0, 4.0f, 0});  // nearest point 3.5 straight above
    Foe beside = MakeFoe({4.0f, 0, 0}); // nearest point 3.5 to the side
    Foe under = MakeFoe({0, 0, 0});     // overlapping the start
    Foe other = MakeEnemy({1, 0, 0});   // on a layer the grenade does not search
    world.Step();
    // A sphere of radius 3 moved 3 upwards reaches 6 above the start but still only 3 sideways.
    // That is why the same gap of 3.5 is hit above and missed beside.
    Grenade::Blast({0, 0, 0}, 8, engine::LayerMask(1u << kFoeLayer), engine::LayerMask());
    EXPECT_FLOAT_EQ(above.health->CurrentHealth(), 22);
    EXPECT_FLOAT_EQ(under.health->CurrentHealth(), 22) << "two enemies in range each take the full damage";
    EXPECT_FLOAT_EQ(beside.health->CurrentHealth(), 30);
    EXPECT_FLOAT_EQ(other.health->CurrentHealth(), 30);
}

TEST_F(GrenadeTest, ExplodesAfterItsDelayShakingHurtingPushingAndCleaningUp) {
    AddRegistry();
    engine::CameraNoise* noise = MakeShake();
    Foe foe = MakeFoe({3, 1, 0}, 30);
    engine::Rigidbody* loose = MakeLoose({2, 1, 0}, kLooseLayer);
    // Its near face is 2.85 from the blast at x = 1, within the radius of 3, so only its layer
    // spares it.
    engine::Rigidbody* solid = MakeLoose({-2, 1, 0}, 0);
    Grenade* grenade = MakeGrenade({0, 1, 0});
    // The grenade destroys itself when it explodes; the Ref turns false then, where a raw pointer
    // could not be tested.
    engine::Ref<Grenade> ref(grenade);
    world.Step();
    grenade->LaunchGrenade({1, 1, 0}, 12);
    // Flight of 0.45 s plus 0.25 s of the 0.3 s delay, so the blast is about 0.05 s away.
    world.StepSeconds(0.45f + 0.25f);
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 30) << "still resting";
    ASSERT_TRUE(world.StepUntil([&] { return !ref; }, 20));
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 18);
    EXPECT_GT(noise->amplitudeGain, 0.2f) << "the shake runs";
    EXPECT_NEAR(loose->velocity().x, 20, 0.5f) << "flung away from the blast";
    EXPECT_EQ(solid->velocity(), Vector3(0)) << "not on a loose-body layer";
    auto* boom = engine::FindObjectOfType<ParticlePool>();
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->transform()->position(), Vector3(1, 1, 0));
    EXPECT_TRUE(boom->Particle->isPlaying());
    EXPECT_FALSE(boom->IsWaitingInPool());
    world.StepSeconds(4.1f);
    EXPECT_TRUE(boom->IsWaitingInPool()) << "the effect goes back to its pool after 4 seconds";
}
