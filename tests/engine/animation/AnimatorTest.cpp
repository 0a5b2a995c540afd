/*
 * Runs an Animator on controllers written as JSON and checks its states, transitions, blends,
 * layers, events and the pose it leaves on the bones. Use() builds the controller from text and
 * clips; parameters are then set between steps, and the next World::Step tests the transitions,
 * moves the clips on and writes the pose. Play is different in that it changes the state at once,
 * before any step. Most clips hold one distinct value, so the bone's position tells which states
 * contribute and with what share.
 */
#include "tests/engine/animation/AnimationTestSupport.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using animtest::Controller;
using animtest::Hold;
using animtest::Ramp;

namespace {

// Has to equal the default frame time of the test world, since expected times are counted in
// frames.
constexpr float kDt = 1.0f / 60.0f;

// A root with one child "Bone" and an animator on the root.
struct AnimatorFixture : ::testing::Test {
    // Declared first because the objects below are created in it while the fixture is being built.
    engine::testing::World world;
    GameObject* root = world.Create("Root");
    GameObject* bone = world.Create("Bone", root->transform());
    Animator* animator = root->AddComponent<Animator>();

    float X() const { return bone->transform()->localPosition().x; }
    float Y() const { return bone->transform()->localPosition().y; }
    // Replaces whatever controller the animator had, so a test may call it repeatedly. If the text
    // doesn't parse, Controller records a test failure and hands over null.
    void Use(const std::string& json, const std::vector<std::shared_ptr<AnimationClip>>& clips) {
        animator->SetController(Controller(json, clips));
    }
};

// "A" is the state it starts in. The transition has no duration, so it cuts to "B" within a single
// step, and its condition gives no mode, which for a trigger means "is set".
const char* kTwoStates = R"({
  "name": "T",
  "parameters": [ { "name": "Go", "type": "trigger" } ],
  "layers": [ { "name": "Base", "states": [ { "name": "A", "clip": "A" }, { "name": "B", "clip": "B" } ],
                "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "Go" } ] } ] } ]
})";

} // namespace

TEST_F(AnimatorFixture, TriggerMovesToTheNextStateAndIsConsumedByTheTransition) {
    Use(kTwoStates, {Hold("A", 1), Hold("B", 2)});
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "A");
    EXPECT_FLOAT_EQ(X(), 1);

    animator->SetTrigger("Go");
    EXPECT_TRUE(animator->IsTriggerSet("Go"));
    // The same step takes the transition, writes B's pose and clears the trigger.
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FALSE(animator->IsTriggerSet("Go"));

    // B has no transition testing Go: the trigger stays set until something consumes it.
    animator->SetTrigger("Go");
    world.Step(3);
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
    EXPECT_TRUE(animator->IsTriggerSet("Go"));
    animator->ResetTrigger("Go");
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
}

