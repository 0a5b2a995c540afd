// The shipped power-weapon content: skill assets, the skill moves in the move pool, and the weapon
// templates working with the real physics and animation.

#include "content/power/PowerWeaponContent.h"
#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/fight/FightTemplates.h"
#include "content/rigs/RagdollRig.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/NamedRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/World.h"
#include "game/combat/AttackData.h"
#include "game/combat/SkillDataHolder.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/player/DamageableManager.h"
#include "game/player/Player.h"
#include "game/weapons/Blade.h"
#include "game/weapons/BoxGloves.h"
#include "game/weapons/Rocket.h"

#include "tests/support/FightDataTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Vector3;

namespace {

// Runs the shipped templates instead of the small ones made in code, so a wrong value in the
// content fails here even when the weapon classes work.
struct PowerWeaponContentTest : testing_support::FightDataTest {
    PowerWeaponContentTest() : FightDataTest(5) {}
    /// A fighter and an enemy that stands still with plenty of health, from the game's templates.
    Enemy* Scene(Vector3 enemyAt) {
        // The manager object is created ahead of the fighter and the enemy, within one build
        // scope.
        engine::BuildScope scope;
        engine::GameObject::Create("DamageableManager")->AddComponent<DamageableManager>();
        Player* fighter = content::BuildFighter({});
        fighter->gameObject()->SetActive(false); // only its hub is needed; it must not walk or punch
        fighter->gameObject()->SetActive(true);
        Enemy* enemy = content::LightBrawlerPrefab().Build();
        enemy->transform()->SetPosition(enemyAt);
        // With a million health no weapon here can kill the enemy, so hits can be counted for as
        // long as a test needs. A float of this size still has steps of 0.0625, fine enough to
        // show a loss of 9.
        enemy->LoadData(1e6f, 0);
        return enemy;
    }
    // Expects the health component on the enemy's own object and does not check for null.
    static float Health(Enemy* e) { return e->gameObject()->GetComponent<EnemyHealth>()->CurrentHealth(); }
};

TEST_F(PowerWeaponContentTest, SkillValuesAreDataAndTheSkillMovesJoinThePoolWithTheirIcons) {
    struct Case {
        const char* move;
        const char* templateName;
        const char* skill;
    };
    // Each row ties a move in the pool to the attack template it must start and to the skill asset
    // that holds its values.
    for (const Case c : {Case{"SpinningBlades", "BladeAttack", "BladeSkillData"},
                         Case{"BoxingGloves", "GlovesAttack", "GlovesSkillData"},
                         Case{"RocketLauncher", "RocketLauncherAttack", "RocketSkillData"}}) {
        SCOPED_TRACE(c.move);
        auto* data = engine::AssetDatabase::Find<AttackData>(c.move);
        // The ASSERT lines stop the whole test at the first missing asset, since the checks below
        // read through these pointers. The trace names the move that failed.
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->Attack, nullptr);
        EXPECT_EQ(data->Attack->name(), c.templateName);
        EXPECT_NE(data->MoveIcon(), nullptr);
        auto* skill = engine::AssetDatabase::Find<SkillDataHolder>(c.skill);
        ASSERT_NE(skill, nullptr);
        ASSERT_NE(skill->GetSkillDataPack("Duration"), nullptr);
        ASSERT_NE(skill->GetSkillDataPack("Cooldown"), nullptr);
        // Only the duration must be above zero; for the cooldown it is enough that the pack
        // exists.
        EXPECT_GT(skill->GetSkillDataPack("Duration")->Value, 0);
    }
}

