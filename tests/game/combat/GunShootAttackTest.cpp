/*
 * Runs two shooting moves, one for the fighter and one for an enemy, through whole turns and
 * through single shots. For whole turns, a target enters the attacker's reach and StepRecording
 * logs the animator triggers with their times, so that order and spacing can be checked. Single
 * shots call the launch method directly: a point-blank target is hurt at once, a farther one gets
 * a bullet. A target that stays in reach starts another turn, so the turn tests remove it before
 * the current turn ends.
 */
#include "tests/game/combat/RangedFixture.h"

#include "game/combat/EShootingAttack.h"
#include "game/combat/GunShootAttack.h"

using engine::Vector3;

namespace {
struct GunShootAttackTest : RangedFixture {};
struct EShootingAttackTest : RangedFixture {};
} // namespace

TEST_F(GunShootAttackTest, ThreeShotsPlayDrawShootingThriceAndDisarmAQuarterSecondApart) {
    GunShootAttack* move = MakeFighterWith<GunShootAttack>();
    move->projectileCount = 3;
    std::vector<float> activations;
    move->AttackActivatedEvent.Add([&](float v) { activations.push_back(v); });
    Foe e = MakeEnemy({5, 0, 0});
    world.Step();
    EXPECT_FALSE(handGun->activeSelf()) << "the gun is hidden until drawn";
    Enter(e);
    StepRecording(hero.anim, {"Draw", "Shooting", "Disarm"}, 0.1f);
    // The turn is made of five quarter-second gaps: Draw to the first shot, two between the three
    // shots, one to Disarm and one to the release. That is 5 x 0.25 = 1.25, announced once at the
    // start, so changing projectileCount changes this number.
    ASSERT_EQ(activations, std::vector<float>{1.25f});
    EXPECT_EQ(hero.movement->Stops(), 1) << "held while shooting";
    EXPECT_TRUE(handGun->activeSelf());
    EXPECT_EQ(hero.movement->LookDirection(), Vector3(1, 0, 0)) << "faces the target";
    // This brings the turn to about 1.1 seconds: past Disarm at 1.0 but short of the release at
    // 1.25, so the target can leave before another turn begins.
    StepRecording(hero.anim, {"Draw", "Shooting", "Disarm"}, 1.0f);
    Leave(e); // the next turn waits for a new target
    EXPECT_EQ(FiredNames(), (std::vector<std::string>{"Draw", "Shooting", "Shooting", "Shooting", "Disarm"}));
    // A wait ends on a frame, so a gap may be off by one step of 1/60. The extra hundredth of a
    // step absorbs rounding.
    for (size_t i = 1; i < fired.size(); ++i)
        EXPECT_NEAR(fired[i].second - fired[i - 1].second, 0.25f, 1.01f / 60) << fired[i].first;
    // Stops reads 1 while the fighter is held and -1 once it is let go, so the release shows as -1
    // and not as 0.
    ASSERT_TRUE(world.StepUntil([&] { return hero.movement->Stops() == -1; }, 30));
    EXPECT_NEAR(Now() - fired.back().second, 0.25f, 1.01f / 60) << "released a quarter second after Disarm";
    EXPECT_EQ(hero.movement->LookDirection(), Vector3(0, 0, -1));
    EXPECT_FALSE(handGun->activeSelf());
}

TEST_F(GunShootAttackTest, ShotsHitPointBlankTargetsAtOnceAndFireBulletsAtFartherOnes) {
    GunShootAttack* move = MakeFighterWith<GunShootAttack>();
    move->projectilePrefab = &rangedtest::kBullet;
    Foe close = MakeEnemy({1.5f, 0, 0}, 30);
    Foe far = MakeEnemy({-4, 0, 0}, 30);
    world.Step();
    Enter(close);
    Enter(far);
    // Both targets are in reach and the close one takes the shot: 30 - 5 = 25. The far one is
    // aimed at only after the close one has left.
    move->LaunchProjectile();
    EXPECT_FLOAT_EQ(close.health->CurrentHealth(), 25) << "within 1.5: hit for 5 at once";
    EXPECT_EQ(Bullets(), 0) << "no bullet for a point-blank hit";

    Leave(close);
    move->LaunchProjectile();
    ASSERT_EQ(Bullets(), 1);
    PlayerProjectile* bullet = engine::FindObjectOfType<PlayerProjectile>();
    EXPECT_EQ(bullet->Direction(), Vector3(-1, 0, 0));
    // No world step is called after the launch, so the bullet makes its first move as part of it:
    // from x = 0.3, at 10 units a second for 1/60 second, to about 0.133.
    EXPECT_NEAR(bullet->transform()->position().x, 0.3f - 10.0f / 60, 1e-4f)
        << "leaves from the gun, one step out";
    EXPECT_FLOAT_EQ(bullet->transform()->position().y, 1.2f);
    EXPECT_FLOAT_EQ(far.health->CurrentHealth(), 30) << "not hit until the bullet arrives";

    Leave(far);
    move->LaunchProjectile();
    // The first bullet has had no step in which to fly on, so it is still there and the count is
    // two.
    ASSERT_EQ(Bullets(), 2);
    for (PlayerProjectile* b : engine::FindObjectsOfType<PlayerProjectile>())
        EXPECT_EQ(b->Direction(), Vector3(-1, 0, 0)) << "without a target the last aim is reused";
}

