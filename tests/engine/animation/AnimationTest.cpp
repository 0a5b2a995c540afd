/*
 * Plays clips through an Animation component in a small test world and checks poses, events and
 * driven properties after a known number of frames. World::Step moves time by a fixed frame, 1/60
 * s by default or the frameTime given in the options, so each expected value follows from frames
 * times frame length. Ramp clips make a position show how far a clip has got, and Hold clips serve
 * as carriers for events. Clips address their targets by path from the object that has the
 * Animation.
 */
#include "tests/engine/animation/AnimationTestSupport.h"

#include "engine/animation/AnimatedProperties.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using animtest::Hold;
using animtest::Ramp;

namespace {

// Has to equal the world's default frame time, as the expected clip times are multiples of it.
constexpr float kDt = 1.0f / 60.0f;

// Members are built in the order they are declared: the world first, then the root, then its
// child. The child is called "Bone" because that is the path Ramp and Hold animate by default.
struct AnimationFixture : ::testing::Test {
    engine::testing::World world;
    GameObject* root = world.Create("Elevator");
    GameObject* door = world.Create("Bone", root->transform());
    Animation* anim = root->AddComponent<Animation>();
    float X() const { return door->transform()->localPosition().x; }
};

// A component exposing an animatable float, the way UI and render components do.
class Gauge : public Component {
public:
    float level = 0.25f;
};

} // namespace

TEST_F(AnimationFixture, PlayRunsAClipOnceAndLeavesItsLastPose) {
    // Left on, this would start "OpenDoor" by itself in the first step, and the check that nothing
    // plays would fail.
    anim->playAutomatically = false;
    anim->AddClip(Ramp("OpenDoor", 0, 1, 0.5f, WrapMode::Once));
    anim->AddClip(Ramp("CloseDoor", 1, 0, 0.5f, WrapMode::Once));
    EXPECT_FLOAT_EQ(anim->GetClipLength("OpenDoor"), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("Missing"), 0.0f);
    world.Step();
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("OpenDoor"));
    EXPECT_TRUE(anim->IsPlaying("OpenDoor"));
    EXPECT_FALSE(anim->IsPlaying("CloseDoor"));
    // 15 frames are 0.25 s, half of the 0.5 s clip, so x is half-way from 0 to 1.
    world.Step(15);
    EXPECT_NEAR(X(), 0.5f, 1e-4);
    // The clip ends at frame 30. Stepping to 31 keeps the result clear of rounding in the summed
    // frame times.
    world.Step(16);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 1.0f);
    // Moved by hand to show that the finished clip no longer holds the bone at 1.
    door->transform()->SetLocalPosition(Vector3(0.3f, 0, 0));
    world.Step();
    EXPECT_FLOAT_EQ(X(), 0.3f) << "a stopped clip writes nothing";

    Debug::Capture log;
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(log.Contains("no clip named 'Missing'"));
}

TEST_F(AnimationFixture, PlayDoesNotRestartAPlayingClipButRewindDoes) {
    anim->playAutomatically = false;
    anim->AddClip(Ramp("Pulse", 0, 1, 1.0f, WrapMode::Once));
    anim->Play("Pulse");
    world.Step(10);
    // Asking for the clip that is already playing must change nothing: the time goes on to 11
    // frames, where a restart would show 1.
    anim->Play("Pulse");
    world.Step();
    EXPECT_NEAR(anim->GetTime("Pulse"), 11 * kDt, 1e-4);
    // Sets the time back to the start but keeps the clip playing, so the next step ends at one
    // frame.
    anim->Rewind();
    EXPECT_TRUE(anim->IsPlaying("Pulse"));
    world.Step();
    EXPECT_NEAR(anim->GetTime("Pulse"), kDt, 1e-4);
    EXPECT_NEAR(X(), kDt, 1e-4);

    // Unlike Rewind, this ends playback as well as returning the time to 0.
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->GetTime("Pulse"), 0.0f);
}

