/*
 * Checks the managers that put power weapons out for a set duration and then wait for a cooldown.
 * The first group starts single uses of the blade manager by hand through DoOneLoop and looks at
 * the blades' places, their number and their end. The second group runs blades, gloves and rockets
 * through the same tests from a table of cases, with the endless loop switched on or left off.
 * Durations and cooldowns come from a SkillDataHolder, and in some tests a tally counts the uses
 * per weapon kind.
 */
#include "tests/game/weapons/PowerWeaponFixture.h"

#include "game/weapons/BladeManager.h"
#include "game/weapons/BoxGlovesManager.h"
#include "game/weapons/RocketLauncherManager.h"
#include "game/weapons/RocketLauncherShooter.h"

#include <functional>

using engine::Vector3;
using powertest::Alive;

namespace {

// Both pointers refer to the objects of the latest MakeManager call and are null before it, so a
// test has to call that first.
struct BladeManagerTest : PowerWeaponFixture {
    BladeManager* manager = nullptr;
    SkillDataHolder* skill = nullptr;

    BladeManager* MakeManager(float duration, float cooldown, bool autoStart = false) {
        skill = MakeSkill("BladeSkill", duration, cooldown);
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("BladeManager");
        go->tag = "BladeManager";
        manager = go->AddComponent<BladeManager>();
        manager->skillDataHolder = skill;
        manager->blade = &powertest::BladeTemplate();
        // Four offsets serve two uses of two blades each: the first pair at height 1, the second
        // at height 2.
        manager->bladeOffsets = {{1, 1, 0}, {-1, 1, 0}, {1, 2, 0}, {-1, 2, 0}};
        manager->AutoStart = autoStart;
        return manager;
    }
    // Lists the offsets in the order of LoadedBlades, so comparing the result checks which blade
    // got which place, not only which offsets are in use. Each loaded blade must carry a
    // BladeMovements.
    std::vector<Vector3> Offsets() const {
        std::vector<Vector3> out;
        for (const auto& b : manager->LoadedBlades())
            out.push_back(b->gameObject()->GetComponent<BladeMovements>()->offset);
        return out;
    }
};

TEST_F(BladeManagerTest, OneUsePutsTwoBladesAtTheFighterThatSettleAtTheirOffsetsAndGoAfterTheDuration) {
    AddRegistry();
    AddTally();
    MakeBarePlayer({3, 0, 0});
    MakeManager(5, 1);
    world.Step();
    EXPECT_FLOAT_EQ(manager->Duration(), 5);
    EXPECT_FLOAT_EQ(manager->Cooldown(), 1);
    const float startedAt = Now();
    manager->StartCoroutine(manager->DoOneLoop());
    // No frame has been stepped since StartCoroutine, so the blades must come out in the part of
    // the routine that runs at once, before its first wait.
    ASSERT_EQ(manager->LoadedBlades().size(), 2u);
    for (const auto& b : manager->LoadedBlades())
        EXPECT_EQ(b->transform()->position(), Vector3(3, 0, 0));
    EXPECT_EQ(Offsets(), (std::vector<Vector3>{{1, 1, 0}, {-1, 1, 0}}));
    EXPECT_EQ(tally->Uses(PowerWeaponKind::Blades), 1);
    world.StepSeconds(2);
    // The fighter stands at (3, 0, 0) and the first offset is (1, 1, 0), so the blade settles at
    // (4, 1, 0).
    EXPECT_NEAR(glm::distance(manager->LoadedBlades()[0]->transform()->position(), Vector3(4, 1, 0)), 0,
                0.01f);
    ASSERT_TRUE(world.StepUntil([&] { return Alive<Blade>() == 0; }, 600));
    EXPECT_NEAR(Now() - startedAt, 5, 2.5f / 60);
    EXPECT_TRUE(manager->LoadedBlades().empty());
}

// The second use starts about 1 s into the first and would last until about 5 s on its own. The
// end of the first use at about 4 s empties the whole list, so the later blades go about a second
// early.
TEST_F(BladeManagerTest, ASecondUseDuringTheFirstTakesTheNextOffsetsAndTheFirstEndRemovesAllFour) {
    AddRegistry();
    MakeBarePlayer();
    MakeManager(4, 0);
    world.Step();
    manager->StartCoroutine(manager->DoOneLoop());
    world.StepSeconds(1);
    manager->StartCoroutine(manager->DoOneLoop());
    EXPECT_EQ(Offsets(), (std::vector<Vector3>{{1, 1, 0}, {-1, 1, 0}, {1, 2, 0}, {-1, 2, 0}}));
    world.Step();
    EXPECT_EQ(Alive<Blade>(), 4);
    ASSERT_TRUE(world.StepUntil([&] { return manager->LoadedBlades().empty(); }, 600));
    // The extra 1/60 is the single frame stepped before the first use was started.
    EXPECT_NEAR(Now(), 4 + 1 / 60.0f, 3.0f / 60) << "the first use's end";
    // The list is empty before the objects are gone, so one more frame is needed before the living
    // blades are counted.
    world.Step();
    EXPECT_EQ(Alive<Blade>(), 0);
    world.StepSeconds(1.5f); // the second use's end finds nothing and breaks nothing
    EXPECT_EQ(Alive<Blade>(), 0);
    EXPECT_EQ(manager->RunningRoutineCount(), 0);
}

// One use needs two places but only one offset exists, so the second blade falls back to the last
// entry instead of reading past the end.
TEST_F(BladeManagerTest, MoreBladesThanOffsetsReuseTheLastOffset) {
    AddRegistry();
    MakeBarePlayer();
    MakeManager(4, 0);
    manager->bladeOffsets.assign(1, Vector3(1, 0, 0)); // not a braced list: GCC -O3 sees it as unset
    world.Step();
    manager->StartCoroutine(manager->DoOneLoop());
    EXPECT_EQ(Offsets(), (std::vector<Vector3>{{1, 0, 0}, {1, 0, 0}}));
}

// Covers both ways of lacking a fighter: none was ever made, and one that has just died. Neither
// use may reach the tally.
TEST_F(BladeManagerTest, AUseWithoutALivingFighterCreatesNothingAndIsNotCounted) {
    AddRegistry();
    AddTally();
    MakeManager(1, 0);
    world.Step();
    manager->StartCoroutine(manager->DoOneLoop());
    world.Step();
    EXPECT_EQ(Alive<Blade>(), 0);
    Player* hero = MakeBarePlayer();
    world.Step();
    hero->DestroyDamageable(nullptr); // dead: its object goes at the end of this frame
    manager->StartCoroutine(manager->DoOneLoop());
    world.Step();
    EXPECT_EQ(Alive<Blade>(), 0);
    EXPECT_EQ(tally->Uses(PowerWeaponKind::Blades), 0);
}

TEST_F(BladeManagerTest, ASkillWithoutItsValuesIsReportedByName) {
    // Opened before the manager exists, so that messages from its first frame are caught as well.
    engine::Debug::Capture log;
    AddRegistry();
    MakeManager(2, -1);
    world.Step();
    EXPECT_FLOAT_EQ(manager->Duration(), 2);
    EXPECT_TRUE(log.Contains("skill data \"BladeSkill\" has no \"Cooldown\" value"));
}

// The managers share one loop; each puts out its own objects.
struct TimedWeaponManagerTest : PowerWeaponFixture {
    // One row for each manager type. The make function adds the manager to a given object and sets
    // its prefab, but leaves the skill and the start flag to the test. The alive function counts
    // the objects of that weapon's type in the world, and perUse is how many of them one use puts
    // out.
    struct Case {
        const char* name;
        std::function<TimedWeaponManager*(engine::GameObject*)> make;
        std::function<int()> alive;
        PowerWeaponKind kind;
        int perUse;
    };
    static const engine::Prefab<RocketLauncherShooter>& Launcher() {
        // Static because the managers keep a pointer to the prefab, which therefore has to outlive
        // the call.
        static const engine::Prefab<RocketLauncherShooter> prefab("TestLauncher", [] {
            return engine::GameObject::Create("Launcher")->AddComponent<RocketLauncherShooter>();
        });
        return prefab;
    }
    std::vector<Case> Cases() {
        return {
            {"blades",
             [](engine::GameObject* go) {
                 auto* m = go->AddComponent<BladeManager>();
                 m->blade = &powertest::BladeTemplate();
                 m->bladeOffsets = {{1, 0, 0}, {-1, 0, 0}};
                 return m;
             },
             [] { return Alive<Blade>(); }, PowerWeaponKind::Blades, 2},
            {"gloves",
             [](engine::GameObject* go) {
                 auto* m = go->AddComponent<BoxGlovesManager>();
                 m->boxGlovesPrefab = &powertest::GlovesTemplate();
                 return m;
             },
             [] { return Alive<BoxGloves>(); }, PowerWeaponKind::Gloves, 1},
            {"rockets",
             [](engine::GameObject* go) {
                 auto* m = go->AddComponent<RocketLauncherManager>();
                 m->rocketLauncherShooter = &Launcher();
                 return m;
             },
             [] { return Alive<RocketLauncherShooter>(); }, PowerWeaponKind::Rockets, 1},
        };
    }
};

// With a duration of 1 s and a cooldown of 2 s the weapons are out from 0 to 1 s and again from 3
// s. The checks fall at about 1.1 s (gone), 2.9 s (still gone) and 3.1 s (out again).
TEST_F(TimedWeaponManagerTest, TheEndlessLoopAlternatesTheDurationAndTheCooldownForEveryManager) {
    AddRegistry();
    AddTally();
    MakeBarePlayer();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        SkillDataHolder* skill = MakeSkill(std::string("Skill_") + c.name, 1, 2);
        TimedWeaponManager* manager = nullptr;
        {
            engine::BuildScope scope;
            manager = c.make(engine::GameObject::Create(c.name));
            manager->skillDataHolder = skill;
            manager->autoStart = true;
        }
        world.Step(); // first frame: the loop starts and puts the weapons out
        EXPECT_TRUE(manager->_mainLoopCoroutine.IsRunning());
        EXPECT_EQ(c.alive(), c.perUse);
        world.StepSeconds(1.1f);
        EXPECT_EQ(c.alive(), 0) << "removed after the duration";
        world.StepSeconds(1.8f);
        EXPECT_EQ(c.alive(), 0) << "still in the cooldown";
        world.StepSeconds(0.2f);
        EXPECT_EQ(c.alive(), c.perUse) << "out again after the cooldown";
        // A designer lengthens the skill while it runs: the next use lasts longer.
        SetSkillValue(skill, "Duration", 2);
        // The second use came out at about 3 s, so after this step it is some 1.3 s old: past the
        // former duration of 1 s and inside the new one of 2 s.
        world.StepSeconds(1.2f);
        EXPECT_EQ(c.alive(), c.perUse);
        EXPECT_EQ(tally->Uses(c.kind), 2);
        engine::Destroy(manager->gameObject());
        world.Step();
    }
}

// The cooldown is 0, so a loop that did start would have weapons out almost all the time and could
// hardly be missed after 2 s. The second call of Cases builds no managers; it only supplies the
// counters and names.
TEST_F(TimedWeaponManagerTest, WithAutoStartOffNothingComesOutUntilAUseIsStarted) {
    AddRegistry();
    MakeBarePlayer();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        engine::BuildScope scope;
        TimedWeaponManager* manager = c.make(engine::GameObject::Create(c.name));
        manager->skillDataHolder = MakeSkill(std::string("Off_") + c.name, 1, 0);
    }
    world.StepSeconds(2);
    for (const Case& c : Cases())
        EXPECT_EQ(c.alive(), 0) << c.name;
}

} // namespace