TEST_F(EShootingAttackTest, StandsShootsItsCountAndWalksOnAfterHalfASecond) {
    AddRegistry();
    Fighter f = MakeFighter({-6, 0, 0}, 10); // stands where it is
    {
        // The range trigger's events pass a collider, so the fighter needs one before it can be
        // reported as a target.
        engine::BuildScope scope;
        f.player->gameObject()->AddComponent<engine::BoxCollider>();
    }
    Foe gunner = MakeEnemy({0, 0, 0});
    EShootingAttack* move = nullptr;
    EnemyMovement* movement = nullptr;
    SimpleTrigger* reach = nullptr;
    {
        engine::BuildScope scope;
        engine::GameObject* go = gunner.enemy->gameObject();
        gunner.anim->SetController(rangedtest::RangedController());
        go->AddComponent<AAnimationEventTrigger>();
        movement = go->AddComponent<EnemyMovement>();
        movement->enemy = gunner.enemy;
        auto* enemyAttacker = go->AddComponent<PlayerAttacker>();
        // The enemy uses the same attacker class as the fighter; this tag is what makes it choose
        // the player as its target.
        enemyAttacker->attackTag = "Player";
        enemyAttacker->loadUI = false;
        reach = engine::GameObject::Create("Range", go->transform())->AddComponent<SimpleTrigger>();
        enemyAttacker->rangeTrigger = reach;
        move = engine::GameObject::Create("Gun", go->transform())->AddComponent<EShootingAttack>();
        move->projectileCount = 2;
        move->projectilePrefab = &rangedtest::kBullet;
        enemyAttacker->attacks.emplace_back(move);
    }
    world.Step();
    engine::Collider* fighterCollider = f.player->gameObject()->GetComponent<engine::Collider>();
    reach->EnterTriggerEvent.Raise(fighterCollider);
    StepRecording(gunner.anim, {"Shoot", "StopShooting"}, 0.1f);
    EXPECT_EQ(movement->ForceStopCount(), 1) << "stands while shooting";
    EXPECT_EQ(move->ShootDirection(), Vector3(-1, 0, 0));
    // The shots come at 0 and 0.25 seconds and StopShooting at 0.25 + 0.25 + 0.5 = 1.0. The target
    // leaves at about 0.8, inside the turn, and the last 0.3 seconds carry the log past the end.
    StepRecording(gunner.anim, {"Shoot", "StopShooting"}, 0.7f);
    reach->ExitTriggerEvent.Raise(fighterCollider); // the next turn waits for a new target
    StepRecording(gunner.anim, {"Shoot", "StopShooting"}, 0.3f);
    ASSERT_EQ(FiredNames(), (std::vector<std::string>{"Shoot", "Shoot", "StopShooting"}));
    EXPECT_NEAR(fired[2].second - fired[1].second, 0.75f, 1.01f / 60) << "a quarter second, then half";
    EXPECT_EQ(movement->ForceStopCount(), -1) << "walks on";
    // The target comes back so that the direct calls below have someone to aim at.
    reach->EnterTriggerEvent.Raise(fighterCollider);

    move->ShootProjectile();
    ASSERT_EQ(Bullets(), 1);
    EXPECT_EQ(engine::FindObjectOfType<PlayerProjectile>()->Direction(), Vector3(-1, 0, 0));

    float taken = 0;
    f.player->TakeDamageEvent.Add([&](const DamagePack& p) { taken += p.Damage; });
    // Moving the fighter from 6 units away to 1 turns the same call from a bullet into a direct
    // hit. The bullet count stays at 1, which is the earlier shot.
    f.player->transform()->SetPosition({-1, 0, 0});
    move->ShootProjectile();
    EXPECT_FLOAT_EQ(taken, 5) << "point blank: hit at once";
    EXPECT_EQ(Bullets(), 1);
    EXPECT_EQ(f.movement->Stops(), 1) << "and knocked back";
}
