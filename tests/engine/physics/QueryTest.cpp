/*
 * Checks what sphere sweeps, raycasts and overlap tests report about boxes placed at known
 * positions: which colliders, in what order, at what distance, and under which layer and trigger
 * filters. Tests place colliders, usually query without stepping the world first, and turn the
 * hits into names with the Names helpers for comparison. Unless a test gives a size, its boxes are
 * 1 unit wide, so their faces lie 0.5 from the centre. Layer names set here are shared state,
 * which the fixture resets after each test.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"

#include <gmock/gmock.h>

using namespace engine;
using physics_test::PhysicsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using PhysicsQuery = PhysicsFixture;

// Keeps the order and any repeats of the hits, so a matcher on the names also checks nearest-first
// sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits)
        out.push_back(h.collider->name());
    return out;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders)
        out.push_back(c->name());
    return out;
}

TEST_F(PhysicsQuery, SphereSweepFindsStartOverlapsAndColliderAlongThePathNearestFirst) {
    Box("Beside", Vector3(3.5f, 4, 0), Vector3(1));     // 3 units off the path's axis: out of reach
    Box("Ahead", Vector3(0, 6, 0), Vector3(1));         // touched after 6 - 0.5 - 1 = 4.5
    Box("AtStart", Vector3(0.5f, 0, 0), Vector3(0.5f)); // inside the sphere at the start
    Box("Beyond", Vector3(0, 12, 0), Vector3(1));       // past the end of the sweep
    Box("Behind", Vector3(0, -3, 0), Vector3(1));       // the sweep goes up, not down
    Box("Enclosing", Vector3(0), Vector3(0.2f))->SetActive(false); // inactive: not there

    // The sphere's centre travels from y = 0 to 8, so its top reaches y = 9. Beyond starts at
    // 11.5, and Behind ends at -2.5 while the sphere reaches down only to -1.
    auto hits = Physics::SphereCastAll(Vector3(0), 1.0f, Vector3(0, 1, 0), 8.0f);
    ASSERT_THAT(Names(hits), ElementsAre("AtStart", "Ahead"));
    // A collider already touching the sphere at the start is reported at distance 0, which also
    // sorts it first.
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_NEAR(hits[1].distance, 4.5f, 0.02f);
    // The contact is on the underside of the box, 6 - 0.5, and the normal points back down against
    // the sweep.
    EXPECT_NEAR(hits[1].point.y, 5.5f, 0.02f);
    EXPECT_NEAR(hits[1].normal.y, -1.0f, 0.02f);
    EXPECT_EQ(hits[1].transform(), hits[1].collider->transform());
    // Boxes without a rigidbody still give hits, with a null body.
    EXPECT_EQ(hits[1].rigidbody(), nullptr);
}

// One box position and whether the blast should reach it; the name becomes part of the test's
// name.
struct BlastCase {
    const char* name;
    Vector3 colliderCenter; // of a 1-unit box
    bool hit;
};

class PhysicsBlastReach : public PhysicsFixture, public ::testing::WithParamInterface<BlastCase> {};

// An explosion sweeps a sphere of radius 3 from the blast point upwards over 3 units.
TEST_P(PhysicsBlastReach, MatchesTheCapsuleTheSweepCovers) {
    // The sweep covers all points within 3 of the segment from y = 0 to y = 3. Straight above, the
    // reach is therefore 6: a box centred at 6.4 has its near face at 5.9 and is hit, one at 6.7
    // starts at 6.2 and is not. Sideways the reach stays 3.
    Box("Target", GetParam().colliderCenter);
    auto hits = Physics::SphereCastAll(Vector3(0), 3.0f, Vector3(0, 1, 0), 3.0f);
    EXPECT_EQ(hits.size(), GetParam().hit ? 1u : 0u);
}

// GoogleTest accepts only letters, digits and underscores in these names, so 3.5 is written 3_5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBlastReach,
    ::testing::Values(BlastCase{"NearestPointStraightAboveAt3_5", Vector3(0, 4, 0), true},
                      BlastCase{"NearestPointAboveAt5_9", Vector3(0, 6.4f, 0), true},
                      BlastCase{"NearestPointAboveAt6_2", Vector3(0, 6.7f, 0), false},
                      BlastCase{"NearestPointBesideAt3_5", Vector3(4, 0, 0), false},
                      BlastCase{"NearestPointBesideAt2_9", Vector3(3.4f, 0, 0), true},
                      BlastCase{"BlastPointInsideTheCollider", Vector3(0.2f, 0, 0), true},
                      BlastCase{"BesideNearTheTop", Vector3(3.4f, 3, 0), true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsQuery, LayerMaskAndTriggerChoiceFilterEveryQuery) {
    LayerMask::SetLayerName(9, "Enemy");
    LayerMask::SetLayerName(10, "BodyPart");
    Box("Enemy", Vector3(0, 2, 0))->layer = 9;
    Box("Part", Vector3(0, 4, 0))->layer = 10;
    Box("Scenery", Vector3(0, 6, 0));
    Box("Volume", Vector3(0, 8, 0), Vector3(1), true);

    const Vector3 up(0, 1, 0);
    LayerMask enemies = LayerMask::GetMask("Enemy");
    // A mask holds one bit per layer, so layer 9 is bit 9 and several names are joined with OR.
    EXPECT_EQ(enemies.value, 1u << 9);
    EXPECT_EQ(LayerMask::GetMask("Enemy", "BodyPart").value, (1u << 9) | (1u << 10));

    EXPECT_THAT(Names(Physics::SphereCastAll(Vector3(0), 0.5f, up, 10, enemies)), ElementsAre("Enemy"));
    EXPECT_THAT(Names(Physics::SphereCastAll(Vector3(0), 0.5f, up, 10, LayerMask::GetMask("BodyPart"))),
                ElementsAre("Part"));
    // With no mask or trigger choice given, every layer counts and so does the trigger volume.
    EXPECT_THAT(Names(Physics::SphereCastAll(Vector3(0), 0.5f, up, 10)),
                ElementsAre("Enemy", "Part", "Scenery", "Volume"));
    EXPECT_THAT(Names(Physics::SphereCastAll(Vector3(0), 0.5f, up, 10, Physics::AllLayers,
                                             QueryTriggerInteraction::Ignore)),
                ElementsAre("Enemy", "Part", "Scenery"));
    // The inverted mask selects every layer except Enemy.
    EXPECT_THAT(Names(Physics::RaycastAll(Vector3(0), up, 10, ~enemies.value)),
                ElementsAre("Part", "Scenery", "Volume"));
    // The sphere spans y = 1.8 to 4.2. The faces at 2.5 and 3.5 are each 0.5 from its centre, so
    // both boxes are in reach and the mask alone decides; Scenery starts at 5.5.
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 3, 0), 1.2f, enemies)), ElementsAre("Enemy"));
    EXPECT_THAT(Names(Physics::OverlapSphere(Vector3(0, 3, 0), 1.2f)), ElementsAre("Enemy", "Part"));
}

TEST_F(PhysicsQuery, LayerNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // 31 is the highest layer a 32-bit mask can hold.
    LayerMask::SetLayerName(31, "Last");
    EXPECT_EQ(LayerMask::NameToLayer("Last"), 31);
    EXPECT_EQ(LayerMask::GetMask("Last").value, 1u << 31);
    EXPECT_TRUE(LayerMask::GetMask("Last").Contains(31));
    // An index past the last bit must answer false; shifting a 32-bit value by 32 would be
    // undefined.
    EXPECT_FALSE(LayerMask::GetMask("Last").Contains(32));
    Debug::Capture capture;
    // An unknown name adds no bit and logs one warning, while the known names still count: only
    // bit 0 for Default remains.
    EXPECT_EQ(LayerMask::GetMask("Nowhere", "Default").value, 1u);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.Entries()[0].message.find("Nowhere"), std::string::npos);
}

TEST_F(PhysicsQuery, QueriesSeeWhereTheGameMovedThingsThisFrame) {
    GameObject* enemy = Box("Enemy", Vector3(20, 0, 0));
    enemy->AddComponent<Rigidbody>()->useGravity = false;
    world.Step();
    enemy->transform()->SetPosition(Vector3(0, 1, 0)); // moved after the last physics step
    // No Step comes between the move and the query, so the query itself has to pick up the new
    // position. The same holds for disabling the collider below.
    EXPECT_THAT(Names(Physics::SphereCastAll(Vector3(0), 1, Vector3(0, 1, 0), 1)), ElementsAre("Enemy"));
    enemy->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_THAT(Physics::SphereCastAll(Vector3(0), 1, Vector3(0, 1, 0), 1), IsEmpty());
}

TEST_F(PhysicsQuery, EachColliderOfABodyIsItsOwnHit) {
    // An enemy with two colliders takes one hit per collider.
    GameObject* enemy = Box("Enemy", Vector3(0, 2, 0));
    enemy->AddComponent<Rigidbody>()->useGravity = false;
    auto* head = enemy->AddComponent<SphereCollider>();
    head->center = Vector3(0, 1, 0);
    head->radius = 0.3f;
    // The hand has a collider but no rigidbody of its own; as a child of the enemy it belongs to
    // the enemy's body.
    GameObject* hand = Box("Hand", Vector3(1, 2, 0), Vector3(0.2f));
    hand->transform()->SetParent(enemy->transform());
    world.Step();
    auto hits = Physics::SphereCastAll(Vector3(0), 1.5f, Vector3(0, 1, 0), 3);
    ASSERT_EQ(hits.size(), 3u);
    for (const auto& h : hits)
        EXPECT_EQ(h.rigidbody(), enemy->GetComponent<Rigidbody>());
}

TEST_F(PhysicsQuery, RaycastReportsTheNearestHit) {
    // Created before the nearer box, so a result in creation order would fail.
    Box("Far", Vector3(0, 0, 10));
    Box("Near", Vector3(0, 0, 4));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The near face is 3.5 away, just beyond a ray of length 3.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 3.0f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), hit)) << "no direction, no hit";
}

TEST_F(PhysicsQuery, ScaleAndRotationShapeTheColliderAndItsBounds) {
    GameObject* beam = Box("Beam", Vector3(0, 0, 0), Vector3(4, 1, 1));
    beam->transform()->SetRotation(Mathf::Euler(0, 90, 0)); // now long along z
    // Scale acts along the beam's own x axis, which the turn has laid along world z. The length 4
    // * 2 = 8 thus gives a z extent of 4, and x keeps half of the unit width.
    beam->transform()->SetLocalScale(Vector3(2, 1, 1));     // 8 long
    Bounds b = beam->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.extents().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents().z, 4.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 10), Vector3(0, 0, -1), hit));
    // From z = 10 to the end face at z = 4.
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    // At x = 3 the ray would strike the beam if the turn were ignored, as it would then reach to x
    // = 4.
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 0, 10), Vector3(0, 0, -1), hit));

    beam->transform()->SetLocalScale(Vector3(0)); // scaled to nothing: out of every query
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 10), Vector3(0, 0, -1), hit));
    world.Step(); // and harmless to the simulation
}

// No collider was ever created here, so queries must cope with having nothing to search and return
// false or an empty list.
TEST_F(PhysicsQuery, NoWorldNoHits) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_THAT(Physics::SphereCastAll(Vector3(0), 1, Vector3(1, 0, 0), 1), IsEmpty());
    EXPECT_THAT(Physics::OverlapSphere(Vector3(0), 1), IsEmpty());
}

} // namespace