TEST_F(AnimatorFixture, BoolFloatAndIntConditions) {
    struct Case {
        const char* what;
        const char* parameters;
        const char* conditions;
        // Run after A has started. The rows that test a default value do nothing here.
        std::function<void(Animator&)> set;
        bool moves;
    };
    // "greater" is strict, so 0.5 against a threshold of 0.5 stays in A. A bool without a default
    // starts false, which is why "ifNot" on P holds in the rows with two conditions; there the
    // outcome hangs on Q, and 0.2 against 0.5 shows that one true condition isn't enough.
    const std::vector<Case> cases = {
        {"bool if, true", R"([{"name":"P","type":"bool"}])", R"([{"parameter":"P"}])",
         [](Animator& a) { a.SetBool("P", true); }, true},
        {"bool if, false", R"([{"name":"P","type":"bool"}])", R"([{"parameter":"P","mode":"if"}])",
         [](Animator& a) { a.SetBool("P", false); }, false},
        {"bool ifNot, false", R"([{"name":"P","type":"bool","default":true}])",
         R"([{"parameter":"P","mode":"ifNot"}])", [](Animator& a) { a.SetBool("P", false); }, true},
        {"bool ifNot, default true", R"([{"name":"P","type":"bool","default":true}])",
         R"([{"parameter":"P","mode":"ifNot"}])", [](Animator&) {}, false},
        {"float greater, above", R"([{"name":"P","type":"float"}])",
         R"([{"parameter":"P","mode":"greater","threshold":0.5}])",
         [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"float greater, equal is not greater", R"([{"name":"P","type":"float"}])",
         R"([{"parameter":"P","mode":"greater","threshold":0.5}])",
         [](Animator& a) { a.SetFloat("P", 0.5f); }, false},
        {"float less, below", R"([{"name":"P","type":"float","default":1}])",
         R"([{"parameter":"P","mode":"less","threshold":0.5}])", [](Animator& a) { a.SetFloat("P", 0.4f); },
         true},
        {"float less, default above", R"([{"name":"P","type":"float","default":1}])",
         R"([{"parameter":"P","mode":"less","threshold":0.5}])", [](Animator&) {}, false},
        {"int equals", R"([{"name":"P","type":"int"}])",
         R"([{"parameter":"P","mode":"equals","threshold":3}])", [](Animator& a) { a.SetInteger("P", 3); },
         true},
        {"two conditions, one holds", R"([{"name":"P","type":"bool"},{"name":"Q","type":"float"}])",
         R"([{"parameter":"P","mode":"ifNot"},{"parameter":"Q","mode":"greater","threshold":0.5}])",
         [](Animator& a) { a.SetFloat("Q", 0.2f); }, false},
        {"two conditions, both hold", R"([{"name":"P","type":"bool"},{"name":"Q","type":"float"}])",
         R"([{"parameter":"P","mode":"ifNot"},{"parameter":"Q","mode":"greater","threshold":0.5}])",
         [](Animator& a) { a.SetFloat("Q", 1.0f); }, true},
    };
    for (const auto& c : cases) {
        // Adds the row's description to any failure reported inside the loop.
        SCOPED_TRACE(c.what);
        const std::string json =
            std::string(R"({"name":"C","parameters":)") + c.parameters +
            R"(,"layers":[{"name":"Base","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"}],
                "transitions":[{"from":"A","to":"B","conditions":)" +
            c.conditions + "}]}]}";
        // A new controller starts over in A with its parameters at their defaults, so a row that
        // ended in B doesn't affect the next one.
        Use(json, {Hold("A", 1), Hold("B", 2)});
        world.Step();
        c.set(*animator);
        world.Step(2);
        EXPECT_EQ(animator->GetCurrentStateName(0), c.moves ? "B" : "A");
    }
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheSourceStateToReachItsPoint) {
    // No conditions here: the exit time alone triggers the move. It is a fraction of the clip, so
    // 1 means the end, at 0.5 s.
    Use(R"({"name":"E","layers":[{"name":"Base","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"}],
        "transitions":[{"from":"A","to":"B","exitTime":1}]}]})",
        {Ramp("A", 0, 1, 0.5f, WrapMode::Once), Hold("B", 5)});
    world.Step(28); // 0.467 s of a 0.5 s clip
    EXPECT_EQ(animator->GetCurrentStateName(0), "A");
    EXPECT_NEAR(X(), 28 * kDt / 0.5f, 1e-3);
    // 32 frames are 0.533 s; the end of the clip was reached at frame 30.
    world.Step(4);
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
    EXPECT_FLOAT_EQ(X(), 5);
}

TEST_F(AnimatorFixture, ExitTimeOnARepeatingStateFiresAtThePointOfACycle) {
    // A 1 s loop with the exit point at 0.5: waiting for a bool that turns on at 0.7 s leaves at 1.5 s.
    Use(R"({"name":"E","parameters":[{"name":"Ok","type":"bool"}],
        "layers":[{"name":"Base","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"}],
        "transitions":[{"from":"A","to":"B","exitTime":0.5,"conditions":[{"parameter":"Ok"}]}]}]})",
        {Hold("A", 1, 1.0f, WrapMode::Loop), Hold("B", 2)});
    world.Step(42); // 0.7 s
    // The exit point of this pass, 0.5 s, is already behind. If the exit time were just a minimum,
    // the state would leave on the next step instead of waiting for 1.5 s.
    animator->SetBool("Ok", true);
    world.Step(45); // 1.45 s
    EXPECT_EQ(animator->GetCurrentStateName(0), "A");
    world.Step(5); // 1.53 s
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
}

