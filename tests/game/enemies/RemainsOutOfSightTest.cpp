#include "game/enemies/RemainsOutOfSight.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vector3;

namespace {

struct RemainsOutOfSightTest : ::testing::Test {
    engine::testing::World world;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        engine::GameObject* go = world.Create("Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(Vector3(0, 0, -10));
        camera = go->AddComponent<engine::Camera>();
    }
    /// Remains with a still, weightless body at each of the given places (children of one root).
    engine::GameObject* Remains(const std::vector<Vector3>& at) {
        engine::GameObject* root = world.Create("Remains");
        for (const Vector3& p : at) {
            engine::GameObject* bone = world.Create("Bone", root->transform());
            bone->transform()->SetPosition(p);
            bone->AddComponent<engine::BoxCollider>();
            bone->AddComponent<engine::Rigidbody>()->useGravity = false;
        }
        RemainsOutOfSight::Watch(root);
        return root;
    }
    /// The height at which a point straight ahead on the play line shows at viewport height `y`.
    float HeightAt(float y) const { return camera->ViewportToWorldPoint(Vector3(0.5f, y, 10)).y; }
};

// Remains go as soon as every body is well below the view, and not before: one body still in
// sight, or all of them only just under the bottom edge, keeps them.
TEST_F(RemainsOutOfSightTest, GoOnlyOnceEveryBodyIsWellBelowTheView) {
    const float wellBelow = HeightAt(-1.5f * RemainsOutOfSight::kMargin);
    const float justBelow = HeightAt(-0.5f * RemainsOutOfSight::kMargin);
    ASSERT_LT(wellBelow, justBelow);
    ASSERT_LT(justBelow, HeightAt(0));
    struct Case {
        const char* what;
        std::vector<Vector3> bodies;
        bool gone;
    };
    const Case cases[] = {
        {"all well below", {{0, wellBelow, 0}, {1, wellBelow - 3, 0}}, true},
        {"one still in sight", {{0, wellBelow, 0}, {0, 0, 0}}, false},
        {"one above the view", {{0, wellBelow, 0}, {0, HeightAt(1.5f), 0}}, false},
        {"only just below", {{0, justBelow, 0}, {2, justBelow, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Ref<engine::GameObject> remains(Remains(c.bodies));
        world.Step(3);
        EXPECT_EQ(remains.get() == nullptr, c.gone);
        if (remains) engine::Destroy(remains.get());
        world.Step();
    }
}

// Falling remains are taken out on their way down, and without a camera nothing is. Watching adds
// nothing to the remains (a component would shift the ids that later objects, and the particles
// seeded from them, are given).
TEST_F(RemainsOutOfSightTest, FallingRemainsGoOnTheirWayDownButNotWithoutACamera) {
    engine::Ref<engine::GameObject> falling(Remains({{0, 0, 0}}));
    EXPECT_EQ(falling->AllComponents().size(), 1u) << "only its transform";
    ASSERT_NE(world.runtime().Find<RemainsOutOfSight>(), nullptr);
    EXPECT_EQ(world.runtime().Find<RemainsOutOfSight>()->watchedCount(), 1);
    falling->GetComponentInChildren<engine::Rigidbody>()->useGravity = true;
    world.StepSeconds(0.2f);
    ASSERT_TRUE(falling);
    EXPECT_TRUE(world.StepUntil([&] { return !falling; }, 60 * 10));
    EXPECT_EQ(world.runtime().Find<RemainsOutOfSight>()->watchedCount(), 0);

    const float farBelow = HeightAt(-5);
    engine::Destroy(camera->gameObject());
    world.Step();
    ASSERT_EQ(engine::Camera::main(), nullptr);
    engine::Ref<engine::GameObject> unseen(Remains({{0, farBelow, 0}}));
    world.Step(3);
    EXPECT_TRUE(unseen);
}

} // namespace
