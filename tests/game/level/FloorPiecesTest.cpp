/*
 * Tests the smaller parts of a building floor: room covers that fade away, decorations that show
 * one of several variants, and kill zones that destroy enemies walking into them. Each part is
 * built by hand, stepped through its first frames and then inspected. The kill zones depend on
 * other objects: triggers report what enters, and an optional floor decides when they watch.
 */
#include "tests/game/level/LevelFixture.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Enemy.h"
#include "game/level/BuildingDecoration.h"
#include "game/level/BuildingEnemyKiller.h"
#include "game/level/RoomActivators.h"

#include <map>
#include <memory>
#include <vector>

using engine::Vector3;

namespace {

// MakeRoom hands back the cover's material as it was before the room's first step, so a test can
// compare it with the copy the room makes.
struct FloorPiecesTest : LevelFixture {
    /// A room cover whose material starts opaque orange.
    RoomActivators* MakeRoom(bool autoReveal, float duration, std::shared_ptr<engine::Material>& original) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Room");
        auto* mesh = go->AddComponent<engine::MeshRenderer>();
        mesh->material()->color = engine::Color(1, 0.5f, 0.25f, 1);
        original = mesh->materials.front();
        auto* room = go->AddComponent<RoomActivators>();
        room->targetMesh = mesh;
        room->autoReveal = autoReveal;
        room->duration = duration;
        return room;
    }
};

// The cover fades when autoReveal is set and the duration is above 0. A duration of 0 leaves it
// opaque, which also avoids dividing by zero.
TEST_F(FloorPiecesTest, ARoomFadesItsOwnCopyOfTheCoverOnlyWhenItRevealsItself) {
    struct Case {
        bool autoReveal;
        float duration;
        float alphaHalfway;
        float alphaAtEnd;
    };
    for (const Case c :
         {Case{true, 0.6f, 0.5f, 0.0f}, Case{false, 0.6f, 1.0f, 1.0f}, Case{true, 0.0f, 1.0f, 1.0f}}) {
        std::shared_ptr<engine::Material> original;
        RoomActivators* room = MakeRoom(c.autoReveal, c.duration, original);
        world.Step();
        ASSERT_TRUE(room->clonedMat);
        EXPECT_NE(room->clonedMat, original) << "the room works on a copy";
        EXPECT_EQ(room->targetMesh->materials.front(), room->clonedMat);
        // The first frame takes two steps of the fade (one in Start, one at its end), so after 18 frames
        // the fade is 19 frames in: 0.3 s plus one frame.
        world.Step(17);
        // A value below 1 in alphaHalfway just marks the fading case; the exact alpha is worked
        // out here. After 19 frames of a 0.6 s fade it is 1 - 0.3167 / 0.6, about 0.472.
        const float expected = c.alphaHalfway < 1 ? 1 - (19.0f / 60) / c.duration : 1.0f;
        EXPECT_NEAR(room->clonedMat->color.a, expected, 1e-4f) << "linear fade";
        // Another 24 frames bring the fade to about 0.72 s, past its 0.6 s, so the alpha must have
        // stopped at 0 and not gone below it.
        world.StepSeconds(0.4f);
        EXPECT_FLOAT_EQ(room->clonedMat->color.a, c.alphaAtEnd);
        // The fade changes the alpha and leaves the colour as it was.
        EXPECT_FLOAT_EQ(room->clonedMat->color.g, 0.5f);
        EXPECT_FLOAT_EQ(original->color.a, 1.0f) << "the shared material is left alone";
        world.runtime().DestroyAll();
    }
}

TEST_F(FloorPiecesTest, ExactlyOneDecorationVariantShowsAndEachCanBeTheOne) {
    // Maps a variant's index to the number of rounds it was shown in. A variant that never shows
    // gets no entry, so a size of 3 means that all of them came up.
    std::map<int, int> chosen;
    for (int round = 0; round < 60; ++round) {
        std::vector<engine::GameObject*> variants;
        {
            engine::BuildScope scope;
            auto* go = engine::GameObject::Create("Decoration");
            auto* decoration = go->AddComponent<BuildingDecoration>();
            for (int i = 0; i < 3; ++i) {
                variants.push_back(
                    engine::GameObject::Create("Variant" + std::to_string(i), go->transform()));
                decoration->buildingDecotation.emplace_back(variants.back());
            }
        }
        // The choice is made in the first step, so every round needs a new decoration.
        world.Step();
        int active = 0;
        for (int i = 0; i < 3; ++i)
            if (variants[static_cast<size_t>(i)]->activeSelf()) {
                ++active;
                ++chosen[i];
            }
        EXPECT_EQ(active, 1);
        world.runtime().DestroyAll();
    }
    EXPECT_EQ(chosen.size(), 3u);
    // An even pick gives about 20 of the 60 rounds to each variant, which leaves wide room above
    // 8.
    for (const auto& [variant, count] : chosen)
        EXPECT_GT(count, 8) << "variant " << variant;
}

