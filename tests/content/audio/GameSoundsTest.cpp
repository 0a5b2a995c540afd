/*
 * Checks the registered audio clips for length, signal level and agreement with the functions that
 * make them. The first test walks a table of length limits and scans every sample; the second
 * compares each registered clip with a freshly made one. Each test registers what it needs before
 * looking anything up, so neither relies on the other having run, and registering again in the
 * same process has to be harmless.
 */
#include "content/audio/GameSounds.h"

#include "content/audio/FeedbackSounds.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/NamedRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

using namespace engine;

// The game's clips exist under their names (also for data assets), are audible, stay in
// range, and the music is a seamless loop of 8 to 16 seconds.
TEST(GameSounds, EveryClipIsRegisteredAudibleAndInRange) {
    // Length limits in seconds, both inclusive.
    struct Expect {
        const char* name;
        float minLength, maxLength;
    };
    const Expect clips[] = {
        {"punch", 0.1f, 0.6f},      {"kick", 0.2f, 0.8f},       {"hit", 0.1f, 0.5f},
        {"gunshot", 0.2f, 0.8f},    {"shotgun", 0.3f, 1.2f},    {"explosion", 0.8f, 2.5f},
        {"coin", 0.2f, 0.8f},       {"click", 0.02f, 0.2f},     {"whoosh", 0.2f, 0.8f},
        {"win_jingle", 1.0f, 3.0f}, {"lose_sting", 0.8f, 3.0f}, {"music_loop", 8.0f, 16.0f}};
    content::RegisterGameSounds();
    for (const Expect& e : clips) {
        // All clips share the same checks, so the trace is what names the clip in a failure
        // message.
        SCOPED_TRACE(e.name);
        const AudioClip* clip = AudioLibrary::Find(e.name);
        // A fatal check, because the lines below dereference the clip; a missing one ends the test
        // and leaves the later clips unchecked.
        ASSERT_NE(clip, nullptr);
        // Compares pointers, so both lookups must lead to the very same clip object and not just
        // to equal ones.
        EXPECT_EQ(NamedRegistry<AudioClip>::Find(e.name), clip);
        EXPECT_GE(clip->length(), e.minLength);
        EXPECT_LE(clip->length(), e.maxLength);
        float peak = 0;
        // Largest jump between neighbouring samples, used below to judge the loop seam. Samples 0,
        // 0.2, -0.1 give a peak of 0.2 and a largest step of 0.3.
        float maxStep = 0;
        for (size_t i = 0; i < clip->data().size(); ++i) {
            const float v = clip->data()[i];
            // Needed before the peak is updated: std::max(peak, NaN) keeps the old peak, so a NaN
            // sample would slip past the range checks below.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::abs(v));
            if (i > 0) maxStep = std::max(maxStep, std::abs(v - clip->data()[i - 1]));
        }
        // The lower limit is strict and the upper one is not: a peak of exactly 0.3 fails, while
        // exactly 1.0 passes.
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        if (std::string(e.name) == "music_loop") {
            // The jump from the last sample back to the first is no larger than the steps inside.
            EXPECT_LE(std::abs(clip->data().front() - clip->data().back()), maxStep);
        }
    }
    // An unknown name must give null and not some fallback clip, otherwise the null checks above
    // would prove nothing.
    EXPECT_EQ(AudioLibrary::Find("no_such_clip"), nullptr);
}

// The registered clips are made on demand: each has its recipe's length before it is made, and
// exactly its recipe's samples after.
TEST(GameSounds, RegisteredClipsAreTheirRecipesMadeOnDemand) {
    using Recipe = std::unique_ptr<AudioClip> (*)();
    // The first twelve recipes come from GameSounds and the other eight from sounds, which is why
    // both register functions are called below. A new clip needs its own row here to be covered.
    const std::pair<const char*, Recipe> recipes[] = {{"punch", content::GameSounds::Punch},
                                                      {"kick", content::GameSounds::Kick},
                                                      {"hit", content::GameSounds::Hit},
                                                      {"gunshot", content::GameSounds::Gunshot},
                                                      {"shotgun", content::GameSounds::Shotgun},
                                                      {"explosion", content::GameSounds::Explosion},
                                                      {"coin", content::GameSounds::Coin},
                                                      {"click", content::GameSounds::Click},
                                                      {"whoosh", content::GameSounds::Whoosh},
                                                      {"win_jingle", content::GameSounds::WinJingle},
                                                      {"lose_sting", content::GameSounds::LoseSting},
                                                      {"music_loop", content::GameSounds::MusicLoop},
                                                      {"knee", content::sounds::Knee},
                                                      {"enemy_death", content::sounds::EnemyDeath},
                                                      {"pickup", content::sounds::Pickup},
                                                      {"panel_open", content::sounds::PanelOpen},
                                                      {"purchase", content::sounds::Purchase},
                                                      {"footstep", content::sounds::Footstep},
                                                      {"swing", content::sounds::Swing},
                                                      {"menu_music", content::sounds::MenuMusic}};
    content::RegisterGameSounds();
    content::sounds::Register();
    for (const auto& [name, recipe] : recipes) {
        SCOPED_TRACE(name);
        const AudioClip* clip = AudioLibrary::Find(name);
        ASSERT_NE(clip, nullptr);
        // Each call builds a separate clip, owned here and freed at the end of the pass, so the
        // comparison never touches the registered clip's own storage.
        const auto made = recipe();
        // The sample count is compared before data() is read, because reading the samples may be
        // what makes the clip, and the count given beforehand is the one under test.
        EXPECT_EQ(clip->samples(), made->samples()) << "the length given before making";
        EXPECT_EQ(clip->channels(), made->channels());
        EXPECT_EQ(clip->frequency(), made->frequency());
        // Exact equality with no tolerance means a recipe must produce identical samples on every
        // call, so any noise in it has to be repeatable.
        EXPECT_TRUE(clip->data() == made->data());
    }
}
