/*
 * Takes the fighter's punch, knee strike and flying kick and the enemy's punch through their
 * turns. A target entering the melee trigger lets the attacker start a move, which raises
 * AttackActivatedEvent and then sets its animator trigger. Damage comes separately, when the
 * animation event dispatcher is called with the name stored in the move's record or, for the kick,
 * through FlyDamage. The tests make those calls by hand, so timing and damage can be checked apart
 * from each other.
 */
#include "tests/game/player/FightFixture.h"

#include "game/combat/EPonchAttack.h"
#include "game/combat/FlyAttack.h"
#include "game/combat/KneeAttack.h"
#include "game/combat/SimplePunch.h"

#include <string>
#include <vector>

using engine::Vector3;

namespace {
struct MeleeMovesTest : FightFixture {
    Player* hero = nullptr;
    PlayerAttacker* attacker = nullptr;
    AAnimationEventTrigger* dispatcher = nullptr;
    engine::Animator* anim = nullptr;
    SimpleTrigger* melee = nullptr;

    /// The fighter with one move of type M in its rotation; the move's record answers to `eventName`.
    template <typename M> M* MakeFighterWith(const std::string& eventName) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Fighter");
        go->tag = "Player";
        anim = AddAnimator(go);
        hero = go->AddComponent<Player>();
        dispatcher = go->AddComponent<AAnimationEventTrigger>();
        attacker = go->AddComponent<PlayerAttacker>();
        attacker->anim = anim;
        attacker->loadUI = false;
        melee = engine::GameObject::Create("Melee", go->transform())->AddComponent<SimpleTrigger>();
        attacker->meleeTrigger = melee;
        auto* move = engine::GameObject::Create("Move", go->transform())->AddComponent<M>();
        move->playerStats = stats;
        // The dispatcher finds a move's record by this name, so it must equal the string a test
        // later passes to CallEvent.
        move->animEvent->eventName = eventName;
        attacker->attacks.emplace_back(move);
        return move;
    }
    // Raising the event directly lets the test decide who is in reach, whatever the positions and
    // the physics say.
    void Enter(Foe& f) { melee->EnterTriggerEvent.Raise(f.collider); }
};
} // namespace

TEST_F(MeleeMovesTest, PunchStartsItsIconDrainBeforeTheLayerBlendAndThePunchTrigger) {
    AddRegistry();
    SimplePunch* punch = MakeFighterWith<SimplePunch>("PunchHit");
    float activatedAt = -1, activation = 0;
    std::vector<float> layerAtActivation;
    punch->AttackActivatedEvent.Add([&](float length) {
        activatedAt = Now();
        activation = length;
        // The weight is sampled inside the event because it changes soon after: it is 0 here and
        // already 1 when the Punch trigger is set.
        layerAtActivation.push_back(anim->GetLayerWeight(1));
    });
    Foe e = MakeEnemy({1, 0, 0});
    world.StepSeconds(0.2f);
    EXPECT_LT(activatedAt, 0) << "no target in reach: the punch waits";
    Enter(e);
    ASSERT_TRUE(world.StepUntil([&] { return anim->IsTriggerSet("Punch"); }, 30));
    EXPECT_FLOAT_EQ(activation, 0.4f);
    EXPECT_EQ(layerAtActivation, std::vector<float>{0});
    EXPECT_EQ(anim->GetLayerWeight(1), 1) << "blended in before the trigger";
    // The gap is the layer's blend-in time of 0.05 seconds, give or take one and a half frames.
    EXPECT_NEAR(Now() - activatedAt, 0.05f, 1.5f / 60);
    anim->ResetTrigger("Punch");
    const float triggeredAt = Now();
    ASSERT_TRUE(world.StepUntil([&] { return layerAtActivation.size() == 2; }, 60))
        << "the punch plays again";
    EXPECT_EQ(layerAtActivation[1], 0) << "blended back out after the hold, before the next turn";
    // By now activatedAt belongs to the second punch. Between the first trigger and that moment
    // lie the hold of 0.4 seconds and the blend back out of 0.05, so at least 0.45 in all.
    EXPECT_GE(activatedAt - triggeredAt, 0.4f + 0.05f);
}

TEST_F(MeleeMovesTest, TheClipEventHitsTheNearestMeleeTargetForTheFightersDamage) {
    AddRegistry();
    // Two levels add 5 to the base damage of 10, so the one hit below takes 15: 100 - 15 = 85.
    talents->SetDamageLevel(2);
    MakeFighterWith<SimplePunch>("PunchHit");
    Foe e = MakeEnemy({1, 0, 0}, 100);
    world.Step();
    dispatcher->CallEvent("PunchHit"); // nobody in reach: nothing happens
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 100);
    Enter(e);
    IDamageable* credited = nullptr;
    e.enemy->TakeDamageEvent.Add([&](const DamagePack& p) { credited = p.Attacker.get(); });
    engine::AnimationEvent clip;
    clip.functionName = "CallEvent";
    clip.stringParameter = "PunchHit";
    // This hit takes the route of a real clip, where the event carries a function name and a
    // string and the dispatcher turns them into the call. The earlier miss called CallEvent
    // directly.
    dispatcher->OnAnimationEvent(clip);
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 85) << "base 10 plus two talent levels";
    EXPECT_EQ(credited, hero);
}

