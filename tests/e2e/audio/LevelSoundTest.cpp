// The game's sound end to end, headless on the null device: whole levels from the menu with the
// game's own scenes and data, and the showcase rendered to a WAV file by our mixer.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "content/scenes/ShowcaseScene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/testing/World.h"
#include "game/audio/SoundCue.h"
#include "game/combat/FlyAttack.h"
#include "game/combat/GrenadeAttack.h"
#include "game/combat/GunShootAttack.h"
#include "game/combat/HarponAttack.h"
#include "game/combat/KneeAttack.h"
#include "game/combat/PlayerAttacker.h"
#include "game/combat/ShutGunAttack.h"
#include "game/combat/SimplePunch.h"
#include "game/enemies/FloorEnemySpawner.h"
#include "game/level/ChapterData.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct LevelSound : ::testing::Test {
    std::unique_ptr<engine::testing::World> world;
    content::AutoPlayer* player = nullptr;

    void SetUp() override {
        world = std::make_unique<engine::testing::World>(engine::testing::WorldOptions{.seed = 7});
        engine::AudioDevice::UseNullDevice();
        engine::AudioDevice::ClearHistory();
        engine::AudioDevice::SetMasterGain(1.0f);
        engine::Haptics::UseNullDevice();
        engine::Haptics::ClearRecorded();
    }
    void TearDown() override {
        world->runtime().DestroyAll();
        world.reset();
        engine::AssetDatabase::Clear();
        engine::AudioDevice::SetMasterGain(1.0f);
    }
    void LoadGame() {
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        content::RegisterScenes();
    }
    const content::AutoPlayResult& Play(int chapter) {
        content::AutoPlayOptions options;
        options.chapter = chapter;
        options.report = [](const std::string&) {};
        player = content::StartAutoPlayer(options);
        EXPECT_TRUE(world->LoadScene("Loading"));
        EXPECT_TRUE(world->StepUntil(
            [this] {
                NoteMoves();
                return engine::Application::quitRequested;
            },
            400 * 60));
        return player->result;
    }
    // Each move the fighter held while there was still a fight to use it in, by its sound.
    std::set<SoundCue> moveSounds;
    void NoteMoves() {
        Player* fighter = Player::Instance();
        PlayerAttacker* attacker = fighter ? fighter->gameObject()->GetComponent<PlayerAttacker>() : nullptr;
        bool fighting = false;
        for (FloorEnemySpawner* spawner : engine::FindObjectsOfType<FloorEnemySpawner>())
            fighting = fighting || spawner->AliveCount() > 0;
        if (!attacker || !fighting) return;
        for (const auto& ref : attacker->attacks) {
            Attack* a = ref.get();
            if (dynamic_cast<SimplePunch*>(a)) moveSounds.insert(SoundCue::Punch);
            if (dynamic_cast<KneeAttack*>(a)) moveSounds.insert(SoundCue::Knee);
            if (dynamic_cast<FlyAttack*>(a)) moveSounds.insert(SoundCue::Kick);
            if (dynamic_cast<GunShootAttack*>(a)) moveSounds.insert(SoundCue::Gunshot);
            if (dynamic_cast<ShutGunAttack*>(a)) moveSounds.insert(SoundCue::Shotgun);
            if (dynamic_cast<GrenadeAttack*>(a)) moveSounds.insert(SoundCue::Explosion);
            if (dynamic_cast<HarponAttack*>(a)) moveSounds.insert(SoundCue::Harpoon);
        }
    }
    static std::map<std::string, std::vector<double>> StartsByClip() {
        std::map<std::string, std::vector<double>> starts;
        for (const auto& r : engine::AudioDevice::History())
            starts[r.clip].push_back(r.gameTime);
        return starts;
    }
};