TEST_F(AnimatorFixture, AnyStateTransitionsLeaveEveryStateAndRestartThemselvesOnlyWhenAllowed) {
    // Both transitions lead to C and differ in whether C may restart itself; separate triggers let
    // the test pick one.
    const char* json =
        R"({"name":"Any","parameters":[{"name":"Hit","type":"trigger"},{"name":"Again","type":"trigger"}],
      "layers":[{"name":"Base","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"},{"name":"C","clip":"C"}],
        "anyState":[{"to":"C","conditions":[{"parameter":"Hit"}]},
                    {"to":"C","canTransitionToSelf":true,"conditions":[{"parameter":"Again"}]}]}]})";
    Use(json, {Hold("A", 1), Hold("B", 2), Hold("C", 3, 1.0f, WrapMode::Once)});
    world.Step();
    animator->SetTrigger("Hit");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "C");

    // Puts the animator into B, which no transition leads to, to show that "Hit" works from there
    // as well as from A.
    animator->Play("B");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
    animator->SetTrigger("Hit");
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(0), "C");

    // Already in C: the first transition may not restart it and leaves its trigger set.
    world.Step(30);
    // About half a second into C. If "Hit" restarted the state, the time after the next step would
    // be smaller than this.
    const float before = animator->GetCurrentStateNormalizedTime(0);
    animator->SetTrigger("Hit");
    world.Step();
    EXPECT_GT(animator->GetCurrentStateNormalizedTime(0), before);
    EXPECT_TRUE(animator->IsTriggerSet("Hit"));
    // Clears the trigger that is still set, so the restart below can come from "Again" alone.
    animator->ResetTrigger("Hit");

    // The second one may: C starts again from the beginning.
    animator->SetTrigger("Again");
    world.Step();
    // One frame into a 1 s clip: C was restarted and moved on within the same step.
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(0), kDt, 1e-4);
    EXPECT_FALSE(animator->IsTriggerSet("Again"));
}

TEST_F(AnimatorFixture, CrossFadeBlendsLinearlyOverItsDuration) {
    // The fade lasts 0.5 s, that is 30 frames, so it is still running at each of the 29 frames
    // checked below.
    Use(R"({"name":"X","parameters":[{"name":"Go","type":"trigger"}],
        "layers":[{"name":"Base","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"}],
        "transitions":[{"from":"A","to":"B","duration":0.5,"conditions":[{"parameter":"Go"}]}]}]})",
        {Hold("A", 2), Hold("B", 10)});
    world.Step();
    animator->SetTrigger("Go");
    for (int frame = 1; frame <= 29; ++frame) {
        world.Step();
        ASSERT_TRUE(animator->IsInTransition(0)) << "frame " << frame;
        // The source stays the current state for the whole fade; the target is reported as the
        // next one until the fade is over.
        EXPECT_EQ(animator->GetCurrentStateName(0), "A");
        EXPECT_EQ(animator->GetNextStateName(0), "B");
        // B's share is frame / 30. At frame 15 it is one half, giving 2 + 8 * 0.5 = 6.
        EXPECT_NEAR(X(), 2.0f + 8.0f * static_cast<float>(frame) * kDt / 0.5f, 1e-3) << "frame " << frame;
    }
    // Goes to frame 31, one past the end of the fade, so that rounding can't leave it unfinished.
    world.Step(2);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
    EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(AnimatorFixture, OneDimensionalBlendFollowsItsParameter) {
    // The children are listed with thresholds 3, 0, 1, so the blend can't rely on the written
    // order. The child at 1 is itself a blend, driven by Q between 10 and 20.
    Use(R"({"name":"Blend","parameters":[{"name":"P","type":"float"},{"name":"Q","type":"float"}],
        "layers":[{"name":"Base","states":[{"name":"Mix","blend":{"parameter":"P","children":[
            {"threshold":3,"clip":"Far"},{"threshold":0,"clip":"Zero"},
            {"threshold":1,"blend":{"parameter":"Q","children":[{"threshold":0,"clip":"Ten"},
                                                                  {"threshold":1,"clip":"Twenty"}]}}]}}]}]})",
        {Hold("Zero", 0), Hold("Ten", 10), Hold("Twenty", 20), Hold("Far", -10)});
    struct Case {
        float p, q, x;
    };
    // Outside the thresholds the end child is used alone: P = -1 gives 0 and P = 5 gives -10. P =
    // 0.25 mixes 0 and 10 to 2.5, and P = 2 lies midway between 10 at threshold 1 and -10 at
    // threshold 3, giving 0. With P = 0.5 and Q = 1 the inner blend is 20 and half of it is 10.
    const Case cases[] = {{-1, 0, 0},  {0, 0, 0},   {0.25f, 0, 2.5f}, {1, 0, 10},   {2, 0, 0},
                          {3, 0, -10}, {5, 0, -10}, {1, 0.5f, 15},    {0.5f, 1, 10}};
    for (const auto& c : cases) {
        animator->SetFloat("P", c.p);
        animator->SetFloat("Q", c.q);
        world.Step();
        EXPECT_NEAR(X(), c.x, 1e-4) << "P=" << c.p << " Q=" << c.q;
    }
}

