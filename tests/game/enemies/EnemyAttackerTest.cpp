/*
 * Checks when an enemy punches and when the punch hurts. The attack component sets a "Punch"
 * trigger on a rhythm, but the damage comes from a separate animation event, which the tests send
 * by hand. MakeHero records the amount and attacker of the hits on the player, and PunchTimes
 * stands in for the animator by noting and clearing the trigger.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/animation/AnimationClip.h"

#include <vector>

using engine::Vector3;

namespace {
struct EnemyAttackerTest : FightFixture {
    Player* hero = nullptr;
    std::vector<float> hits;
    std::vector<IDamageable*> attackers;

    EnemyAttacker* MakeAttacker(Foe& foe) {
        engine::BuildScope scope;
        auto* a = foe.enemy->gameObject()->AddComponent<EnemyAttacker>();
        a->enemy = foe.enemy;
        a->anim = foe.anim;
        return a;
    }
    void MakeHero(Vector3 at) {
        hero = MakeBarePlayer(at);
        hero->TakeDamageEvent.Add([this](const DamagePack& p) {
            hits.push_back(p.Damage);
            attackers.push_back(p.Attacker.get());
        });
    }
    /// Steps frame by frame and notes when "Punch" was fired (then clears it, as a transition would).
    std::vector<float> PunchTimes(engine::Animator* anim, float seconds, int* restingGaps = nullptr) {
        std::vector<float> times;
        bool rested = false;
        const float end = Now() + seconds;
        while (Now() < end) {
            world.Step();
            // Remembers whether the attack layer reached zero weight at some frame since the last
            // punch. The wait before the first punch is not counted as a gap, because times is
            // still empty then.
            rested = rested || anim->GetLayerWeight(1) == 0;
            if (anim->IsTriggerSet("Punch")) {
                if (restingGaps && !times.empty() && rested) ++*restingGaps;
                times.push_back(Now());
                // Left set, the trigger would be counted again on every later frame.
                anim->ResetTrigger("Punch");
                rested = false;
            }
        }
        return times;
    }
};
} // namespace

TEST_F(EnemyAttackerTest, PunchesOnARhythmOfAboutFourSecondsWhileTheFighterIsInReach) {
    AddRegistry();
    MakeHero({0, 0, 0});
    Foe foe = MakeEnemy({1.1f, 0, 0}, 30, 7); // exactly at reach: attacks
    EnemyAttacker* attacker = MakeAttacker(foe);
    world.Step();
    const float start = Now();
    int restingGaps = 0;
    const auto times = PunchTimes(foe.anim, 12.5f, &restingGaps);
    // With the first punch at about 0.4 s and a cycle of 3.95 s, the punches fall near 0.4, 4.35,
    // 8.3 and 12.25 s; a fifth would come at 16.2 s.
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0] - start, 0.25f + 0.15f, 3.0f / 60) << "wind-up, then the layer blends in";
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 3.95f, 3.0f / 60) << "one cycle, give or take frame granularity";
    EXPECT_EQ(restingGaps, 3) << "the attack layer is blended back out between punches";
    EXPECT_FLOAT_EQ(attacker->Damage(), 7);
}

TEST_F(EnemyAttackerTest, OutOfReachNeverPunchesButAWindUpThatStartedFinishes) {
    AddRegistry();
    MakeHero({0, 0, 0});
    Foe far = MakeEnemy({1.2f, 0, 0});
    Foe near = MakeEnemy({1.0f, 0, 0});
    MakeAttacker(far);
    MakeAttacker(near);
    world.Step();
    world.Step(); // the reach test has passed for the near enemy: its wind-up runs
    near.enemy->transform()->SetPosition({9, 0, 0});
    // Longer than the 0.4 s from wind-up to trigger. Nothing clears the trigger here, so it can
    // still be read afterwards.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(far.anim->IsTriggerSet("Punch"));
    EXPECT_TRUE(near.anim->IsTriggerSet("Punch")) << "the punch follows even though the fighter is away";
}

TEST_F(EnemyAttackerTest, OnlyTheClipEventDealsTheHitWithTheEnemysDamage) {
    AddRegistry();
    MakeHero({0, 0, 0});
    Foe loaded = MakeEnemy({1, 0, 0}, 30, 12);
    // Gets no data, so its event still lands a hit but with a damage of 0.
    Foe unloaded = MakeEnemy({-1, 0, 0}, 30, 0, false);
    EnemyAttacker* a = MakeAttacker(loaded);
    EnemyAttacker* b = MakeAttacker(unloaded);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(hits.empty()) << "a punch animation without its event deals nothing";

    engine::AnimationEvent impact;
    impact.functionName = "DealDamage";
    a->OnAnimationEvent(impact);
    b->OnAnimationEvent(impact);
    engine::AnimationEvent other;
    other.functionName = "Footstep";
    a->OnAnimationEvent(other);
    // Two entries for three events: an event with another function name is ignored.
    EXPECT_EQ(hits, (std::vector<float>{12, 0}));
    EXPECT_EQ(attackers, (std::vector<IDamageable*>{loaded.enemy, unloaded.enemy}));

    // The damage is read from the enemy at the moment of the hit, so data that arrives late
    // applies to the next punch.
    unloaded.enemy->LoadData(30, 9);
    b->DealDamage();
    EXPECT_EQ(hits.back(), 9);
}

TEST_F(EnemyAttackerTest, AttackLoopEndsWhenTheFighterIsGone) {
    AddRegistry();
    MakeHero({0, 0, 0});
    Foe foe = MakeEnemy({1, 0, 0});
    EnemyAttacker* attacker = MakeAttacker(foe);
    world.Step();
    ASSERT_EQ(attacker->RunningRoutineCount(), 1);
    hero->DestroyDamageable(nullptr);
    // Longer than a whole attack cycle, so the routine gets to notice the loss wherever it was
    // waiting.
    world.StepSeconds(5);
    EXPECT_EQ(attacker->RunningRoutineCount(), 0);
    EXPECT_EQ(attacker->Target(), nullptr);
}
