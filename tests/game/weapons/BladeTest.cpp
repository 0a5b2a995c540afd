/*
 * Checks how a blade cuts, pulses and follows the fighter. The hit tests call OnTriggerEnter by
 * hand and keep enemies out of reach, so the number of touches is exact. The results are read from
 * the enemy's health, from the blade's local scale, which shows the pulse, and from the velocity
 * of a pushed body. The last group lets BladeMovements run on its own and compares positions
 * before and after the fighter's death.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

using engine::Vector3;

namespace {

struct BladeTest : PowerWeaponFixture {
    Blade* MakeBlade(Vector3 at = {0, 0, 0}) {
        return engine::Instantiate(powertest::BladeTemplate(), at, engine::Quaternion(1, 0, 0, 0));
    }
};

TEST_F(BladeTest, EveryEntryCutsALivingEnemyForTheFightersDamageAndRestartsThePulse) {
    AddRegistry();
    talents->SetDamageLevel(1);
    Player* hero = MakeBarePlayer();
    Foe foe = MakeEnemy({6, 0, 0}, 100); // out of reach: only the test's touches count
    Blade* blade = MakeBlade();
    world.Step();
    EXPECT_FLOAT_EQ(blade->Damage(), stats->Damage());
    IDamageable* attacker = nullptr;
    foe.enemy->TakeDamageEvent.Add([&](const DamagePack& pack) { attacker = pack.Attacker.get(); });
    blade->OnTriggerEnter(*foe.collider);
    world.Step(6); // 0.1 s: the middle of the 0.2 s pulse, curve value 1
    EXPECT_NEAR(blade->transform()->localScale().x, 1.5f, 0.1f);
    blade->OnTriggerEnter(*foe.collider); // brushed again within the pulse
    world.Step();
    // A pulse that simply went on would still be near its peak of 1.5 one frame after the middle.
    // A scale below 1.2 is only possible if the second touch set it back to the start.
    EXPECT_LT(blade->transform()->localScale().x, 1.2f) << "the pulse started again";
    EXPECT_FLOAT_EQ(foe.health->CurrentHealth(), 100 - 2 * stats->Damage());
    EXPECT_EQ(attacker, hero);
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(blade->transform()->localScale().x, 1) << "back to size when the pulse ends";
}

// The part carries an Enemy component, so only its tag can keep it from being hit. It must leave
// with an upward speed between 5 and 10 and no sideways speed.
TEST_F(BladeTest, LooseBodyPartsAreFlungUpNeverHitAndOtherTagsAreIgnored) {
    AddRegistry();
    MakeBarePlayer();
    Blade* blade = MakeBlade();
    Foe dead = MakeEnemy({6, 0, 0}, 10);
    engine::Rigidbody* partBody = nullptr;
    engine::BoxCollider* part = nullptr;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Arm");
        go->tag = "BodyPart";
        part = go->AddComponent<engine::BoxCollider>();
        partBody = go->AddComponent<engine::Rigidbody>();
        // Without gravity the velocity comes from the push alone.
        partBody->useGravity = false;
        go->AddComponent<Enemy>(); // even a damageable part is only pushed
    }
    world.Step();
    dead.enemy->DestroyDamageable(nullptr);
    blade->OnTriggerEnter(*part);
    EXPECT_GE(partBody->velocity().y, 5);
    EXPECT_LE(partBody->velocity().y, 10);
    EXPECT_FLOAT_EQ(partBody->velocity().x, 0);
    blade->OnTriggerEnter(*dead.collider); // dead: pulses but no hit
    world.Step(6);
    // The pulse shows that the touch was noticed, so the unchanged health of 10 means that the hit
    // was withheld from a dead enemy.
    EXPECT_GT(blade->transform()->localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(dead.health->CurrentHealth(), 10);
}

// The blade keeps the damage it has read. A higher talent level alone changes nothing; only the
// skill's ValueChangedEvent makes it read the fighter's stats again.
TEST_F(BladeTest, ChangedSkillValuesMakeTheBladeReadTheFightersDamageAgain) {
    AddRegistry();
    MakeBarePlayer();
    SkillDataHolder* skill = MakeSkill("Blades", 3);
    Blade* blade = MakeBlade();
    blade->skillDataHolder = skill;
    world.Step();
    const float before = blade->Damage();
    talents->SetDamageLevel(3);
    EXPECT_FLOAT_EQ(blade->Damage(), before);
    skill->ValueChangedEvent.Raise();
    EXPECT_FLOAT_EQ(blade->Damage(), stats->Damage());
    EXPECT_GT(blade->Damage(), before);
}

struct BladeMovementsTest : BladeTest {};

TEST_F(BladeMovementsTest, CatchUpWithTheFighterAndStayPutOnceItHasDied) {
    AddRegistry();
    Player* hero = MakeBarePlayer({2, 0, 0});
    Blade* blade = MakeBlade({2, 0, 0});
    blade->gameObject()->GetComponent<BladeMovements>()->LoadFollowOffset({0, 1, 0});
    world.Step(); // first frame: follow target found, first step 1/6 of the way
    EXPECT_NEAR(blade->transform()->position().y, 1 / 6.0f, 1e-4f);
    world.StepSeconds(1);
    EXPECT_NEAR(glm::distance(blade->transform()->position(), Vector3(2, 1, 0)), 0, 0.01f);
    hero->transform()->SetPosition({5, 0, 0});
    // The target is now 3 units away in x. Closing 1/6 of the remaining gap in each of three
    // frames leaves about 58 % of it, which puts the blade near x = 3.26, on its way but not
    // there.
    world.Step(3);
    const Vector3 atDeath = blade->transform()->position();
    EXPECT_GT(atDeath.x, 2.5f);
    hero->DestroyDamageable(nullptr);
    world.StepSeconds(1);
    EXPECT_EQ(blade->transform()->position(), atDeath);
}

} // namespace