TEST_F(MeleeMovesTest, ASecondImpactOfTheSameClipHitsTheNextNearestTarget) {
    AddRegistry();
    KneeAttack* knee = MakeFighterWith<KneeAttack>("KneeHit");
    Foe first = MakeEnemy({1, 0, 0}, 10);
    Foe second = MakeEnemy({-1.5f, 0, 0}, 30);
    world.Step();
    Enter(first);
    Enter(second);
    float activation = 0;
    knee->AttackActivatedEvent.Add([&](float v) { activation = v; });
    ASSERT_TRUE(world.StepUntil([&] { return anim->IsTriggerSet("KneeAttack"); }, 30));
    EXPECT_FLOAT_EQ(activation, 0.25f);
    EXPECT_EQ(anim->GetLayerWeight(1), 0) << "the knee strike leaves the attack layer alone";
    // The first target has 10 health and dies from this one hit. The same event called again then
    // finds the other target, farther off at 1.5, and takes it from 30 to 20.
    dispatcher->CallEvent("KneeHit");
    EXPECT_TRUE(first.enemy->IsDead());
    dispatcher->CallEvent("KneeHit");
    EXPECT_FLOAT_EQ(second.health->CurrentHealth(), 20);
}

TEST_F(MeleeMovesTest, FlyingKickHoldsLongestAndLandsThroughItsOwnHit) {
    AddRegistry();
    FlyAttack* kick = MakeFighterWith<FlyAttack>("KickHit");
    Foe e = MakeEnemy({1, 0, 0}, 50);
    world.Step();
    Enter(e);
    std::vector<float> activations;
    kick->AttackActivatedEvent.Add([&](float v) { activations.push_back(v); });
    ASSERT_TRUE(world.StepUntil([&] { return anim->IsTriggerSet("FlyAttack"); }, 30));
    anim->ResetTrigger("FlyAttack");
    // The kick is landed through its own method here, not through the "KickHit" event: 50 - 10 =
    // 40.
    kick->FlyDamage();
    EXPECT_FLOAT_EQ(e.health->CurrentHealth(), 40);
    // The kick holds for 1.1 seconds. After 1.0 the first turn is still running, and 0.2 more
    // reaches 1.2, by which time the only move has come up again.
    world.StepSeconds(1.0f);
    EXPECT_EQ(activations.size(), 1u) << "still holding";
    world.StepSeconds(0.2f);
    EXPECT_EQ(activations.size(), 2u) << "the next turn of the only move";
    EXPECT_FLOAT_EQ(activations[0], 1.1f);
}

TEST_F(MeleeMovesTest, EnemyPunchWorksOnTheObjectCarryingItsAttackerAndCreditsTheEnemy) {
    AddRegistry();
    Fighter f = MakeFighter({0, 0, 0});
    Foe brute = MakeEnemy({1, 0, 0});
    EPonchAttack* punch = nullptr;
    AAnimationEventTrigger* enemyDispatcher = nullptr;
    SimpleTrigger* reach = nullptr;
    {
        engine::BuildScope scope;
        auto* go = brute.enemy->gameObject();
        enemyDispatcher = go->AddComponent<AAnimationEventTrigger>();
        auto* enemyAttacker = go->AddComponent<PlayerAttacker>();
        enemyAttacker->anim = brute.anim;
        // The attacker class is the one the fighter uses, so the tag has to point it at the
        // player.
        enemyAttacker->attackTag = "Player";
        enemyAttacker->loadUI = false;
        reach = engine::GameObject::Create("Reach", go->transform())->AddComponent<SimpleTrigger>();
        enemyAttacker->meleeTrigger = reach;
        punch = engine::GameObject::Create("EPonch", go->transform())->AddComponent<EPonchAttack>();
        punch->attackEvent->eventName = "EnemyPunchHit";
        // This reference decides who is named as the attacker in the damage pack, which the credit
        // check below reads.
        punch->_enemy = brute.enemy;
        enemyAttacker->attacks.emplace_back(punch);
    }
    auto* fighterCollider = f.player->gameObject()->AddComponent<engine::BoxCollider>();
    world.Step();
    // Nothing above adds the record by hand: the punch, though on a child object, has registered
    // it with the dispatcher on the enemy itself.
    ASSERT_EQ(enemyDispatcher->events.size(), 1u);
    reach->EnterTriggerEvent.Raise(fighterCollider);
    ASSERT_TRUE(world.StepUntil([&] { return brute.anim->IsTriggerSet("Punch"); }, 30));
    EXPECT_EQ(brute.anim->GetLayerWeight(1), 1);
    IDamageable* credited = nullptr;
    f.player->TakeDamageEvent.Add([&](const DamagePack& p) { credited = p.Attacker.get(); });
    enemyDispatcher->CallEvent("EnemyPunchHit");
    EXPECT_FLOAT_EQ(f.health->CurrentHealth(), 90);
    EXPECT_EQ(credited, brute.enemy);
    // Both animators know a trigger called "Punch", so a move that drove the wrong one would show
    // up here.
    EXPECT_FALSE(f.anim->IsTriggerSet("Punch")) << "the fighter's own animator is left alone";
}
