/*
 * Sets points on a line renderer and reads them back, first as stored, then through the object's
 * transform, and finally checks width and colour between the two ends. Bad indices are expected to
 * be logged and otherwise ignored.
 */
#include "engine/render/LineRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(LineRendererTest, PointsAreSetReadAndResized) {
    engine::testing::World world;
    auto* line = world.Create("Rope")->AddComponent<engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositionCount(11);
    ASSERT_EQ(line->positionCount(), 11);
    for (int i = 0; i < 11; ++i)
        line->SetPosition(i, Vector3(static_cast<float>(i), 1, 0));
    EXPECT_EQ(line->GetPosition(10), Vector3(10, 1, 0));
    line->SetPositionCount(3); // keeps the first points
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}));
    line->SetPositionCount(4); // new points start at the origin
    EXPECT_EQ(line->GetPosition(3), Vector3(0));
}

TEST(LineRendererTest, IndexOutsideThePointsIsReportedAndChangesNothing) {
    engine::testing::World world;
    auto* line = world.Create("Rope")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    // Capturing starts after the resize, so the log holds only what the three bad accesses below
    // report.
    engine::Debug::Capture log;
    line->SetPosition(2, Vector3(5));
    line->SetPosition(-1, Vector3(5));
    // A read outside the points yields the origin as a fallback.
    EXPECT_EQ(line->GetPosition(7), Vector3(0));
    EXPECT_EQ(log.Count("outside its 2 points"), 3);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{Vector3(0), Vector3(0)}));
}

TEST(LineRendererTest, LocalPointsMoveWithTheObjectAndWidthAndColourBlendAlongTheLine) {
    engine::testing::World world;
    auto* go = world.Create("Rope");
    go->transform()->SetPosition(Vector3(10, 0, 0));
    go->transform()->SetLocalScale(Vector3(2));
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->SetPositions({Vector3(0, 0, 0), Vector3(1, 1, 0)});
    // World space is the default: the points come back unchanged although the object is moved and
    // scaled.
    EXPECT_EQ(line->WorldPositions(), line->positions());
    line->useWorldSpace = false;
    // Scale applies before position: (1, 1, 0) times 2 plus (10, 0, 0) gives (12, 2, 0).
    EXPECT_EQ(line->WorldPositions(), (std::vector<Vector3>{{10, 0, 0}, {12, 2, 0}}));

    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->startColor = engine::Color(1, 0, 0, 1);
    line->endColor = engine::Color(0, 0, 1, 0);
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.4f);
    // A quarter of the way, red falls from 1 to 0.75, blue rises to 0.25 and alpha falls to 0.75.
    EXPECT_EQ(line->ColorAt(0.25f), engine::Color(0.75f, 0, 0.25f, 0.75f));
}

} // namespace
