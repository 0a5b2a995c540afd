// The game's own rigs, clips and controllers, as the fighter, enemies and elevators use them.

#include "content/rigs/HumanoidRig.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// HB_SOURCE_DIR has to be defined by the build as a string; the tests read the assets from the
// source tree through it.
const std::string kFolder = std::string(HB_SOURCE_DIR) + "/assets/animation";

// Searches the motion tree depth first: a node counts if it reads p itself or if one of its
// children does, so a blend nested inside another blend is still found. A motion without children
// ends the recursion.
bool UsesParameter(const AnimatorMotion& m, int p) {
    if (m.parameter == p) return true;
    return std::any_of(m.children.begin(), m.children.end(),
                       [p](const auto& c) { return UsesParameter(c, p); });
}

// Layers whose transitions (or blends) test a parameter.
std::vector<int> LayersUsing(const AnimatorController& c, int p) {
    std::vector<int> layers;
    // One matching condition is enough, even when the transition also depends on other parameters.
    auto tests = [p](const AnimatorTransition& t) {
        return std::any_of(t.conditions.begin(), t.conditions.end(),
                           [p](const auto& k) { return k.parameter == p; });
    };
    for (size_t li = 0; li < c.layers.size(); ++li) {
        const auto& L = c.layers[li];
        // Any-state transitions hang on the layer rather than on a state, so the loop over the
        // states would miss a trigger that is tested only there.
        bool used = std::any_of(L.anyStateTransitions.begin(), L.anyStateTransitions.end(), tests);
        for (const auto& s : L.states)
            used = used || UsesParameter(s.motion, p) ||
                   std::any_of(s.transitions.begin(), s.transitions.end(), tests);
        // Pushed once per layer after all its states are searched, so the indices come out
        // ascending and without duplicates.
        if (used) layers.push_back(static_cast<int>(li));
    }
    return layers;
}

// A character: its root carries the animator and a recorder of the hit events.
struct Character {
    // Null until Build fills it in, like the animator below.
    GameObject* root = nullptr;
    content::HumanoidRig rig;
    Animator* animator = nullptr;
    // Shared with the event handler, which lives as long as the character's objects.
    std::shared_ptr<std::vector<std::string>> hits = std::make_shared<std::vector<std::string>>();
};

// Degrees in (-180, 180].
float Signed(float degrees) {
    // Subtracts the nearest multiple of 360, so 350 becomes -10 and 190 becomes -170. Two angles
    // on either side of zero can then be subtracted directly.
    return std::remainder(degrees, 360.0f);
}

// Fills c in a fixed order: the rig hangs under the root's transform, and the animator is added
// from the finished rig. The two flavours differ in the object's name and in which content
// function adds the animator.
void Build(Character& c, const content::HumanoidLook& look, bool fighter) {
    c.root = GameObject::Create(fighter ? "Fighter" : "Enemy");
    c.rig = content::BuildHumanoidRig(c.root->transform(), look);
    c.animator =
        fighter ? content::AddFighterAnimator(*c.root, c.rig) : content::AddEnemyAnimator(*c.root, c.rig);
    // The lambda keeps its own share of the vector, so events can still arrive after the Character
    // has gone out of scope. Tests must empty the list with clear(); assigning a new vector to
    // c.hits would leave the handler writing to the old one.
    AnimationEventHandlers::On(*c.root).Register(
        content::kAnimEventFunction, [hits = c.hits](const std::string& arg) { hits->push_back(arg); });
}

} // namespace

TEST(GameAnimationAssetsTest, EveryAnimationFileLoads) {
    AnimationLibrary library;
    auto report = library.LoadDirectory(kFolder);
    EXPECT_TRUE(report.ok()) << report.ErrorText();
    // A lower bound, so clips can be added without touching this test, while the controller count
    // below is exact.
    EXPECT_GE(report.clips, 20);
    EXPECT_EQ(report.controllers, 2);
}

