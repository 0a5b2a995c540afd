// The shipped fight content: move assets, templates and the animation data they rely on.

#include "content/fight/FightContent.h"
#include "content/GameContent.h"
#include "content/fight/FightHud.h"
#include "content/fight/FightTemplates.h"
#include "content/rigs/RagdollRig.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/combat/Attack.h"
#include "game/combat/AttackData.h"
#include "game/combat/PlayerAttackUIManager.h"
#include "game/combat/PlayerAttacker.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/level/Elevator.h"
#include "game/meta/TalentTreeStats.h"
#include "game/player/DamageableManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerStats.h"

#include "engine/animation/Animator.h"
#include "tests/support/FightDataTest.h"
#include <cstdio>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct FightContentTest : testing_support::FightDataTest {
    FightContentTest() : FightDataTest(5) {}
    /// The ground the fighter stands on (its body has weight).
    static void AddFloor() {
        auto* floor = engine::GameObject::Create("Floor")->AddComponent<engine::BoxCollider>();
        // The box is 0.5 high and centred at -0.25, so its top lies at y = 0, the height at which
        // the brawlers are placed.
        floor->size = {20, 0.5f, 4};
        floor->transform()->SetPosition({0, -0.25f, 0});
    }
};
} // namespace

// Names are compared letter for letter, ShutGunAttack and HarponAttack included, so renaming a
// template or a move means changing this table as well.
TEST_F(FightContentTest, MoveAssetsNameTheirTemplatesAndIcons) {
    struct Case {
        const char* asset;
        const char* moveName;
        const char* templateName;
        const char* icon;
    };
    for (const Case c : {Case{"Punch", "Punch", "SimplePunch", "fist"},
                         Case{"KneeStrike", "Knee Strike", "KneeAttack", "knee"},
                         Case{"FlyingKick", "Flying Kick", "FlyAttack", "kick"},
                         Case{"Gun", "Hand Gun", "GunShootAttack", "gun"},
                         Case{"Shotgun", "Shotguns", "ShutGunAttack", "shotgun"},
                         Case{"Grenades", "Grenades", "GrenadeAttack", "grenade"},
                         Case{"Harpoon", "Harpoon", "HarponAttack", "harpoon"}}) {
        SCOPED_TRACE(c.asset);
        auto* data = engine::AssetDatabase::Find<AttackData>(c.asset);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->MoveName, c.moveName);
        ASSERT_NE(data->Attack, nullptr);
        EXPECT_EQ(data->Attack->name(), c.templateName);
        EXPECT_EQ(data->MoveIcon(), engine::SpriteLibrary::Find(c.icon));
        EXPECT_FALSE(data->Description.empty()) << "every move says what it does on its card";
    }
    world.Step(); // the dormant copies the icons were read from are gone at the end of the frame
    // The flag includes inactive objects; without it, a dormant copy left behind would go
    // unnoticed.
    EXPECT_TRUE(engine::FindObjectsOfType<Attack>(true).empty());

    auto* stats = engine::AssetDatabase::Find<PlayerStats>("PlayerStats");
    ASSERT_NE(stats, nullptr);
    // The fights below build on these numbers: the fighter starts with 100 health, and its punch
    // takes 10.
    EXPECT_FLOAT_EQ(stats->Health(), 100);
    EXPECT_FLOAT_EQ(stats->Damage(), 10);
    ASSERT_NE(stats->talentTreeStats, nullptr);
    EXPECT_EQ(stats->talentTreeStats, engine::AssetDatabase::Find<TalentTreeStats>("TalentTreeStats"));
}

// Follows a picked move all the way: the attacker receives the template, the HUD shows an icon,
// the punch clip plays, and the impact inside that clip takes the health.
TEST_F(FightContentTest, AMovePickedDuringPlayLandsThroughItsClipAndGetsAnIcon) {
    Player* fighter = nullptr;
    Enemy* enemy = nullptr;
    content::FightHud hud;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("DamageableManager")->AddComponent<DamageableManager>();
        AddFloor();
        fighter = content::BuildFighter({});
        enemy = content::LightBrawlerPrefab().Build();
        enemy->transform()->SetPosition({1.0f, 0, 0});
        // The second number is the damage of the brawler's hits. At 0 it cannot end the fight
        // while the test waits for the fighter's punch.
        enemy->LoadData(100, 0);
        hud = content::BuildFightHud(content::BuildScreenCanvas("Canvas")->transform());
    }
    // Half a second gives physics time to report the brawler inside the melee volume. It also
    // shows that a fighter without moves does no harm, even with a target in reach.
    world.StepSeconds(0.5f);
    auto* attacker = fighter->gameObject()->GetComponent<PlayerAttacker>();
    ASSERT_EQ(attacker->MeleeTargets().size(), 1u) << "the brawler stands inside the melee volume";
    auto* health = enemy->gameObject()->GetComponent<EnemyHealth>();
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 100) << "no moves yet";

    // AddAttack takes the template from the asset, not a finished move. The icon is expected right
    // after the call, with no step in between.
    attacker->AddAttack(*engine::AssetDatabase::Find<AttackData>("Punch")->Attack);
    EXPECT_EQ(hud.attacks->LoadedAttacks().size(), 1u);
    // Stepping stops at the first loss of health, so the check for 90 sees one hit of 10 and not
    // the sum of several. The limit of 120 steps is two seconds at 60 steps a second.
    ASSERT_TRUE(world.StepUntil([&] { return health->CurrentHealth() < 100; }, 120))
        << "the punch clip's impact";
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);
}