TEST_F(AnimatorFixture, LayersOverrideOrAddByTheirWeight) {
    // "Attack" starts in a state without a clip and both upper layers start at weight 0, so at
    // first the base layer alone decides the pose.
    Use(R"({"name":"L","layers":[
        {"name":"Base","states":[{"name":"A","clip":"Base"}]},
        {"name":"Attack","weight":0,"states":[{"name":"Empty"},{"name":"Punch","clip":"Punch"}]},
        {"name":"Flinch","blending":"additive","weight":0,"states":[{"name":"Nudge","clip":"Nudge"}]}]})",
        {Hold("Base", 2), Hold("Punch", 10), Hold("Nudge", 3)});
    ASSERT_EQ(animator->layerCount(), 3);
    EXPECT_EQ(animator->GetLayerIndex("Attack"), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1);

    animator->SetLayerWeight(1, 1);
    world.Step();
    EXPECT_FLOAT_EQ(X(), 2) << "an empty state leaves the layers below alone";

    // The second argument is the layer, which now has a clip to contribute.
    animator->Play("Punch", 1);
    struct Case {
        float attack, flinch, x;
    };
    // An override layer pulls the value towards its own: 2 + (10 - 2) * 0.25 = 4. An additive one
    // adds its weighted value on top: 2 + 3 * 0.5 = 3.5. With both, the override comes first: 6 +
    // 3 = 9. A weight of 7 acts as 1.
    const Case cases[] = {{0, 0, 2}, {0.25f, 0, 4}, {1, 0, 10}, {0, 0.5f, 3.5f}, {0.5f, 1, 9}, {7, 0, 10}};
    for (const auto& c : cases) {
        animator->SetLayerWeight(1, c.attack);
        animator->SetLayerWeight(2, c.flinch);
        world.Step();
        EXPECT_NEAR(X(), c.x, 1e-4) << "attack " << c.attack << " flinch " << c.flinch;
    }
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1) << "weights are limited to [0, 1]";
    animator->SetLayerWeight(0, 0.2f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1) << "the base layer always weighs 1";
}

TEST_F(AnimatorFixture, StatesThatDoNotAnimateAValueReturnItToRest) {
    // Set before the first step, so that y = 7 belongs to the rest pose the animator goes back to.
    bone->transform()->SetLocalPosition(Vector3(0, 7, 0));
    // "Up" animates y alone and "Side" x alone, so in either state one of the two axes has to come
    // from the rest pose.
    Use(R"({"name":"R","parameters":[{"name":"Go","type":"trigger"}],
        "layers":[{"name":"Base","states":[{"name":"Up","clip":"Up"},{"name":"Side","clip":"Side"}],
        "transitions":[{"from":"Up","to":"Side","conditions":[{"parameter":"Go"}]}]}]})",
        {Hold("Up", 1, 1, WrapMode::Loop, "Bone", "localPosition.y"), Hold("Side", 4)});
    world.Step();
    EXPECT_FLOAT_EQ(Y(), 1);
    EXPECT_FLOAT_EQ(X(), 0);
    animator->SetTrigger("Go");
    world.Step();
    // Nothing animates y any more. Leaving it alone would keep the 1 written by "Up".
    EXPECT_FLOAT_EQ(Y(), 7) << "back to the pose the rig had before it was first animated";
    EXPECT_FLOAT_EQ(X(), 4);
}