TEST_F(AnimationFixture, PlayQueuedStartsAfterTheCurrentClipEnds) {
    anim->playAutomatically = false;
    anim->AddClip(Ramp("OpenDoor", 0, 1, 0.25f, WrapMode::Once));
    anim->AddClip(Ramp("CloseDoor", 1, 0, 0.25f, WrapMode::Once));
    EXPECT_TRUE(anim->PlayQueued("OpenDoor")) << "nothing plays: starts at once";
    EXPECT_TRUE(anim->IsPlaying("OpenDoor"));
    EXPECT_TRUE(anim->PlayQueued("CloseDoor"));
    // 10 frames are 0.167 s, still inside the 0.25 s clip, so the queued one has to wait.
    world.Step(10);
    EXPECT_TRUE(anim->IsPlaying("OpenDoor"));
    // 16 frames in all, one past the 15 that "OpenDoor" lasts.
    world.Step(6);
    EXPECT_TRUE(anim->IsPlaying("CloseDoor"));
    world.Step(18);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(AnimationFixture, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
    anim->AddClip(Ramp("Appear", 0, 1, 0.5f, WrapMode::Once));
    world.Step();
    EXPECT_TRUE(anim->IsPlaying("Appear"));
    // 41 frames in all, well past the 30 the clip needs.
    world.Step(40);
    EXPECT_FALSE(anim->isPlaying());
    // Switching the object off and on counts as a new enabling, which starts the finished clip
    // again from 0.
    root->SetActive(false);
    root->SetActive(true);
    world.Step();
    EXPECT_TRUE(anim->IsPlaying("Appear")) << "every enabling plays it again";
    EXPECT_NEAR(X(), kDt / 0.5f, 1e-4);
}

TEST(AnimationWrapTest, WrapModesSampleAtKnownTimes) {
    struct Case {
        WrapMode mode;
        int frames; // of 0.25 s on a 1 s clip going from 0 to 1
        float x;
        bool playing;
    };
    // Worked examples: Loop after 11 frames is at 2.75 s, 0.75 into its third pass. PingPong after
    // 5 frames is at 1.25 s, on the way back at 0.75, and after 9 frames at 2.25 s, going out
    // again at 0.25. Once and ClampForever both stay at 1 past the end, but ClampForever still
    // counts as playing.
    const Case cases[] = {
        {WrapMode::Once, 2, 0.5f, true},          {WrapMode::Once, 5, 1.0f, false},
        {WrapMode::Loop, 5, 0.25f, true},         {WrapMode::Loop, 11, 0.75f, true},
        {WrapMode::PingPong, 5, 0.75f, true},     {WrapMode::PingPong, 9, 0.25f, true},
        {WrapMode::PingPong, 10, 0.5f, true},     {WrapMode::ClampForever, 5, 1.0f, true},
        {WrapMode::ClampForever, 20, 1.0f, true},
    };
    for (const auto& c : cases) {
        // A new world for each row, so that the clip starts at time 0. Quarter seconds are exact
        // in binary, so no rounding builds up.
        engine::testing::World world(engine::testing::WorldOptions{.frameTime = 0.25f});
        auto* root = world.Create("Root");
        auto* bone = world.Create("Bone", root->transform());
        auto* anim = root->AddComponent<Animation>();
        anim->AddClip(Ramp("Clip", 0, 1, 1.0f, c.mode));
        world.Step(c.frames);
        EXPECT_NEAR(bone->transform()->localPosition().x, c.x, 1e-5)
            << "mode " << static_cast<int>(c.mode) << " after " << c.frames << " frames";
        EXPECT_EQ(anim->isPlaying(), c.playing) << "mode " << static_cast<int>(c.mode);
    }
}

TEST(AnimationEventTest, EventsFireOncePerPassAndAgainOnEveryLoop) {
    // Quarter-second frames end exactly on the events at 0, 0.25 and 1 s: still one call each.
    engine::testing::World world(engine::testing::WorldOptions{.frameTime = 0.25f});
    auto* go = world.Create("Looper");
    auto* recorder = go->AddComponent<animtest::EventRecorder>();
    // The empty path aims the clip at the object itself, so no child is needed. The events are
    // added latest first and still fire in time order.
    auto clip = Hold("Loop", 0, 1.0f, WrapMode::Loop, "");
    clip->AddEvent({0.75f, "B", ""});
    clip->AddEvent({0.25f, "A", ""});
    clip->AddEvent({0.0f, "Start", ""});
    go->AddComponent<Animation>()->AddClip(clip);
    world.Step(10); // 2.5 s
    // At 2.5 s the third pass has gone by "Start" and "A", while its "B" would come at 2.75 s.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Start", "A", "B", "Start", "A", "B", "Start", "A"}));
}

TEST(AnimationEventTest, OneLongFrameDeliversEveryEventItSkipsOverInOrder) {
    engine::testing::World world(engine::testing::WorldOptions{.frameTime = 0.3f});
    auto* go = world.Create("Skipper");
    auto* recorder = go->AddComponent<animtest::EventRecorder>();
    auto clip = Hold("Combo", 0, 0.5f, WrapMode::Once, "");
    // The argument is the time in hundredths of a second, so 0.05 is recorded as "Hit:5".
    for (float t : {0.2f, 0.05f, 0.1f, 0.5f})
        clip->AddEvent({t, "Hit", std::to_string(static_cast<int>(t * 100))});
    go->AddComponent<Animation>()->AddClip(clip);
    // The frame spans 0 to 0.3 s and passes three events, which arrive by time and not in the
    // order they were added.
    world.Step();
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Hit:5", "Hit:10", "Hit:20"}));
    // The next frame would reach 0.6 s, beyond the end at 0.5 s, and has to deliver the event
    // there; the two after it must add nothing.
    world.Step(3);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Hit:5", "Hit:10", "Hit:20", "Hit:50"}))
        << "the event at the very end fires once, and a finished clip fires nothing more";
}

TEST(AnimationEventTest, PingPongFiresOnTheWayBackToo) {
    engine::testing::World world(engine::testing::WorldOptions{.frameTime = 0.1f});
    auto* go = world.Create("Swing");
    auto* recorder = go->AddComponent<animtest::EventRecorder>();
    auto clip = Hold("Swing", 0, 1.0f, WrapMode::PingPong, "");
    clip->AddEvent({0.3f, "Low", ""});
    clip->AddEvent({0.8f, "High", ""});
    go->AddComponent<Animation>()->AddClip(clip);
    world.Step(25); // out 0..1, back 1..2 (passing 0.8 at 1.2 and 0.3 at 1.7), out again to 2.5
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"Low", "High", "High", "Low", "Low"}));
}

