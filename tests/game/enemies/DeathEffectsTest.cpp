/*
 * Checks what becomes of an enemy's body at death: a model's bones go limp, a separate ragdoll is
 * switched on, loose parts fly off, or a material fades. The fixtures add the component under test
 * to an enemy from the shared fight fixture, and DestroyDamageable then triggers the effect. The
 * killer stands at x = -3, so an enemy at the origin is expected to be thrown towards +x.
 * Strengths are checked as ranges, and lifetimes through Refs that turn empty once their object is
 * destroyed.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "game/enemies/BodyPartExplode.h"
#include "game/enemies/EnemyColorChanger.h"
#include "game/enemies/EnemyRagdollSpawner.h"
#include "game/enemies/RagdollManager.h"

#include <tuple>
#include <vector>

using engine::Rigidbody;
using engine::Vector3;

namespace {
struct DeathFixture : FightFixture {
    Player* killer = nullptr;
    // Also called by hand by the tests that go through several deaths, to get a new registry and
    // killer after DestroyAll.
    void SetUp() override {
        FightFixture::SetUp();
        AddRegistry();
        killer = MakeBarePlayer({-3, 0, 0});
    }
    /// A weightless body with a small box under parent.
    static Rigidbody* Bone(engine::Transform* parent, Vector3 local) {
        auto* go = engine::GameObject::Create("Bone", parent);
        go->transform()->SetLocalPosition(local);
        go->AddComponent<engine::BoxCollider>()->size = Vector3(0.2f);
        auto* body = go->AddComponent<Rigidbody>();
        // Without gravity or angular drag, the velocity and spin read later come from the push and
        // not from falling or slowing down.
        body->useGravity = false;
        body->angularDrag = 0;
        return body;
    }
    /// Steps until the body has been pushed (its velocity is no longer zero).
    bool StepUntilPushed(Rigidbody* body) {
        // Any non-zero velocity counts, which works because the bones have no gravity to set them
        // moving. The limit ends the wait if no push comes, so callers assert the result.
        return world.StepUntil([body] { return body->velocity() != Vector3(0); }, 10);
    }
};
struct DeathEffectTest : DeathFixture {};
struct RagdollManagerTest : DeathFixture {
    RagdollManager* manager = nullptr;
    engine::Transform* graphics = nullptr;
    std::vector<Rigidbody*> bones;
    Foe MakeRagdollEnemy(Vector3 at) {
        Foe f = MakeEnemy(at, 10);
        engine::BuildScope scope;
        engine::GameObject* go = f.enemy->gameObject();
        graphics = engine::GameObject::Create("Model", go->transform())->transform();
        // A test may build several enemies in a row, and the pointers from the previous one would
        // be dangling.
        bones.clear();
        manager = go->AddComponent<RagdollManager>();
        manager->enemy = f.enemy;
        manager->mainCollider = f.collider;
        manager->graphics = graphics;
        manager->anim = f.anim;
        for (int i = 0; i < 4; ++i) {
            // Boxes of 0.2 placed 0.4 apart do not touch, so neighbours do not shove each other at
            // the start. The manager's lists are filled in the same order, which makes bones[0]
            // its first body.
            bones.push_back(Bone(graphics, Vector3(0, 0.4f * static_cast<float>(i), 0)));
            manager->bodys.emplace_back(bones.back());
            manager->colliders.emplace_back(bones.back()->gameObject()->GetComponent<engine::Collider>());
        }
        return f;
    }
};
struct EnemyRagdollSpawnerTest : DeathFixture {
    EnemyRagdollSpawner* spawner = nullptr;
    engine::GameObject* ragdoll = nullptr;
    std::vector<Rigidbody*> bones;
    Foe MakeSpawnerEnemy() {
        Foe f = MakeEnemy({0, 0, 0}, 10);
        engine::BuildScope scope;
        engine::GameObject* go = f.enemy->gameObject();
        ragdoll = engine::GameObject::Create("Ragdoll", go->transform());
        // Stays inactive while the enemy lives; the death is expected to switch it on and detach
        // it.
        ragdoll->SetActive(false);
        spawner = go->AddComponent<EnemyRagdollSpawner>();
        spawner->enemy = f.enemy;
        spawner->enemyRangdoll = ragdoll;
        for (int i = 0; i < 6; ++i) {
            // The list is not cleared here, so a test that builds a second enemy has to empty it
            // first. Otherwise bones[0] would still be a body of the old ragdoll.
            bones.push_back(Bone(ragdoll->transform(), Vector3(0.3f * static_cast<float>(i), 1, 0)));
            spawner->bodys.emplace_back(bones.back());
        }
        return f;
    }
};
struct BodyPartExplodeTest : DeathFixture {};
struct EnemyColorChangerTest : DeathFixture {};
} // namespace

TEST_F(DeathEffectTest, TheDirectionAwayFromTheKillerIsAUnitVectorOrZero) {
    engine::Transform* at = killer->transform();
    // Each row holds the killer, the position pushed from it and the expected direction. In the
    // first, going from x = -3 to x = 1 gives (4, 0, 0), which is scaled to (1, 0, 0). A distance
    // too small to normalise gives zero instead of a huge or undefined vector.
    const std::vector<std::tuple<const engine::Transform*, Vector3, Vector3>> cases = {
        {at, {1, 0, 0}, {1, 0, 0}},          // killer on the left: to the right
        {at, {-3, 4, 0}, {0, 1, 0}},         // killer below
        {at, {-3, 0, 0.000001f}, {0, 0, 0}}, // closer than 0.00001
        {nullptr, {5, 5, 5}, {0, 0, 0}},     // no killer
    };
    for (const auto& [who, from, expected] : cases) {
        const Vector3 d = DeathEffect::AwayFromKiller(who, from);
        EXPECT_NEAR(glm::length(d - expected), 0, 1e-6f) << from.x << "," << from.y << "," << from.z;
    }
}

TEST_F(RagdollManagerTest, BonesStayOutOfTheSimulationUntilDeathThenGoLimpAndOutliveTheEnemy) {
    Foe f = MakeRagdollEnemy({0, 0, 0});
    // The first frame lets the manager switch its bones off; the checks below would be too early
    // without it.
    world.Step();
    for (Rigidbody* b : bones) {
        EXPECT_FALSE(b->enabled()) << "no cost while alive";
        EXPECT_TRUE(b->isKinematic);
        EXPECT_FALSE(b->gameObject()->GetComponent<engine::Collider>()->enabled());
    }
    engine::Ref<engine::GameObject> enemyObject(f.enemy->gameObject());
    // The model is tracked apart from the enemy because it has to outlive it: one goes after 0.1
    // s, the other after 5 s.
    engine::Ref<engine::GameObject> remains(graphics->gameObject());
    f.enemy->DestroyDamageable(killer);
    EXPECT_EQ(graphics->parent(), nullptr) << "the body leaves the enemy";
    EXPECT_FALSE(f.collider->enabled());
    EXPECT_FALSE(f.anim->enabled());
    for (Rigidbody* b : bones) {
        EXPECT_TRUE(b->enabled());
        EXPECT_FALSE(b->isKinematic);
        EXPECT_TRUE(b->gameObject()->GetComponent<engine::Collider>()->enabled());
    }
    engine::Destroy(enemyObject.get(), 0.1f); // as the enemy's death does
    world.StepSeconds(1.0f);
    EXPECT_FALSE(enemyObject);
    EXPECT_TRUE(remains);
    // Together with the second above this makes 5.1 s since the death, just past the limit.
    world.StepSeconds(4.1f);
    EXPECT_FALSE(remains) << "the limp body goes 5 s after death";
}

TEST_F(RagdollManagerTest, PushesTheFirstBoneHardestAwayFromTheKillerWithinItsRanges) {
    // Repeats the death so that a strength that varies within its range is sampled more than once.
    for (int death = 0; death < 6; ++death) {
        Foe f = MakeRagdollEnemy({0, 0, 0});
        world.Step();
        f.enemy->DestroyDamageable(killer);
        ASSERT_TRUE(StepUntilPushed(bones[0]));
        const Vector3 first = bones[0]->velocity();
        EXPECT_GE(first.x, 20);
        EXPECT_LE(first.x, 29);
        // The push is a strength times (1, lift, 0), so dividing y by x takes the strength out
        // again: (24, 12, 0) means a strength of 24 and a lift of 0.5.
        const float lift = first.y / first.x;
        EXPECT_GE(lift, 0);
        EXPECT_LE(lift, 1.0f + 1e-5f);
        EXPECT_EQ(first.z, 0);
        // The other bones get about half the strength of the first, but the lift is shared, so the
        // whole body flies in one direction.
        for (size_t i = 1; i < bones.size(); ++i) {
            const Vector3 v = bones[i]->velocity();
            EXPECT_GE(v.x, 10);
            EXPECT_LE(v.x, 14);
            EXPECT_NEAR(v.y / v.x, lift, 1e-4f) << "the same lift for every bone";
            EXPECT_GT(glm::length(bones[i]->angularVelocity()), 0) << "the limbs spin";
        }
        // The step after DestroyAll lets the removal take effect before SetUp builds the next
        // round. Leftover bodies could otherwise collide with the new ones at the same place.
        world.runtime().DestroyAll();
        world.Step();
        SetUp();
    }
}

TEST_F(RagdollManagerTest, WithoutAKillerTheBodyIsOnlyLifted) {
    Foe f = MakeRagdollEnemy({0, 0, 0});
    world.Step();
    f.enemy->DestroyDamageable(nullptr);
    // Steps a fixed number of frames instead of using StepUntilPushed, because a lift of 0 is
    // allowed and would leave the velocity at zero for good.
    world.Step(2);
    const Vector3 v = bones[0]->velocity();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.z, 0);
    EXPECT_GE(v.y, 0);
    // With no killer the direction is zero and only the lift remains, so the upper bound is the
    // largest strength, 29, times the largest lift, 1.
    EXPECT_LE(v.y, 29);
}

TEST_F(EnemyRagdollSpawnerTest, AHighProjectileHitThrowsOnlyTheFirstBodyHard) {
    Foe f = MakeSpawnerEnemy();
    world.Step();
    // The height of the hit decides which bodies are thrown: 1.3 counts as high here, while the
    // next test uses 1.2 as a low hit.
    f.enemy->UpdateHitPoint({0, 1.3f, 0});
    f.enemy->DestroyDamageable(killer);
    EXPECT_TRUE(ragdoll->activeSelf());
    EXPECT_EQ(ragdoll->transform()->parent(), nullptr);
    ASSERT_TRUE(StepUntilPushed(bones[0]));
    EXPECT_GE(bones[0]->velocity().x, 100);
    EXPECT_LE(bones[0]->velocity().x, 129);
    EXPECT_GE(bones[0]->velocity().y / bones[0]->velocity().x, 0);
    EXPECT_LE(bones[0]->velocity().y / bones[0]->velocity().x, 1.5f + 1e-5f);
    // Read on the very frame of the push. The bodies stand 0.3 apart with boxes of 0.2, so the
    // first has not yet run into the others and exact zero can be expected.
    for (size_t i = 1; i < bones.size(); ++i)
        EXPECT_EQ(bones[i]->velocity(), Vector3(0));
}

TEST_F(EnemyRagdollSpawnerTest, ALowHitOrNoProjectileThrowsTheLastFourBodies) {
    for (float hitHeight : {1.2f, -1.0f}) { // -1: never hit by a projectile
        bones.clear();
        Foe f = MakeSpawnerEnemy();
        engine::Ref<engine::GameObject> remains(ragdoll);
        world.Step();
        if (hitHeight > 0) f.enemy->UpdateHitPoint({0, hitHeight, 0});
        f.enemy->DestroyDamageable(killer);
        // Waits on the last body, because the first two are expected to stay still and would never
        // end the wait.
        ASSERT_TRUE(StepUntilPushed(bones.back()));
        EXPECT_EQ(bones[0]->velocity(), Vector3(0));
        EXPECT_EQ(bones[1]->velocity(), Vector3(0));
        for (size_t i = 2; i < 6; ++i) {
            EXPECT_GE(bones[i]->velocity().x, 20) << i;
            EXPECT_LE(bones[i]->velocity().x, 29) << i;
        }
        world.StepSeconds(5.1f);
        EXPECT_FALSE(remains) << "the ragdoll goes 5 s after death";
        world.runtime().DestroyAll();
        world.Step();
        SetUp();
    }
}

TEST_F(BodyPartExplodeTest, PartsFlyAwayFromTheKillerAndUpThenGo) {
    Foe f = MakeEnemy({0, 0, 0}, 10);
    BodyPartExplode* burst = nullptr;
    std::vector<Rigidbody*> parts;
    {
        engine::BuildScope scope;
        auto* holder = engine::GameObject::Create("Parts", f.enemy->transform());
        burst = holder->AddComponent<BodyPartExplode>();
        burst->enemy = f.enemy;
        for (int i = 0; i < 3; ++i) {
            parts.push_back(Bone(holder->transform(), Vector3(0, 1, 0)));
            // The parts are hidden while the enemy lives; the death has to activate them as well
            // as detach and push them.
            parts.back()->gameObject()->SetActive(false);
            burst->bodyParts.emplace_back(parts.back());
        }
    }
    world.Step();
    // Taken before the death, since the raw pointers in parts cannot tell whether the bodies still
    // exist 5 s later.
    std::vector<engine::Ref<Rigidbody>> refs(parts.begin(), parts.end());
    f.enemy->DestroyDamageable(killer);
    for (Rigidbody* p : parts) {
        EXPECT_EQ(p->transform()->parent(), nullptr);
        EXPECT_TRUE(p->gameObject()->activeSelf());
        // The direction from (-3, 0, 0) to the enemy's origin is (1, 0, 0); adding 1 to y and
        // multiplying by 5 gives (5, 5, 0). The part's own height of 1 does not count, or the
        // direction would be tilted. No step runs in between, so the velocity is set during the
        // death call itself.
        EXPECT_NEAR(glm::length(p->velocity() - Vector3(5, 5, 0)), 0, 1e-5f) << "(d.x, d.y + 1, d.z) × 5";
    }
    EXPECT_FALSE(burst->gameObject()->activeSelf());
    world.StepSeconds(5.1f);
    for (const auto& r : refs)
        EXPECT_FALSE(r);
}

TEST_F(EnemyColorChangerTest, TheBodyKeepsOnlyItsFirstMaterialAndFadesToTheTargetColour) {
    Foe f = MakeEnemy({0, 0, 0}, 10);
    EnemyColorChanger* fade = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    auto shared = std::make_shared<engine::Material>(engine::Color(1, 0, 0));
    shared->SetColor("_EmissionColor", engine::Color(1, 1, 1, 1));
    {
        engine::BuildScope scope;
        auto* body = engine::GameObject::Create("Model", f.enemy->transform());
        renderer = body->AddComponent<engine::MeshRenderer>();
        // The second slot is there to be dropped. The first is shared on purpose, to show that the
        // fade works on a copy and leaves other users of the material alone.
        renderer->materials = {shared, std::make_shared<engine::Material>()};
        fade = body->AddComponent<EnemyColorChanger>();
        fade->enemy = f.enemy;
        fade->meshRenderers = {renderer};
        fade->duration = 1;
        fade->targetColor = engine::Color(0, 0, 1);
        // A linear curve over a duration of 1 makes progress equal to the seconds passed, so after
        // 0.5 s red has fallen to 0.5 and blue has risen to 0.5.
        fade->speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    }
    world.Step();
    engine::Ref<engine::GameObject> remains(fade->gameObject());
    f.enemy->DestroyDamageable(killer);
    EXPECT_EQ(fade->transform()->parent(), nullptr);
    ASSERT_EQ(renderer->materials.size(), 1u) << "further slots are dropped";
    EXPECT_NE(renderer->materials[0], shared) << "a copy of its own";
    world.StepSeconds(0.5f);
    const engine::Color half = renderer->materials[0]->color;
    EXPECT_NEAR(half.r, 0.5f, 0.03f);
    EXPECT_NEAR(half.b, 0.5f, 0.03f);
    EXPECT_NEAR(renderer->materials[0]->GetColor("_EmissionColor").g, 0.5f, 0.03f);
    EXPECT_EQ(shared->color, engine::Color(1, 0, 0)) << "the shared material is untouched";
    world.StepSeconds(0.55f);
    // Exact equality holds at 1.05 s because the fade ends on its target instead of running past
    // it. The emission has gone from white to opaque black.
    EXPECT_EQ(renderer->materials[0]->color, engine::Color(0, 0, 1));
    EXPECT_EQ(renderer->materials[0]->GetColor("_EmissionColor"), engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(remains);
    // Brings the total to 1.25 s, past the removal at 1.2; at 1.05 s the body still had to be
    // there.
    world.StepSeconds(0.2f);
    EXPECT_FALSE(remains) << "gone after duration × 1.2";
}
