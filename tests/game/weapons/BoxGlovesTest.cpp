/*
 * Checks the punches of the box gloves and how the gloves ride on the fighter. A punch is a
 * window: ActiveTrigger opens both trigger volumes, DeactiveTrigger closes them, and within one
 * window an enemy is hit at most once. The tests raise the volumes' enter events by hand instead
 * of waiting for contacts, then read health and knock-back. The last test steps the world and
 * follows the gloves' position.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

using engine::Vector3;

namespace {

struct BoxGlovesTest : PowerWeaponFixture {
    BoxGloves* gloves = nullptr;
    SimpleTrigger* left = nullptr;
    SimpleTrigger* right = nullptr;

    // Fills left and right from the first two triggers of the new gloves, so it has to run before
    // a test touches with either volume.
    void MakeGloves() {
        gloves = engine::Instantiate(powertest::GlovesTemplate(), Vector3(0), engine::Quaternion(1, 0, 0, 0));
        left = gloves->triggers[0].get();
        right = gloves->triggers[1].get();
    }
    // An enemy that can be pushed: the tests read the knock-back from the EnemyMovement added
    // here, which needs its enemy link and a curve set by hand.
    Foe MovingEnemy(Vector3 at, float health) {
        Foe f = MakeEnemy(at, health);
        engine::BuildScope scope;
        auto* move = f.enemy->gameObject()->AddComponent<EnemyMovement>();
        move->enemy = f.enemy;
        move->knockBackCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        return f;
    }
    // Raises the volume's event directly with the enemy's collider, so the enemy's distance from
    // the gloves does not matter.
    static void Touch(SimpleTrigger* volume, Foe& f) { volume->EnterTriggerEvent.Raise(f.collider); }
};

TEST_F(BoxGlovesTest, OnePunchWindowHitsEachEnemyOnceAcrossBothVolumesAndKnocksItBack) {
    AddRegistry();
    Player* hero = MakeBarePlayer();
    MakeGloves();
    Foe a = MovingEnemy({1, 0, 0}, 100);
    Foe b = MovingEnemy({1.2f, 0, 0}, 100);
    world.Step();
    EXPECT_FALSE(left->gameObject()->activeSelf()) << "the gloves start with closed windows";
    const float damage = stats->Damage();
    IDamageable* credited = nullptr;
    a.enemy->TakeDamageEvent.Add([&](const DamagePack& pack) { credited = pack.Attacker.get(); });

    gloves->OnAnimationEvent({0, "ActiveTrigger", ""});
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_TRUE(right->gameObject()->activeSelf());
    Touch(left, a);
    Touch(left, b);
    // Both volumes share one record of who was struck, so this touch must leave the health at 100
    // minus a single hit.
    Touch(right, a); // the same enemy through the other volume: no second hit
    EXPECT_FLOAT_EQ(a.health->CurrentHealth(), 100 - damage);
    EXPECT_FLOAT_EQ(b.health->CurrentHealth(), 100 - damage);
    EXPECT_EQ(credited, hero);
    EXPECT_TRUE(a.enemy->gameObject()->GetComponent<EnemyMovement>()->IsKnockedBack());
    EXPECT_TRUE(b.enemy->gameObject()->GetComponent<EnemyMovement>()->IsKnockedBack());

    gloves->OnAnimationEvent({0, "DeactiveTrigger", ""});
    EXPECT_FALSE(right->gameObject()->activeSelf());
    // Opening the window again forgets the enemies struck before. The direct call does the same as
    // the animation event named "ActiveTrigger" above.
    gloves->ActiveTrigger(); // the next punch
    Touch(right, a);
    EXPECT_FLOAT_EQ(a.health->CurrentHealth(), 100 - 2 * damage) << "a new window hits again";
}

// Each touch fails on one condition alone: first a living enemy with the wrong tag, then a dead
// one with the right tag.
TEST_F(BoxGlovesTest, DeadEnemiesAndOtherTagsAreIgnored) {
    AddRegistry();
    MakeBarePlayer();
    MakeGloves();
    Foe a = MovingEnemy({1, 0, 0}, 100);
    world.Step();
    gloves->ActiveTrigger();
    a.enemy->gameObject()->tag = "Untagged";
    Touch(left, a);
    EXPECT_FLOAT_EQ(a.health->CurrentHealth(), 100);
    a.enemy->gameObject()->tag = "Enemy";
    a.enemy->DestroyDamageable(nullptr);
    Touch(left, a);
    EXPECT_FLOAT_EQ(a.health->CurrentHealth(), 100);
}

struct BoxGlovesMovementTest : BoxGlovesTest {};

// The pelvis is a child of the fighter, 1 unit up, so moving the fighter from x = 2 to x = 3 moves
// the gloves from (2, 1, 0) to (3, 1, 0) within one frame. After the death they keep that last
// place.
TEST_F(BoxGlovesMovementTest, TheGlovesRideOnThePelvisAndStayWhereTheyAreOnceTheFighterHasDied) {
    AddRegistry();
    Player* hero = MakeBarePlayer({2, 0, 0});
    {
        engine::BuildScope scope;
        auto* pelvis = engine::GameObject::Create("Pelvis", hero->transform());
        pelvis->transform()->SetLocalPosition({0, 1, 0});
        hero->playerPelvis = pelvis->transform();
    }
    MakeGloves();
    world.Step(2);
    EXPECT_EQ(gloves->transform()->position(), Vector3(2, 1, 0));
    hero->transform()->SetPosition({3, 0, 0});
    world.Step();
    EXPECT_EQ(gloves->transform()->position(), Vector3(3, 1, 0));
    hero->DestroyDamageable(nullptr);
    world.Step(5);
    EXPECT_EQ(gloves->transform()->position(), Vector3(3, 1, 0));
}

} // namespace