TEST_F(FloorPiecesTest, AnEnemyWalkingIntoAKillZoneDiesCreditedToThePlayerOthersAreIgnored) {
    Fighter fighter = AddFighter({0, 0, 0});
    engine::GameObject* zone = nullptr;
    {
        engine::BuildScope scope;
        // The player needs a collider of its own, or its later stay in the zone would prove
        // nothing.
        fighter.player->gameObject()->AddComponent<engine::BoxCollider>();
        zone = engine::GameObject::Create("KillZone");
        zone->transform()->SetPosition({10, 0, 0});
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // The box reaches from x = 9 to 11 and from z = -2 to 2. Bodies at x = 5 start outside it,
        // and the three places used later, at z = -1, 0 and 1, are all inside.
        box->size = {2, 4, 4};
        // The killer sits on a different object from the zone and hears of entries through the
        // SimpleTrigger in its list.
        auto* killer = engine::GameObject::Create("Killer")->AddComponent<BuildingEnemyKiller>();
        killer->simpleTriggers.emplace_back(zone->AddComponent<SimpleTrigger>());
    }
    // The collider is on a child while the Enemy is on the parent, so the killer has to find its
    // way from the collider that entered to the object that can die.
    auto makeBody = [](const char* name, const char* tag, Vector3 at) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        // The bodies are moved by setting their position, so gravity and collisions must not push
        // them about.
        body->isKinematic = true;
        // The collider sits on a body part below the hub.
        auto* part = engine::GameObject::Create("Body", go->transform());
        part->tag = tag;
        part->AddComponent<engine::BoxCollider>();
        return go;
    };
    engine::GameObject* enemyObject = makeBody("Enemy", "Enemy", {5, 0, 0});
    Enemy* enemy = enemyObject->AddComponent<Enemy>();
    engine::GameObject* bystander = makeBody("Crate", "Untagged", {5, 0, 2});
    Enemy* notAnEnemy = bystander->AddComponent<Enemy>(); // a hub without the tag is not a target
    std::vector<IDamageable*> killers;
    enemy->DamageableDestroyEvent().Add(
        [&](IDamageable*, IDamageable* killer) { killers.push_back(killer); });
    world.Step(3);
    EXPECT_FALSE(enemy->IsDead());

    enemyObject->transform()->SetPosition({10, 0, 0});
    bystander->transform()->SetPosition({10, 0, 1});
    fighter.player->transform()->SetPosition({10, 0, -1});
    world.Step(3);
    EXPECT_TRUE(enemy->IsDead());
    // There is exactly one death, and it is credited to the player although the zone caused it.
    EXPECT_EQ(killers, std::vector<IDamageable*>{fighter.player});
    EXPECT_FALSE(notAnEnemy->IsDead());
    EXPECT_FALSE(fighter.player->IsDead()) << "the player's collider is ignored";
}

// A zone that follows a floor switches its collider on within ActivateFloor, without waiting for a
// step. It switches off a step after completion, so an enemy entering in that last frame can still
// be caught.
TEST_F(FloorPiecesTest, AFloorsKillZonesWatchOnlyFromItsActivationToItsCompletion) {
    BuildingFloor* floor = nullptr;
    BuildingEnemyKiller* killer = nullptr;
    engine::BoxCollider* zone = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Floor");
        floor = go->AddComponent<BuildingFloor>();
        auto* zoneObject = engine::GameObject::Create("KillZone", go->transform());
        zone = zoneObject->AddComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        killer = go->AddComponent<BuildingEnemyKiller>();
        killer->simpleTriggers.emplace_back(zoneObject->AddComponent<SimpleTrigger>());
        // This link makes the killer follow the floor. Leaving it unset, as in the second half of
        // the test, means that it watches all the time.
        killer->watchWhileActive = floor;
    }
    world.Step();
    EXPECT_FALSE(killer->IsWatching());
    EXPECT_FALSE(zone->enabled()) << "an idle floor's zones cost nothing";
    int completions = 0;
    floor->ActivateFloor([&] { ++completions; });
    EXPECT_TRUE(zone->enabled());
    floor->FloorComplete();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(zone->enabled()) << "switched off only after the frame's physics";
    world.Step();
    EXPECT_FALSE(zone->enabled());

    // Without a floor to follow, the zones always watch.
    BuildingEnemyKiller* always = nullptr;
    engine::BoxCollider* other = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Zone");
        other = go->AddComponent<engine::BoxCollider>();
        other->isTrigger = true;
        always = go->AddComponent<BuildingEnemyKiller>();
        always->simpleTriggers.emplace_back(go->AddComponent<SimpleTrigger>());
    }
    // No floor is activated for this killer; it has to start watching by itself.
    world.Step(2);
    EXPECT_TRUE(always->IsWatching());
    EXPECT_TRUE(other->enabled());
}

} // namespace