TEST_F(PowerWeaponContentTest, TheGlovesPunchAnEnemyBesideThemAtMostOncePerPunchOfTheirClip) {
    Enemy* enemy = Scene({1.3f, 0, 0});
    world.Step();
    BoxGloves* gloves =
        engine::Instantiate(content::BoxGlovesPrefab(), Vector3(0, 0.9f, 0), engine::Quaternion(1, 0, 0, 0));
    std::vector<float> hitAt;
    // Times are recorded instead of a plain count, because the rule under test is the gap between
    // hits.
    enemy->TakeDamageEvent.Add([&](const DamagePack&) { hitAt.push_back(engine::Time::time()); });
    world.StepSeconds(2.4f); // four rounds of the 0.6 s clip, each with two punch windows of 0.16 s
    // Each punch knocks the enemy back out of reach; it walks back in and is punched again.
    ASSERT_GE(hitAt.size(), 2u);
    // The limit of 0.14 s sits just under the 0.16 s punch window. A glove that hit on every frame
    // of a window would leave gaps of only a frame and fail.
    for (size_t i = 1; i < hitAt.size(); ++i)
        EXPECT_GT(hitAt[i] - hitAt[i - 1], 0.14f) << "one hit per window";
    EXPECT_LT(Health(enemy), 1e6f);
    engine::Destroy(gloves->gameObject());
}

TEST_F(PowerWeaponContentTest, ABladeCutsAnEnemyItPassesThrough) {
    Enemy* enemy = Scene({3, 0, 0});
    world.Step();
    Blade* blade =
        engine::Instantiate(content::BladePrefab(), Vector3(-2, 1, 0), engine::Quaternion(1, 0, 0, 0));
    int hits = 0;
    enemy->TakeDamageEvent.Add([&](const DamagePack&) { ++hits; });
    // The blade is still 5 units away, which shows that no hit is counted before contact.
    world.Step(2);
    EXPECT_EQ(hits, 0);
    blade->transform()->SetPosition({3, 1, 0});
    // The blade stays inside the enemy for three steps and may cut only once, so the damage comes
    // from entering and not from staying.
    world.Step(3);
    EXPECT_EQ(hits, 1) << "one cut per entry";
    // It must leave and be stepped outside before it returns; without that the second visit would
    // not be a new entry.
    blade->transform()->SetPosition({-2, 1, 0});
    world.Step(3);
    blade->transform()->SetPosition({3, 1, 0});
    world.Step(3);
    EXPECT_EQ(hits, 2);
}

} // namespace

namespace {

// The enemy, the loose part and the fighter all stand close to the blast, so what happens to each
// depends on what it is and not on its distance.
TEST_F(PowerWeaponContentTest, ARocketBlastBesideTheFighterHitsEnemiesAndFlingsOnlyLooseParts) {
    Enemy* enemy = Scene({1.0f, 0, 0});
    Player* fighter = Player::Instance();
    ASSERT_NE(fighter, nullptr);
    engine::Rigidbody* part = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("LooseArm");
        // The part gets both the tag and the layer of a loose body part.
        go->tag = "BodyPart";
        go->layer = content::kBodyPartLayer;
        go->transform()->SetPosition({0.6f, 0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->size = Vector3(0.2f);
        part = go->AddComponent<engine::Rigidbody>();
        part->useGravity = false;
    }
    world.Step(2);
    // Read after the steps, so the difference below is the blast's damage alone.
    const float before = Health(enemy);
    // Without a target the rocket explodes where it stands, inside LoadProjectile, so the results
    // are read without another step.
    engine::Instantiate(content::RocketPrefab(), Vector3(0.5f, 0.5f, 0), engine::Quaternion(1, 0, 0, 0))
        ->LoadProjectile(nullptr, 9);
    EXPECT_FLOAT_EQ(Health(enemy), before - 9);
    EXPECT_GT(glm::length(part->velocity()), 19) << "the loose part is flung away";
    auto* body = fighter->gameObject()->GetComponent<engine::Rigidbody>();
    // The limit is 1 and not 0, which leaves room for small motion of the fighter's own body.
    EXPECT_LT(glm::length(body->velocity()), 1) << "the fighter is never flung (it would leave its floor)";
}

} // namespace