// Every kind of sound the game has comes up in a won level: the moment sounds, the punch and the
// sound of a move picked between floors; no rate-limited sound replays faster than its rate; the
// fighter's clip events (footsteps, swings) sound too, unlimited; the hits taken and the victory
// vibrate.
TEST_F(LevelSound, AWonLevelSoundsEveryMomentWithinItsRateLimit) {
    LoadGame();
    const content::AutoPlayResult& result = Play(2);
    ASSERT_TRUE(result.finished);
    ASSERT_TRUE(result.victory);
    const auto starts = StartsByClip();
    // Chapter 2 sends gunners (shots), and every level drops pickups, among them the rocket launcher
    // (explosions). The purchase sounds on the menu's talent page, the defeat in the lost level below.
    std::set<SoundCue> heard = {SoundCue::HitTaken, SoundCue::EnemyDeath, SoundCue::CoinLand,
                                SoundCue::Tap,      SoundCue::PanelOpen,  SoundCue::Victory,
                                SoundCue::Gunshot,  SoundCue::Pickup,     SoundCue::Explosion};
    EXPECT_TRUE(moveSounds.count(SoundCue::Punch)) << "the fighter starts with the punch";
    EXPECT_GE(moveSounds.size(), 2u) << "three move offers in four floors";
    // A move's sound comes only from a move the fighter holds (enemy gunners shoot too, so the
    // gunshot is left out here).
    for (SoundCue cue : {SoundCue::Kick, SoundCue::Knee, SoundCue::Shotgun, SoundCue::Harpoon}) {
        if (starts.count(SoundCues::ClipName(cue))) {
            EXPECT_TRUE(moveSounds.count(cue)) << SoundCues::ClipName(cue) << " without its move";
        }
    }
    for (SoundCue cue : heard)
        EXPECT_TRUE(starts.count(SoundCues::ClipName(cue))) << "never heard: " << SoundCues::ClipName(cue);
    // The moves picked between floors sound too (which ones the offers hold depends on the seed).
    int pickedMoveSounds = 0;
    for (SoundCue cue :
         {SoundCue::Kick, SoundCue::Knee, SoundCue::Gunshot, SoundCue::Shotgun, SoundCue::Explosion})
        pickedMoveSounds += starts.count(SoundCues::ClipName(cue)) > 0 ? 1 : 0;
    EXPECT_GE(pickedMoveSounds, 1) << "no picked move made a sound";
    for (SoundCue cue : SoundCues::kAll) {
        auto it = starts.find(SoundCues::ClipName(cue));
        if (it == starts.end()) continue;
        for (size_t i = 1; i < it->second.size(); ++i)
            EXPECT_GE(it->second[i] - it->second[i - 1], SoundCues::PlayRate(cue) - 1e-4)
                << it->first << " replayed within its rate limit";
    }
    EXPECT_TRUE(starts.count("music_loop")) << "the level's music";
    EXPECT_TRUE(starts.count("menu_music")) << "the menu's music";
    ASSERT_TRUE(starts.count("footstep"));
    ASSERT_TRUE(starts.count("swing"));
    EXPECT_GT(starts.at("footstep").size(), 10u);
    const auto& pulses = engine::Haptics::Recorded();
    EXPECT_GE(pulses.size(), 2u) << "the hits taken and the victory";
}

TEST_F(LevelSound, ALostLevelPlaysTheDefeatAndVibrationOffStaysStill) {
    engine::PlayerPrefs::SetInt("Vibrate", 0);
    LoadGame();
    auto* brutal = engine::AssetDatabase::Create<ChapterData>("BrutalChapter");
    brutal->chapterName = "Brutal";
    brutal->chapterIndex = 99;
    brutal->floorCount = 3;
    brutal->enemyHealth = 5000;
    brutal->enemyDamage = 60;
    const content::AutoPlayResult& result = Play(99);
    ASSERT_TRUE(result.finished);
    ASSERT_FALSE(result.victory);
    const auto starts = StartsByClip();
    EXPECT_TRUE(starts.count(SoundCues::ClipName(SoundCue::Defeat)));
    EXPECT_FALSE(starts.count(SoundCues::ClipName(SoundCue::Victory)));
    EXPECT_TRUE(starts.count(SoundCues::ClipName(SoundCue::HitTaken)));
    EXPECT_TRUE(engine::Haptics::Recorded().empty()) << "\"Vibrate\" is off";
}

