#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The world placement composed the long way, for comparison with what the transform hands out.
Vector3 ComposedPosition(const Transform* t) {
    Vector3 p = t->localPosition();
    for (const Transform* up = t->parent(); up; up = up->parent())
        p = up->localRotation() * (up->localScale() * p) + up->localPosition();
    return p;
}
Quaternion ComposedRotation(const Transform* t) {
    return t->parent() ? ComposedRotation(t->parent()) * t->localRotation() : t->localRotation();
}

} // namespace

// World placements are kept between reads: each read after a change anywhere up the chain (a move,
// a turn, a scale, a new parent) must give what composing the chain gives.
TEST(Transform, WorldPlacementFollowsEveryChangeUpTheChainAfterBeingRead) {
    engine::testing::World world;
    Transform* top = world.Create("top")->transform();
    Transform* middle = world.Create("middle", top)->transform();
    Transform* leaf = world.Create("leaf", middle)->transform();
    Transform* other = world.Create("other")->transform();
    leaf->SetLocalPosition({1, 0, 0});
    middle->SetLocalPosition({0, 2, 0});
    other->SetLocalPosition({0, 0, 5});
    other->SetLocalRotation(Mathf::Euler(0, 90, 0));

    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the top moves",
         [&] {
             top->SetLocalPosition({3, 0, 0});
         }},
        {"the middle turns", [&] { middle->SetLocalRotation(Mathf::Euler(0, 0, 90)); }},
        {"the top scales",
         [&] {
             top->SetLocalScale({2, 2, 2});
         }},
        {"the leaf moves in the world",
         [&] {
             leaf->SetPosition({4, 4, 4});
         }},
        {"the middle goes under another parent", [&] { middle->SetParent(other, false); }},
        {"the other parent turns", [&] { other->SetLocalRotation(Mathf::Euler(30, 0, 0)); }},
        {"the middle leaves its parent", [&] { middle->SetParent(nullptr, false); }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf->position();
        (void)leaf->rotation();
        (void)middle->rotation();
        change();
        EXPECT_EQ(leaf->position(), ComposedPosition(leaf)) << what;
        EXPECT_EQ(leaf->rotation(), ComposedRotation(leaf)) << what;
        EXPECT_EQ(middle->position(), ComposedPosition(middle)) << what;
    }
}
