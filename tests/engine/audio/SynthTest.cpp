/*
 * Checks sound synthesis from the bottom up: pitch, frame and envelope arithmetic first, then
 * filters and generators that carry state from sample to sample, then strokes mixed into a float
 * buffer, and last the clips that Finish and AudioLibrary hand out. Expected values are worked out
 * from the formulas, with tolerances where floating point or a fade gets in the way. The library
 * is reached through static calls and is not emptied between tests, so each library test registers
 * clip names of its own.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/NamedRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::synth;

TEST(Synth, NotesFramesAndEnvelopes) {
    EXPECT_FLOAT_EQ(Midi(69), 440.0f);
    // Twelve semitones up doubles the frequency: 440 * 2^(12/12) = 880. Note 60 lies nine
    // semitones below 69, so it gives 440 * 2^(-9/12), about 261.63.
    EXPECT_NEAR(Midi(81), 880.0f, 1e-3f);
    EXPECT_NEAR(Midi(60), 261.63f, 0.01f);
    EXPECT_EQ(Frames(1.0f), kRate);
    EXPECT_EQ(Frames(0.5f), kRate / 2);
    EXPECT_EQ(Decay(-0.1f, 0.01f, 0.2f), 0.0f) << "silent before it starts";
    EXPECT_FLOAT_EQ(Decay(0.005f, 0.01f, 0.2f), 0.5f) << "linear rise over the attack";
    EXPECT_FLOAT_EQ(Decay(0.01f, 0.01f, 0.2f), 1.0f);
    // The rise takes 0.01 s, so 0.21 s leaves 0.2 s of decay, exactly one time constant, and the
    // level is 1/e, about 0.368.
    EXPECT_NEAR(Decay(0.21f, 0.01f, 0.2f), std::exp(-1.0f), 1e-5f) << "one time constant after the peak";
}

TEST(Synth, FiltersPassWhatTheyShouldAndNoiseRepeats) {
    LowPass lp;
    HighPass hp;
    float low = 0, high = 0;
    // The filters carry state between calls, so only the values after the last step are judged. A
    // tenth of a second is 20 periods of 200 Hz, enough for both to settle on a constant input.
    for (int i = 0; i < kRate / 10; ++i) {
        low = lp.Process(1.0f, 200.0f);
        high = hp.Process(1.0f, 200.0f);
    }
    EXPECT_NEAR(low, 1.0f, 1e-3f) << "a steady level passes the low-pass";
    EXPECT_NEAR(high, 0.0f, 1e-3f) << "and is blocked by the high-pass";

    // Noise is a sequence set by its seed, so a and b must be advanced in lockstep for the
    // comparison to mean anything.
    Noise a{5}, b{5}, c{6};
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Next();
        ASSERT_GE(x, -1.0f);
        ASSERT_LE(x, 1.0f);
        EXPECT_EQ(x, b.Next()) << "same seed, same noise";
        // One differing sample is enough, since two sequences may agree now and then by chance.
        // Once a difference is found the short circuit stops advancing c, which nothing later
        // depends on.
        differs = differs || x != c.Next();
    }
    EXPECT_TRUE(differs) << "another seed, other noise";

    Osc o;
    float peak = 0;
    // A hundredth of a second holds 4.4 periods of 440 Hz, so the loop passes several crests.
    for (int i = 0; i < kRate / 100; ++i)
        peak = std::max(peak, std::abs(o.Sine(440.0f)));
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
}

TEST(Synth, StrokesStayInsideTheBufferAndFinishNormalises) {
    // Strokes that start near the end stop at the end (ASan would catch a write past it).
    std::vector<float> buf(static_cast<size_t>(Frames(0.1f)), 0.0f);
    // Only ten frames are left after this start, far fewer than the strokes ask for, so both have
    // to be cut at the buffer's end.
    const int nearEnd = static_cast<int>(buf.size()) - 10;
    AddThump(buf, nearEnd, 170, 55, 0.03f, 0.07f, 1.0f);
    AddNoiseBurst(buf, nearEnd, 4000, 1500, 0.01f, 0.015f, 0.7f, 200, 11);
    AddPluck(buf, 0.095f, 72, 0.3f, 0.12f, 0.6f);
    EXPECT_TRUE(std::any_of(buf.end() - 10, buf.end(), [](float v) { return v != 0.0f; }));
    // The pluck starts at 0.095 s and the other two strokes ten frames before the end, so nothing
    // may be written before 0.09 s.
    EXPECT_TRUE(std::all_of(buf.begin(), buf.begin() + Frames(0.09f), [](float v) { return v == 0.0f; }));

    // A wrapped pluck carries its tail round to the start of a loop.
    std::vector<float> loop(static_cast<size_t>(Frames(0.2f)), 0.0f);
    // Without wrapping, a pluck starting at 0.15 s could touch only the last quarter of this 0.2 s
    // loop. Sound in the first 0.05 s must therefore be its tail.
    AddPluck(loop, 0.15f, 60, 0.2f, 0.1f, 0.5f, true);
    EXPECT_TRUE(std::any_of(loop.begin(), loop.begin() + Frames(0.05f), [](float v) { return v != 0.0f; }));

    std::vector<float> tone(static_cast<size_t>(Frames(0.2f)));
    Osc o;
    for (float& v : tone)
        v = 0.25f * o.Sine(330.0f);
    // The tone peaks at 0.25 and is asked to peak at 0.8, so Finish has to scale it by 3.2. The
    // peak survives the end fades because the sine repeats its crest all through the clip.
    auto clip = Finish("tone", tone, 0.8f);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "tone");
    float peak = 0;
    for (float v : clip->data())
        peak = std::max(peak, std::abs(v));
    EXPECT_NEAR(peak, 0.8f, 1e-3f);
    EXPECT_EQ(clip->data().front(), 0.0f) << "the ends fade in and out";
    EXPECT_NEAR(clip->length(), 0.2f, 1e-3f);
}

TEST(AudioLibrary, RegisteredClipsAreFoundByNameAndALaterOneReplaces) {
    auto make = [](const char* name, float level) {
        return std::make_unique<AudioClip>(name, std::vector<float>(100, level), 1, kRate);
    };
    // Register takes ownership and returns a plain pointer for comparing. The first pointer is not
    // used again once a second clip takes over its name.
    const AudioClip* first = AudioLibrary::Register(make("synth_test_clip", 0.1f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AudioLibrary::Find("synth_test_clip"), first);
    EXPECT_EQ(NamedRegistry<AudioClip>::Find("synth_test_clip"), first) << "data assets find it too";
    const AudioClip* second = AudioLibrary::Register(make("synth_test_clip", 0.2f));
    EXPECT_EQ(AudioLibrary::Find("synth_test_clip"), second);
    EXPECT_EQ(AudioLibrary::Register(nullptr), nullptr);
    EXPECT_EQ(AudioLibrary::Find("no_such_clip"), nullptr);
    const auto names = AudioLibrary::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "synth_test_clip"), names.end());
}

// A clip made on demand knows its length before its samples exist, makes them once on the first
// read, and holds exactly its length whatever its recipe returned.
TEST(AudioClip, OnDemandClipKnowsItsLengthAndIsMadeOnceOnFirstRead) {
    // The clip below declares 1000 samples. A recipe returning 600 is filled up with zeros, so the
    // last sample is 0; one returning 1500 is cut, so the last sample is still 0.5.
    struct Case {
        size_t made;    // samples the recipe returns
        float lastKept; // the clip's last sample afterwards
    };
    for (const Case& c : {Case{1000, 0.5f}, Case{600, 0.0f}, Case{1500, 0.5f}}) {
        SCOPED_TRACE(c.made);
        int runs = 0;
        // The recipe holds references to runs and c, which is sound because both outlive the clip
        // declared after them.
        AudioClip clip("on_demand_test", 1000, 1, kRate, [&runs, &c] {
            ++runs;
            return std::vector<float>(c.made, 0.5f);
        });
        EXPECT_EQ(clip.samples(), 1000);
        EXPECT_NEAR(clip.length(), 1000.0f / kRateF, 1e-6f);
        EXPECT_FALSE(clip.isMade());
        EXPECT_EQ(runs, 0) << "nothing is made until the samples are read";
        ASSERT_EQ(clip.data().size(), 1000u);
        EXPECT_EQ(clip.data().back(), c.lastKept);
        EXPECT_TRUE(clip.isMade());
        // A second read, made only to show that the recipe does not run again.
        clip.data();
        EXPECT_EQ(runs, 1);
    }
}

// Making ahead fills every clip made on demand, on another thread, and waits for none of them to be
// read first.
TEST(AudioLibrary, MakeAheadMakesEveryOnDemandClip) {
    AudioLibrary::Register(OnDemand("make_ahead_test_a", 0.1f, [] {
        return Finish("make_ahead_test_a", std::vector<float>(static_cast<size_t>(Frames(0.1f)), 0.25f),
                      0.5f);
    }));
    AudioLibrary::Register(OnDemand("make_ahead_test_b", 0.2f, [] {
        return Finish("make_ahead_test_b", std::vector<float>(static_cast<size_t>(Frames(0.2f)), 0.25f),
                      0.5f);
    }));
    // Only the second clip is named here, yet the loop below expects both to be made.
    AudioLibrary::MakeAhead({"make_ahead_test_b"});
    // The making happens on another thread, so isMade could still be false without this wait.
    AudioLibrary::WaitForMakeAhead();
    for (const char* name : {"make_ahead_test_a", "make_ahead_test_b"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = AudioLibrary::Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isMade());
        // The middle sample is read because Finish fades the ends. There the constant 0.25 has
        // been scaled to the requested peak of 0.5.
        EXPECT_NEAR(clip->data()[clip->data().size() / 2], 0.5f, 1e-6f);
    }
}