// With the player's "Sound" switch off the whole level mixes to silence, though the game goes on
// asking for its sounds.
TEST_F(LevelSound, SoundSwitchedOffMixesTheLevelToSilence) {
    engine::PlayerPrefs::SetInt("Sound", 0);
    LoadGame();
    engine::AudioRecorder recorder;
    const fs::path wav = fs::temp_directory_path() / ("hb-silent-" + std::to_string(::getpid()) + ".wav");
    recorder.Start(world->runtime(), wav.string());
    const content::AutoPlayResult& result = Play(1);
    ASSERT_TRUE(result.finished);
    const auto written = recorder.Finish();
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_GT(engine::AudioDevice::History().size(), 20u);
    ASSERT_GT(recorder.samples().size(), 44100u * 2 * 10);
    EXPECT_TRUE(
        std::all_of(recorder.samples().begin(), recorder.samples().end(), [](float s) { return s == 0; }));
    fs::remove(wav);
}

// The listening check: ten seconds of the showcase (music and a tour of the sounds) written by our
// mixer: as long as the run, audible, never clipped, the limiter rarely touched.
TEST_F(LevelSound, TheShowcaseRendersTenSecondsOfUnclippedSound) {
    LoadGame();
    engine::AudioRecorder recorder;
    const fs::path wav = fs::temp_directory_path() / ("hb-showcase-" + std::to_string(::getpid()) + ".wav");
    recorder.Start(world->runtime(), wav.string());
    ASSERT_TRUE(world->LoadScene("Showcase"));
    world->Step(600);
    const auto written = recorder.Finish();
    ASSERT_TRUE(written.ok()) << written.error();
    const std::vector<float>& s = recorder.samples();
    EXPECT_NEAR(static_cast<double>(s.size()) / 2.0, 441000.0, 2.0);
    double energy = 0;
    int hot = 0;
    int full = 0;
    for (float v : s) {
        const int out = std::abs(static_cast<int>(engine::AudioRecorder::Limit(v)));
        energy += static_cast<double>(v) * v;
        hot += out > static_cast<int>(0.8f * 32767) ? 1 : 0;
        full += out >= 32767 ? 1 : 0;
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.05) << "audible";
    EXPECT_EQ(full, 0) << "clipped";
    EXPECT_LT(hot, static_cast<int>(s.size() / 100)) << "the limiter works most of the time";
    // Every second has sound: the music plays throughout.
    for (size_t second = 0; second < 10; ++second) {
        float peak = 0;
        for (size_t i = second * 88200; i < (second + 1) * 88200 && i < s.size(); ++i)
            peak = std::max(peak, std::abs(s[i]));
        EXPECT_GT(peak, 0.05f) << "second " << second;
    }
    const auto starts = StartsByClip();
    EXPECT_TRUE(starts.count("music_loop"));
    EXPECT_GE(starts.size(), 10u) << "the tour plays many different sounds";
    fs::remove(wav);
}

// The music loops are seamless: the step from the last sample back to the first is no larger than
// the largest step inside the loop.
TEST_F(LevelSound, MusicLoopsHaveNoClickAtTheSeam) {
    LoadGame();
    for (const char* name : {"music_loop", "menu_music"}) {
        const engine::AudioClip* clip = engine::AudioLibrary::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<float>& d = clip->data();
        ASSERT_GT(d.size(), 44100u) << name;
        float largest = 0;
        for (size_t i = 1; i < d.size(); ++i)
            largest = std::max(largest, std::abs(d[i] - d[i - 1]));
        EXPECT_LE(std::abs(d.front() - d.back()), largest) << name;
        EXPECT_GT(largest, 0.0f) << name;
    }
}

} // namespace
