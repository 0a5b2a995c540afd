/*
 * Plays three timed skill moves through a fighter's attack rotation and checks when their weapons
 * appear, how long they stay and when the rotation moves on. A table of cases drives most tests,
 * so what differs between the moves sits in its rows. A pass clears the world, adds the registry,
 * builds a fighter and steps until the move's activation event fires; the lengths and times
 * recorded from that event are what the tests measure. Tests that need a quiet gap between two
 * turns append a slow second move.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

#include "game/combat/BladeAttack.h"
#include "game/combat/GlovesAttack.h"
#include "game/combat/RocketLauncherAttack.h"
#include "game/weapons/RocketLauncherShooter.h"

#include <functional>

using engine::Vector3;
using powertest::Alive;

namespace {

const engine::Prefab<RocketLauncherShooter>& LauncherTemplate() {
    // Static because the move keeps a pointer to this prefab, which must outlive the call.
    static const engine::Prefab<RocketLauncherShooter> prefab("SkillTestLauncher", [] {
        return engine::GameObject::Create("Launcher")->AddComponent<RocketLauncherShooter>();
    });
    return prefab;
}

// The three skill moves played in the fighter's rotation.
struct SkillMoveCase {
    const char* name;
    std::function<TimedSkillAttack*(engine::GameObject*)> make;
    // Counts by weapon type over the whole world, so weapons left from an earlier case would spoil
    // the count.
    std::function<int()> alive;
    PowerWeaponKind kind;
    int perTurn;
    bool holdsForDuration; // the gloves keep the rotation for their whole time
};

// Returned by value: a loop over Cases() keeps the table alive to its end, while Cases()[0] lasts
// only for the statement that uses it.
std::vector<SkillMoveCase> Cases() {
    return {
        {"BladeAttack",
         [](engine::GameObject* go) {
             auto* m = go->AddComponent<BladeAttack>();
             m->blade = &powertest::BladeTemplate();
             // Two offsets, one blade each, which is where this row's perTurn of 2 comes from.
             m->bladeOffsets = {{1, 1, 0}, {-1, 1, 0}};
             return m;
         },
         [] { return Alive<Blade>(); }, PowerWeaponKind::Blades, 2, false},
        {"GlovesAttack",
         [](engine::GameObject* go) {
             auto* m = go->AddComponent<GlovesAttack>();
             m->boxGlovesPrefab = &powertest::GlovesTemplate();
             return m;
         },
         [] { return Alive<BoxGloves>(); }, PowerWeaponKind::Gloves, 1, true},
        {"RocketLauncherAttack",
         [](engine::GameObject* go) {
             auto* m = go->AddComponent<RocketLauncherAttack>();
             m->blade = &LauncherTemplate();
             return m;
         },
         [] { return Alive<RocketLauncherShooter>(); }, PowerWeaponKind::Rockets, 1, false},
    };
}

struct TimedSkillAttackTest : PowerWeaponFixture {
    PlayerAttacker* attacker = nullptr;
    TimedSkillAttack* move = nullptr;
    SkillDataHolder* skill = nullptr;
    // Entry i here and in activatedAt describe the same activation only while both lists are
    // cleared together, so a test that reads times must clear both.
    std::vector<float> activations;
    std::vector<float> activatedAt;

    /// A fighter whose rotation holds the skill move then a marker move that ends at once.
    void MakeFighterWith(const SkillMoveCase& c, float duration) {
        skill = MakeSkill(std::string("Skill_") + c.name, duration);
        // The scope stays open until the method returns, so the skill data, the event handler and
        // the rotation entry are all set before it closes.
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Fighter");
        go->tag = "Player";
        go->AddComponent<Player>();
        attacker = go->AddComponent<PlayerAttacker>();
        attacker->loadUI = false;
        move = c.make(engine::GameObject::Create(c.name, go->transform()));
        move->skillDataHolder = skill;
        move->AttackActivatedEvent.Add([this](float length) {
            activations.push_back(length);
            activatedAt.push_back(Now());
        });
        // The only entry added here: unless a test appends another, the move's next turn follows
        // its own last one.
        attacker->attacks.emplace_back(move);
    }
};

TEST_F(TimedSkillAttackTest, ATurnPutsTheWeaponOutForTheDurationAndHandsTheRotationBackOnTime) {
    for (const SkillMoveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        world.runtime().DestroyAll();
        activations.clear();
        activatedAt.clear();
        AddRegistry();
        AddTally();
        MakeFighterWith(c, 3);
        ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 3)); // the rotation's first turn
        ASSERT_EQ(activations.size(), 1u);
        EXPECT_FLOAT_EQ(activations[0], 3) << "the icon drains over the duration";
        EXPECT_EQ(c.alive(), c.perTurn);
        EXPECT_EQ(tally->Uses(c.kind), 1);
        // The next turn of the same move comes after its wait: 0.25 s, or the whole duration.
        ASSERT_TRUE(world.StepUntil([&] { return activations.size() == 2; }, 400));
        const float wait = activatedAt[1] - activatedAt[0];
        // The tolerance is 3/60 = 0.05 s, so a blade wait passes from 0.20 to 0.30 s and a gloves
        // wait from 2.95 to 3.05 s.
        EXPECT_NEAR(wait, c.holdsForDuration ? 3.0f : 0.25f, 3.0f / 60);
        // Old and new blades standing together would count 4 instead of 2, so one more step passes
        // before the count.
        world.Step();
        EXPECT_EQ(c.alive(), c.perTurn) << "the new turn replaced the old weapons";
    }
}

TEST_F(TimedSkillAttackTest, TheWeaponGoesWhenTheTimerRunsOutBeforeTheNextTurn) {
    for (const SkillMoveCase& c : Cases()) {
        // Gloves hold the rotation until their time is up, which leaves no gap between the end of
        // the timer and the next turn.
        if (c.holdsForDuration) continue;
        SCOPED_TRACE(c.name);
        world.runtime().DestroyAll();
        activations.clear();
        AddRegistry();
        MakeFighterWith(c, 1);
        // A slow second move so the skill's next turn comes late.
        {
            engine::BuildScope scope;
            auto* slow = engine::GameObject::Create("Slow")->AddComponent<GlovesAttack>();
            // The skill hands over after about 0.25 s and these gloves hold the rotation for 2 s
            // more, so its next turn comes near 2.25 s, well after the check at about 1.1 s.
            slow->skillDataHolder = MakeSkill(std::string("Slow_") + c.name, 2);
            attacker->attacks.emplace_back(slow);
        }
        ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 3));
        world.Step();
        EXPECT_EQ(c.alive(), c.perTurn);
        world.StepSeconds(1.1f);
        EXPECT_EQ(c.alive(), 0) << "removed by the timer after 1 s";
        EXPECT_EQ(activations.size(), 1u);
    }
}

TEST_F(TimedSkillAttackTest, AZeroDurationRemovesTheWeaponsInTheStepThatCreatedThem) {
    for (const SkillMoveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        world.runtime().DestroyAll();
        activations.clear();
        AddRegistry();
        MakeFighterWith(c, 0);
        ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 3));
        EXPECT_FLOAT_EQ(activations[0], 0);
        // No step is taken between the activation and this count, so a weapon that lasted even one
        // step longer would fail.
        EXPECT_EQ(c.alive(), 0);
    }
}

TEST_F(TimedSkillAttackTest, ChangingTheSkillDataLengthensARunningTimer) {
    AddRegistry();
    MakeFighterWith(Cases()[0], 1);
    {
        engine::BuildScope scope;
        auto* slow = engine::GameObject::Create("Slow")->AddComponent<GlovesAttack>();
        // Five seconds keep the second blade turn beyond the last check at 2.1 s; otherwise fresh
        // blades could pass for the old ones.
        slow->skillDataHolder = MakeSkill("Slow", 5);
        attacker->attacks.emplace_back(slow);
    }
    ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 3));
    world.StepSeconds(0.5f);
    // Changes the holder the move already points to, 0.5 s into a 1 s timer: the blades must
    // outlive 1 s, still be out at 1.5 s and be gone by 2.1 s.
    SetSkillValue(skill, "Duration", 2);
    world.StepSeconds(1);
    EXPECT_EQ(Alive<Blade>(), 2) << "still out at 1.5 s";
    world.StepSeconds(0.6f);
    EXPECT_EQ(Alive<Blade>(), 0);
}

TEST_F(TimedSkillAttackTest, WithoutALivingFighterATurnCreatesNothing) {
    for (const SkillMoveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        world.runtime().DestroyAll();
        activations.clear();
        AddRegistry();
        AddTally();
        MakeFighterWith(c, 2);
        // Set before the first step, so no turn is played while the fighter lives.
        attacker->gameObject()->GetComponent<Player>()->SetIsDead(true);
        ASSERT_TRUE(world.StepUntil([&] { return !activations.empty(); }, 3)) << "the turn is still played";
        EXPECT_EQ(c.alive(), 0);
        EXPECT_EQ(tally->Uses(c.kind), 0);
    }
}

} // namespace