TEST(AnimationEventTest, NamedHandlersRunOnlyForTheirNameAndUnhandledNamesDoNothing) {
    engine::testing::World world;
    auto* go = world.Create("Fighter");
    std::vector<std::string> hits;
    // The object has no handler component yet: On() adds one, and later calls return that same
    // component, as the address check below shows.
    AnimationEventHandlers::On(*go).Register("CallEvent",
                                             [&hits](const std::string& arg) { hits.push_back(arg); });
    EXPECT_EQ(&AnimationEventHandlers::On(*go), go->GetComponent<AnimationEventHandlers>());
    auto clip = Hold("Punch", 0, 0.5f, WrapMode::Once, "");
    clip->AddEvent({0.1f, "Nobody", "x"});
    clip->AddEvent({0.2f, "CallEvent", "PunchHit"});
    // Differs from the registered name in case alone and must not reach the handler.
    clip->AddEvent({0.3f, "callevent", "wrong case"});
    go->AddComponent<Animation>()->AddClip(clip);
    // 40 frames are 0.67 s, past all three events and the end of the clip.
    world.Step(40);
    EXPECT_EQ(hits, (std::vector<std::string>{"PunchHit"}));

    AnimationEventHandlers::On(*go).Unregister("CallEvent");
    // The clip has run out and has to be played again by hand; its event now finds no handler, so
    // the count stays at 1.
    go->GetComponent<Animation>()->Play("Punch");
    world.Step(40);
    EXPECT_EQ(hits.size(), 1u);
}

TEST(AnimatedPropertyTest, ClipsDriveRegisteredComponentFloatsAndTheActiveFlag) {
    // The name given here is the one the curve uses as its property; the two functions read and
    // write the value on the component.
    AnimatedProperties::Register<Gauge>(
        "Gauge.level", [](const Gauge& g) { return g.level; }, [](Gauge& g, float v) { g.level = v; });
    engine::testing::World world(engine::testing::WorldOptions{.frameTime = 0.25f});
    auto* root = world.Create("Panel");
    auto* fill = world.Create("Fill", root->transform());
    auto* gauge = fill->AddComponent<Gauge>();
    auto* badge = world.Create("Badge", root->transform());
    auto clip = Ramp("Fill", 0, 1, 1.0f, WrapMode::Once, "Fill", "Gauge.level");
    // The infinite slope turns the change into a step: the value stays 1 until the key at 0.5 s,
    // so the badge is on at 0.25 s and off at 0.75 s.
    clip->SetCurve("Badge", "active", AnimationCurve{Keyframe(0, 1), Keyframe(0.5f, 0, INFINITY, 0)});
    root->AddComponent<Animation>()->AddClip(clip);
    world.Step();
    EXPECT_FLOAT_EQ(gauge->level, 0.25f);
    EXPECT_TRUE(badge->activeSelf());
    world.Step(2);
    EXPECT_FLOAT_EQ(gauge->level, 0.75f);
    EXPECT_FALSE(badge->activeSelf());

    // A property nobody registered is reported, and the rest of the clip still plays.
    Debug::Capture log;
    auto other = Ramp("Other", 0, 2, 1.0f, WrapMode::Once, "Fill", "Nothing.here");
    // The second curve is valid, and after 0.5 s it must have brought y from 0 to 1 in spite of
    // the unknown property beside it.
    other->SetCurve("Fill", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2));
    auto* anim2 = world.Create("Other")->AddComponent<Animation>();
    world.Create("Fill", anim2->transform());
    anim2->AddClip(other);
    world.Step(2);
    EXPECT_TRUE(log.Contains("Nothing.here"));
    EXPECT_NEAR(anim2->transform()->Find("Fill")->localPosition().y, 1.0f, 1e-5);
}
