/*
 * Checks the camera's conversions between world, viewport and screen points, and the choice of the
 * main camera. Viewport points run from 0 to 1 across the view and screen points are in pixels,
 * both with the origin at the bottom left; z carries the distance in front of the camera in each.
 * The conversions depend on the global screen size, so the fixture sets a portrait one before each
 * test and puts the default back afterwards.
 */
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Screen::SetSize(1080, 1920); }
    // The screen size is shared by the whole process, so leaving 1080x1920 in place would reach
    // tests that run later.
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // The camera belongs to the fixture's world and stays there until the test ends, so repeated
    // calls add up. The default rotation is the identity, w first, which looks along +z.
    engine::Camera* MakeCamera(Vector3 position,
                               engine::Quaternion rotation = engine::Quaternion(1, 0, 0, 0)) {
        auto* go = world.Create("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
        return go->AddComponent<engine::Camera>();
    }

    engine::testing::World world;
};

TEST_F(CameraTest, PointAheadLandsInTheMiddleAndDepthIsTheDistanceInFront) {
    auto* cam = MakeCamera(Vector3(1, 2, -10));
    // The depth is 5 - (-10) = 15. On screen the middle is half of 1080x1920, which is (540, 960).
    ExpectNear(cam->WorldToViewportPoint(Vector3(1, 2, 5)), Vector3(0.5f, 0.5f, 15));
    ExpectNear(cam->WorldToScreenPoint(Vector3(1, 2, 5)), Vector3(540, 960, 15), 1e-2f);
    // +x is right and +y is up on screen.
    Vector3 right = cam->WorldToViewportPoint(Vector3(2, 2, 0));
    Vector3 up = cam->WorldToViewportPoint(Vector3(1, 3, 0));
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-4f);
}

TEST_F(CameraTest, TopEdgeOfTheViewIsHalfTheFieldOfViewUp) {
    auto* cam = MakeCamera(Vector3(0, 0, 0));
    cam->fieldOfView = 60;
    // Half of the 60 degree field of view is 30, so the half height is 10 * tan(30°), about 5.77,
    // and the half width about 3.25.
    float d = 10, halfHeight = d * std::tan(engine::Mathf::Deg2Rad * 30.0f);
    ExpectNear(cam->ViewportToWorldPoint(Vector3(0.5f, 1, d)), Vector3(0, halfHeight, d));
    // The screen is portrait: the right edge is the half height times width/height.
    ExpectNear(cam->ViewportToWorldPoint(Vector3(1, 0.5f, d)), Vector3(halfHeight * 1080.0f / 1920.0f, 0, d));
}

TEST_F(CameraTest, WorldViewportAndScreenPointsRoundTrip) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
    const Case cases[] = {
        {"side view", false, Vector3(0, 2, -14), Vector3(0, 0, 0)},
        {"turned and tilted", false, Vector3(3, 5, -8), Vector3(20, -35, 5)},
        {"orthographic", true, Vector3(-2, 1, -5), Vector3(0, 10, 0)},
    };
    const Vector3 points[] = {Vector3(0, 0, 0), Vector3(2.5f, -1, 3), Vector3(-4, 6, 12)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* cam = MakeCamera(c.position, engine::Mathf::Euler(c.euler));
        cam->orthographic = c.orthographic;
        for (const Vector3& p : points) {
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
            // Pixel coordinates are hundreds of times larger than viewport ones and lose more to
            // float rounding, hence the wider tolerance.
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 2e-3f);
        }
        Vector3 screen(270, 1440, 7);
        // 270 / 1080 = 0.25 and 1440 / 1920 = 0.75; the depth of 7 passes through unchanged.
        ExpectNear(cam->ScreenToViewportPoint(screen), Vector3(0.25f, 0.75f, 7), 1e-6f);
        ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 2e-2f);
    }
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndForgetsDisabledCameras) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto* first = MakeCamera(Vector3(0));
    auto* tagged = MakeCamera(Vector3(0));
    EXPECT_EQ(engine::Camera::main(), first);
    // The tag is set after the camera was added, so main() has to notice a tag that changes later.
    tagged->gameObject()->tag = "MainCamera";
    EXPECT_EQ(engine::Camera::main(), tagged);
    // An inactive object and a disabled component both take a camera out of the choice; with
    // neither left, main() is null again.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

} // namespace