TEST_F(AnimatorFixture, DisabledOrInactiveAnimatorStopsPosingAndKeepsItsState) {
    Use(R"({"name":"D","layers":[{"name":"Base","states":[{"name":"A","clip":"A"}]}]})",
        {Ramp("A", 0, 1, 1.0f, WrapMode::Loop)});
    world.Step(6);
    const float t = animator->GetCurrentStateNormalizedTime(0);
    animator->SetEnabled(false);
    // Would be overwritten in the next step if the disabled animator still wrote its pose.
    bone->transform()->SetLocalPosition(Vector3(99, 0, 0));
    world.Step(5);
    EXPECT_FLOAT_EQ(X(), 99);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(0), t);

    animator->SetEnabled(true);
    world.Step();
    // The seventh frame follows on from the six before the pause: neither a restart nor a jump
    // over the five missed frames.
    EXPECT_NEAR(X(), 7 * kDt, 1e-4);

    // Switching off the whole object freezes the state's time just as disabling the component
    // does.
    root->SetActive(false);
    world.Step(3);
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(0), 7 * kDt, 1e-4);
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAndUnknownNamesOnlyWarn) {
    Use(kTwoStates, {Hold("A", 1), Hold("B", 2)});
    Debug::Capture log;
    // The -1 names no layer, yet B is found in layer 0. The 0.5 is a normalized start time, and
    // both can be read back before any step.
    animator->Play("B", -1, 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(0), 0.5f);
    world.Step();
    EXPECT_FLOAT_EQ(X(), 2);

    animator->Play("Nowhere");
    animator->SetTrigger("Nothing");
    // Repeated on purpose, and followed by a read of the same name: together the three uses may
    // log one warning.
    animator->SetTrigger("Nothing");
    EXPECT_FALSE(animator->GetBool("Nothing"));
    world.Step();
    // The unknown names had no effect on the running state.
    EXPECT_EQ(animator->GetCurrentStateName(0), "B");
    EXPECT_EQ(log.Count("no state named 'Nowhere'"), 1);
    EXPECT_EQ(log.Count("unknown parameter 'Nothing'"), 1) << "warned once per name";
}

TEST_F(AnimatorFixture, EventsOfAStateFireOnceEachPassAndNotOnALayerWithoutWeight) {
    auto* recorder = root->AddComponent<animtest::EventRecorder>();
    auto swing = Hold("Swing", 1, 0.5f, WrapMode::Loop);
    swing->AddEvent({0.1f, "Hit", "left"});
    // The base state has no clip, so the events can come from the "Attack" layer alone.
    Use(R"({"name":"Ev","layers":[{"name":"Base","states":[{"name":"Idle"}]},
        {"name":"Attack","weight":0,"states":[{"name":"Swing","clip":"Swing"}]}]})",
        {swing});
    world.Step(60); // two passes with the attack layer at weight 0
    EXPECT_TRUE(recorder->seen.empty());
    // The layer kept its time running at weight 0, and the events passed until now aren't
    // delivered late.
    animator->SetLayerWeight(1, 1);
    world.Step(60); // 1.0 s to 2.0 s: passes through 1.1 and 1.6
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Hit:left", "Hit:left"}));
}

TEST(AnimationSystemTest, InstalledWithTheFirstAnimatorAndGoneWithTheLast) {
    engine::testing::World world;
    // No Animator exists yet in this world, so there is no system to find.
    EXPECT_EQ(AnimationSystem::Find(&world.runtime()), nullptr);
    auto* a = world.Create("a");
    a->AddComponent<Animator>();
    auto* b = world.Create("b");
    b->AddComponent<Animator>();
    AnimationSystem* sys = AnimationSystem::Find(&world.runtime());
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->componentCount(), 2);
    Destroy(a);
    // The step lets the destruction go through before the count is read.
    world.Step();
    EXPECT_EQ(sys->componentCount(), 1);
    Destroy(b);
    world.Step();
    // Looked up again through Find, because sys must not be used once the last animator has gone.
    EXPECT_EQ(AnimationSystem::Find(&world.runtime()), nullptr);
}