TEST(GameAnimationAssetsTest, ControllersHaveEveryParameterStateAndLayerTheGameUses) {
    AnimationLibrary library;
    library.LoadDirectory(kFolder);
    // A row names either a parameter or a state. With a null parameter, type goes unused and state
    // must be set.
    struct Case {
        const char* controller;
        const char* parameter; // nullptr for a state-only row
        AnimatorParameterType type;
        int layer; // layer that must react to the parameter (-1: any)
        const char* state;
    };
    using T = AnimatorParameterType;
    // The moves use layer 0 except Punch, which must react on layer 1, the layer the game raises
    // and lowers by weight. Rows with -1 accept a reaction on whichever layer has one.
    const Case cases[] = {
        {"Fighter", "Running", T::Bool, 0, nullptr},
        {"Fighter", "FightIdleDirection", T::Float, 0, nullptr},
        {"Fighter", "FightScale", T::Float, 0, nullptr},
        {"Fighter", "Punch", T::Trigger, 1, nullptr},
        {"Fighter", "KneeAttack", T::Trigger, 0, nullptr},
        {"Fighter", "FlyAttack", T::Trigger, 0, nullptr},
        {"Fighter", "TakeDamage", T::Trigger, -1, nullptr},
        {"Fighter", "Draw", T::Trigger, 0, nullptr},
        {"Fighter", "Shooting", T::Trigger, 0, nullptr},
        {"Fighter", "Disarm", T::Trigger, 0, nullptr},
        {"Fighter", nullptr, T::Trigger, 0, "ThrowGrenade"},
        {"Enemy", "TakeDamage", T::Trigger, -1, nullptr},
        {"Enemy", "TakeDamageRange", T::Float, -1, nullptr},
        {"Enemy", "Running", T::Bool, 0, nullptr},
        {"Enemy", "Punch", T::Trigger, 1, nullptr},
        {"Enemy", "Shoot", T::Trigger, 0, nullptr},
        {"Enemy", "StopShooting", T::Trigger, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + " " + (c.parameter ? c.parameter : c.state));
        auto ctrl = library.FindController(c.controller);
        ASSERT_NE(ctrl, nullptr);
        // Fatal, because the next check reads layers[1].
        ASSERT_GE(ctrl->layers.size(), 2u) << "an attack layer at index 1";
        EXPECT_FLOAT_EQ(ctrl->layers[1].defaultWeight, 0.0f) << "the attack layer rests at weight 0";
        // State rows stop here: their parameter is null and cannot be looked up.
        if (c.state) {
            EXPECT_GE(ctrl->FindState(c.layer, c.state), 0);
            continue;
        }
        const int p = ctrl->FindParameter(c.parameter);
        // Fatal, because p is used as an array index just below; a negative value means the name
        // was not found.
        ASSERT_GE(p, 0);
        EXPECT_EQ(ctrl->parameters[static_cast<size_t>(p)].type, c.type);
        // A parameter that is declared but tested nowhere would accept a value and change nothing,
        // so the controller is searched for a transition or blend that reads it.
        const auto layers = LayersUsing(*ctrl, p);
        EXPECT_FALSE(layers.empty()) << "nothing reacts to it";
        if (c.layer >= 0) {
            EXPECT_NE(std::find(layers.begin(), layers.end(), c.layer), layers.end());
        }
    }
}