TEST_F(FightContentTest, BrawlerPunchClipHitsTheFighterForTheLoadedDamage) {
    Player* fighter = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject::Create("DamageableManager")->AddComponent<DamageableManager>();
        AddFloor();
        fighter = content::BuildFighter({});
        // The brawler prefab brings its own punch, so no attack is added here. LoadData then sets
        // the damage of that punch to 7.
        Enemy* enemy = content::LightBrawlerPrefab().Build();
        enemy->transform()->SetPosition({1.0f, 0, 0});
        enemy->LoadData(100, 7);
    }
    auto* health = fighter->gameObject()->GetComponent<PlayerHealth>();
    // The wait ends at the first value strictly between 0 and 100, so a reading of 0 does not pass
    // for a hit. One punch gives 100 - 7 = 93.
    ASSERT_TRUE(
        world.StepUntil([&] { return health->CurrentHealth() < 100 && health->CurrentHealth() > 0; }, 180));
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 93);
}

TEST_F(FightContentTest, ElevatorCarriesBothDoorClips) {
    Elevator* elevator = nullptr;
    {
        engine::BuildScope scope;
        elevator = content::BuildElevator();
    }
    ASSERT_NE(elevator->standPoint.get(), nullptr);
    // Each door clip has to give a result above zero. The exact value is left open, so the test
    // does not tie down the animation.
    EXPECT_GT(elevator->PlayAnimation("OpenDoor"), 0);
    EXPECT_GT(elevator->PlayAnimation("CloseDoor"), 0);
}

TEST_F(FightContentTest, ABrawlerCarriesNoBoneBodiesUntilItDiesThenFallsAsOneJointedBody) {
    AddFloor();
    Enemy* brawler = content::LightBrawlerPrefab().Build();
    brawler->LoadData(10, 1);
    world.Step();
    // Inactive children are counted too, so bone bodies that were merely switched off would fail
    // this check.
    EXPECT_EQ(brawler->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true).size(), 1u)
        << "only its walking body";
    // The model is looked up while the brawler is alive, because death detaches it and it can no
    // longer be found under the enemy.
    engine::Transform* model = brawler->transform()->Find("Model");
    ASSERT_NE(model, nullptr);
    brawler->DestroyDamageable(nullptr);
    world.Step(3);
    EXPECT_EQ(model->parent(), nullptr) << "the body outlives the enemy";
    const auto bones = model->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true);
    EXPECT_EQ(bones.size(), 11u);
    for (engine::Rigidbody* bone : bones) {
        EXPECT_FALSE(bone->isKinematic);
        EXPECT_EQ(bone->gameObject()->tag, "BodyPart");
        EXPECT_EQ(bone->gameObject()->layer, content::kBodyPartLayer);
    }
    // Body parts pass through the living, fighter and enemies alike, but must still meet layer 0.
    // AddFloor sets no layer, so that is where the floor is.
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(content::kBodyPartLayer, content::kPlayerLayer));
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(content::kBodyPartLayer, content::kEnemyLayer));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(content::kBodyPartLayer, 0))
        << "it lands on the floor";
    ASSERT_NE(engine::PhysicsWorld::Current(), nullptr);
    // Eleven bodies joined into one tree need 11 - 1 = 10 joints. With fewer, some part would come
    // loose from the rest.
    EXPECT_EQ(engine::PhysicsWorld::Current()->activeJointCount(), 10);
    world.StepSeconds(3.0f);
    for (engine::Rigidbody* bone : bones) {
        // The floor's top is at y = 0. A bone may sink up to 0.1 into it as it settles, and the
        // upper limit of 1 catches a body that stays upright.
        EXPECT_GT(bone->position().y, -0.1f) << "resting on the floor, not through it";
        EXPECT_LT(bone->position().y, 1.0f) << "lying down";
    }
}