TEST_F(AnimatorFixture, RotationsBlendTheShortWayRoundWhateverTheWrittenRange) {
    // The rest pose is -10 degrees and the clip writes 330 (that is, -30): half-way is -20, not 160.
    bone->transform()->SetLocalEulerAngles(Vector3(-10, 0, 0));
    Use(R"({"name":"W","parameters":[{"name":"Go","type":"trigger"}],
        "layers":[{"name":"Base","states":[{"name":"Rest"},{"name":"Bend","clip":"Bend"}],
        "transitions":[{"from":"Rest","to":"Bend","duration":0.5,"conditions":[{"parameter":"Go"}]}]}]})",
        {Hold("Bend", 330, 1, WrapMode::Loop, "Bone", "localEulerAngles.x")});
    world.Step();
    animator->SetTrigger("Go");
    // 15 of the fade's 30 frames: the two rotations weigh the same.
    world.Step(15);
    const Quaternion expected = Mathf::Euler(-20, 0, 0);
    // Measures the angle between the rotations, since different Euler angles can describe the same
    // one.
    EXPECT_LT(Mathf::Angle(bone->transform()->localRotation(), expected), 0.5f);
}

// A held pose is not written again (the bones' transforms are left untouched frame after frame), yet
// a bone moved by game code between frames is put back into the pose, while the other bone of the
// rig, animated on every axis group, keeps its values.
TEST_F(AnimatorFixture, AHeldPoseIsWrittenOnceAndRestoredAfterAMove) {
    GameObject* arm = world.Create("Arm", root->transform());
    auto clip = std::make_shared<AnimationClip>("Hold", WrapMode::Loop, 1.0f);
    // With a single key there is nothing to interpolate, so no rounding can make two frames
    // differ.
    auto flat = [](float v) { return AnimationCurve{Keyframe(0, v)}; }; // the same value bit for bit
    clip->SetCurve("Bone", "localPosition.x", flat(2));
    clip->SetCurve("Arm", "localEulerAngles.z", flat(30));
    clip->SetCurve("Arm", "localPosition.y", flat(-1));
    clip->SetCurve("Arm", "localScale.x", flat(3));
    clip->SetCurve("Bone", "localEulerAngles.x", flat(45));
    Use(R"({"name":"H","layers":[{"name":"Base","states":[{"name":"Hold","clip":"Hold"}]}]})", {clip});
    world.Step();
    Transform* b = bone->transform();
    Transform* a = arm->transform();
    // Read after the first step, which writes the pose; from then on a changed version means
    // another write to the transform.
    const unsigned long long boneVersion = b->version();
    const unsigned long long armVersion = a->version();
    world.Step(5);
    EXPECT_EQ(b->version(), boneVersion) << "an unchanged pose is not written again";
    EXPECT_EQ(a->version(), armVersion);

    // Overwrites all three axes although the clip animates just x, so after the next step x must
    // be 2 again while y stays 9.
    b->SetLocalPosition(Vector3(9, 9, 9));
    b->SetLocalRotation(Quaternion(1, 0, 0, 0));
    world.Step();
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FLOAT_EQ(Y(), 9) << "an axis no clip animates keeps what game code wrote";
    EXPECT_LT(Mathf::Angle(b->localRotation(), Mathf::Euler(45, 0, 0)), 0.01f);
    // The arm wasn't moved, and putting the bone back must not disturb its position, scale or
    // rotation.
    EXPECT_FLOAT_EQ(a->localPosition().y, -1);
    EXPECT_FLOAT_EQ(a->localScale().x, 3);
    EXPECT_LT(Mathf::Angle(a->localRotation(), Mathf::Euler(0, 0, 30)), 0.01f);
}