TEST(GameAnimationAssetsTest, StrikingClipsCallTheirHitBeforeTheMoveMovesOn) {
    AnimationLibrary library;
    library.LoadDirectory(kFolder);
    struct Case {
        const char* clip;
        const char* hit;
        // In seconds. The rig tests below step the world by these same waits, so a change here
        // belongs there too.
        float moveWait; // the move's wait after setting its trigger
    };
    const Case cases[] = {
        {"Fighter_Punch", content::kPunchHitEvent, 0.4f},
        {"Fighter_KneeAttack", content::kKneeHitEvent, 0.25f},
        {"Fighter_FlyAttack", content::kFlyKickHitEvent, 1.1f},
        {"Fighter_GunShoot", content::kGunShotEvent, 0.25f},
        {"Enemy_Punch", content::kPunchHitEvent, 0.4f},
        {"Enemy_Shoot", content::kGunShotEvent, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        auto clip = library.FindClip(c.clip);
        ASSERT_NE(clip, nullptr);
        int count = 0;
        for (const auto& e : clip->events()) {
            // Clips may carry other events, such as BodyGunOn; only the expected hit is counted.
            if (e.functionName != content::kAnimEventFunction || e.stringParameter != c.hit) continue;
            ++count;
            EXPECT_GT(e.time, 0.0f);
            // The 0.05 s margin keeps the impact clear of the frame in which the move goes on. For
            // Fighter_Punch it must fall before 0.4 - 0.05 = 0.35 s, for Fighter_KneeAttack before
            // 0.2 s.
            EXPECT_LT(e.time, c.moveWait - 0.05f) << "one impact per trigger";
        }
        EXPECT_EQ(count, 1);
    }
}

TEST(GameAnimationRigTest, EveryBuildBindsEveryClipOfBothControllers) {
    engine::testing::World world;
    // Capturing starts before the first build, so messages logged while rigs and animators are set
    // up count as well as those from stepping.
    Debug::Capture log;
    const content::HumanoidLook looks[] = {content::FighterLook(), content::LightBrawlerLook(),
                                           content::HeavyBruiserLook()};
    std::vector<float> heights;
    for (const auto& look : looks) {
        // Both controllers are tried on each look, six characters in all, because the clips have
        // to fit every body build.
        for (bool fighter : {true, false}) {
            Character c;
            Build(c, look, fighter);
            ASSERT_NE(c.animator->controller(), nullptr);
            // The full path from the rig's root must lead to the very transform the rig hands out.
            // Renaming or inserting a bone breaks this check.
            EXPECT_EQ(c.rig.root->Find("Body/Hips/Spine/Chest/UpperArmR/LowerArmR/HandR"), c.rig.handR);
            EXPECT_EQ(c.rig.root->Find("Body/Hips/UpperLegL/LowerLegL/FootL"), c.rig.footL);
            EXPECT_GE(c.rig.renderers.size(), 17u);
            // Taken once per look and before the world steps, so the heights compare the built
            // bodies, not an animated pose. Their order follows looks.
            if (fighter) heights.push_back(c.rig.head->position().y);
        }
    }
    // All six characters are still in the world and animate together here.
    world.Step(3);
    EXPECT_EQ(log.Count("animates"), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_EQ(log.Count("no animator controller"), 0);
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_LT(heights[1], heights[0]) << "the light brawler is smaller";
    EXPECT_GT(heights[2], heights[0]) << "the bruiser is taller";
}

TEST(GameAnimationRigTest, FighterMovesDeliverOneHitEachAtTheGamesTiming) {
    engine::testing::World world;
    Character f;
    Build(f, content::FighterLook(), true);
    Animator& a = *f.animator;
    world.Step(2);
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");

    a.SetFloat("FightScale", 1);
    world.StepSeconds(0.4f);
    EXPECT_EQ(a.GetCurrentStateName(0), "FightIdle");
    a.SetFloat("FightIdleDirection", 0);
    // A full second lets the blend settle before the hips are read; the same wait follows the
    // change to 1.
    world.StepSeconds(1.0f);
    const float hipsRight = Signed(f.rig.hips->localEulerAngles().y);
    a.SetFloat("FightIdleDirection", 1);
    world.StepSeconds(1.0f);
    const float hipsLeft = Signed(f.rig.hips->localEulerAngles().y);
    // Signed matters here: raw angles of 350 and 20 would differ by 330, though the hips are only
    // 30 degrees apart.
    EXPECT_GT(std::abs(hipsRight - hipsLeft), 20.0f) << "the guard mirrors with the direction";

    // Punch: attack layer up, trigger, wait 0.4 s, layer down.
    a.SetLayerWeight(1, 1);
    // The weight goes up before the trigger, since the attack layer rests at 0.
    a.SetTrigger("Punch");
    world.StepSeconds(0.4f);
    a.SetLayerWeight(1, 0);
    // Comparing the whole list catches a missing hit, a doubled one and an unexpected event alike.
    EXPECT_EQ(*f.hits, (std::vector<std::string>{"PunchHit"}));

    // Knee strikes back to back, 0.25 s apart: one hit each.
    f.hits->clear();
    for (int i = 0; i < 3; ++i) {
        a.SetTrigger("KneeAttack");
        world.StepSeconds(0.25f);
    }
    // Three hits show that each trigger starts a fresh strike even though the previous one was set
    // only 0.25 s earlier.
    EXPECT_EQ(*f.hits, (std::vector<std::string>(3, "KneeHit")));

    f.hits->clear();
    a.SetTrigger("FlyAttack");
    world.StepSeconds(1.1f);
    EXPECT_EQ(*f.hits, (std::vector<std::string>{"FlyKickHit"}));

    // Hand gun with three shots.
    f.hits->clear();
    a.SetTrigger("Draw");
    world.StepSeconds(0.25f);
    for (int i = 0; i < 3; ++i) {
        a.SetTrigger("Shooting");
        world.StepSeconds(0.25f);
    }
    a.SetTrigger("Disarm");
    world.StepSeconds(0.25f);
    // The draw ends by switching the body gun on and the disarm starts by switching it off.
    EXPECT_EQ(*f.hits,
              (std::vector<std::string>{"BodyGunOn", "GunShot", "GunShot", "GunShot", "BodyGunOff"}));
    world.StepSeconds(0.3f);
    // FightScale has stayed 1 since the start of the test, so the fighter comes to rest in
    // FightIdle, not Idle.
    EXPECT_EQ(a.GetCurrentStateName(0), "FightIdle");

    // Entered by name because the throw has no trigger, which is why its row in the controller
    // test lists a state only. It must also return to FightIdle by itself.
    a.Play("ThrowGrenade");
    world.Step();
    EXPECT_EQ(a.GetCurrentStateName(0), "ThrowGrenade");
    world.StepSeconds(0.8f);
    EXPECT_EQ(a.GetCurrentStateName(0), "FightIdle");

    a.SetBool("Running", true);
    world.StepSeconds(0.3f);
    EXPECT_EQ(a.GetCurrentStateName(0), "Run");

    // A hit reaction plays over whatever the fighter does, without cutting a strike short.
    a.SetBool("Running", false);
    world.StepSeconds(0.3f);
    f.hits->clear();
    a.SetTrigger("FlyAttack");
    world.StepSeconds(0.3f);
    a.SetTrigger("TakeDamage");
    world.Step();
    // One frame after the trigger, layer 2 is still blending: Empty remains the current state and
    // TakeDamage is the next one.
    EXPECT_EQ(a.GetCurrentStateName(2), "Empty");
    EXPECT_EQ(a.GetNextStateName(2), "TakeDamage");
    // Together with the 0.3 s before the reaction this covers the kick's 1.1 s, so a hit that was
    // cut off or repeated would show in the list.
    world.StepSeconds(0.8f);
    EXPECT_EQ(*f.hits, (std::vector<std::string>{"FlyKickHit"}));
}

TEST(GameAnimationRigTest, EnemiesPunchShootAndReactDifferentlyAlongTheDamageRange) {
    engine::testing::World world;
    Character e;
    Build(e, content::HeavyBruiserLook(), false);
    Animator& a = *e.animator;
    world.Step(2);
    a.SetBool("Running", true);
    world.StepSeconds(0.3f);
    EXPECT_EQ(a.GetCurrentStateName(0), "Run");
    a.SetBool("Running", false);
    world.StepSeconds(0.3f);
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");

    a.SetLayerWeight(1, 1);
    a.SetTrigger("Punch");
    world.StepSeconds(0.4f);
    a.SetLayerWeight(1, 0);
    EXPECT_EQ(*e.hits, (std::vector<std::string>{"PunchHit"}));

    e.hits->clear();
    for (int i = 0; i < 2; ++i) {
        a.SetTrigger("Shoot");
        world.StepSeconds(0.25f);
    }
    // Half a second without a new trigger must add no further shot; the list below still holds
    // exactly two.
    world.StepSeconds(0.5f);
    a.SetTrigger("StopShooting");
    world.StepSeconds(0.3f);
    EXPECT_EQ(*e.hits, (std::vector<std::string>(2, "GunShot")));
    EXPECT_EQ(a.GetCurrentStateName(0), "Idle");
    // The trigger has to be consumed by the transition to Idle. Left set, it could end a later
    // shooting at once.
    EXPECT_FALSE(a.IsTriggerSet("StopShooting"));

    // Waits first so that the previous reaction has faded, sets the range before the trigger that
    // uses it, then samples the spine's pitch 0.07 s in, while the body is still recoiling.
    auto reactionSpine = [&](float range) {
        world.StepSeconds(0.6f);
        a.SetFloat("TakeDamageRange", range);
        a.SetTrigger("TakeDamage");
        world.StepSeconds(0.07f);
        return Signed(e.rig.spine->localEulerAngles().x);
    };
    const float head = reactionSpine(0.0f);
    const float body = reactionSpine(1.0f);
    // The two ends of the range must bend the spine visibly differently, whichever way each one
    // leans.
    EXPECT_GT(std::abs(head - body), 10.0f);
}

TEST(GameAnimationRigTest, ElevatorDoorsOpenAndCloseWithTheirClips) {
    engine::testing::World world;
    auto* elevator = world.Create("Elevator");
    auto* left = world.Create("DoorL", elevator->transform());
    auto* right = world.Create("DoorR", elevator->transform());
    // The shut pose, 0.25 to either side; closing must bring the doors back to exactly these
    // values.
    left->transform()->SetLocalPosition(Vector3(-0.25f, 1, 0));
    right->transform()->SetLocalPosition(Vector3(0.25f, 1, 0));
    Animation* anim = content::AddElevatorDoorAnimation(*elevator);
    // Lengths come from the clips, so retiming them needs no change here. The check against 0.1
    // rules out an empty clip, for which the half-way sample would mean nothing.
    const float open = anim->GetClipLength("OpenDoor");
    ASSERT_GT(open, 0.1f);
    ASSERT_GT(anim->GetClipLength("CloseDoor"), 0.1f);
    world.Step();
    EXPECT_FALSE(anim->isPlaying()) << "doors stay shut until asked";

    anim->Play("OpenDoor");
    world.StepSeconds(open * 0.5f);
    const float halfway = left->transform()->localPosition().x;
    // The exact middle of -0.25 and -0.72 is -0.485; the wide bounds leave room for easing.
    EXPECT_LT(halfway, -0.3f);
    EXPECT_GT(halfway, -0.7f);
    // Runs 0.05 s past the end, so the doors must also hold their last pose once the clip is over.
    world.StepSeconds(open * 0.5f + 0.05f);
    EXPECT_NEAR(left->transform()->localPosition().x, -0.72f, 1e-4);
    EXPECT_NEAR(right->transform()->localPosition().x, 0.72f, 1e-4);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().y, 1.0f) << "only x slides";

    anim->Play("CloseDoor");
    world.StepSeconds(anim->GetClipLength("CloseDoor") + 0.05f);
    EXPECT_NEAR(left->transform()->localPosition().x, -0.25f, 1e-4);
    EXPECT_NEAR(right->transform()->localPosition().x, 0.25f, 1e-4);
}
