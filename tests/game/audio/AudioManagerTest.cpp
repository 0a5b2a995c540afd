/*
 * Checks the manager that plays clips through one pool of sources per clip type. A single test
 * follows its life: a play with no manager, a duplicate manager, pools made on first use, and the
 * instance cleared after destruction.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/audio/AudioTestKit.h"

#include <gtest/gtest.h>

using audiotest::Clip;

namespace {

TEST(AudioManagerTest, PoolsAreMadePerClipTypeUnderTheManagerAndASecondManagerRemovesItself) {
    audiotest::AudioWorld audio;
    auto clip = Clip("blip_t", 0.2f);
    EXPECT_EQ(AudioManager::PlayClip(clip.get(), ClipType::sfx, 1, false), nullptr)
        << "no manager, no source";

    engine::GameObject* first = audio.world.Create("AudioManager");
    AudioManager* manager = first->AddComponent<AudioManager>();
    // Held through a Ref, which turns false once the object is destroyed; a raw pointer could not
    // be tested after that.
    engine::Ref<engine::GameObject> second = audio.world.Create("AudioManager2");
    second->AddComponent<AudioManager>();
    audio.world.Step();
    EXPECT_FALSE(second) << "the second manager destroyed its own object";
    EXPECT_EQ(AudioManager::instance(), manager);

    AudioManager::PlayClip(clip.get(), ClipType::music, 0.5f, true);
    AudioManager::PlayClip(clip.get(), ClipType::sfx, 0.5f, false);
    AudioManager::PlayClip(clip.get(), ClipType::sfx, 0.5f, false);
    ASSERT_EQ(manager->Sources.size(), 2u);
    AudioSourcePool* music = manager->Sources[ClipType::music].get();
    AudioSourcePool* sfx = manager->Sources[ClipType::sfx].get();
    ASSERT_TRUE(music && sfx);
    EXPECT_EQ(music->gameObject()->name, "music");
    EXPECT_EQ(sfx->gameObject()->name, "sfx");
    EXPECT_EQ(sfx->transform()->parent(), first->transform());
    EXPECT_EQ(music->AllSource.size(), 1u);
    // The second effect starts in the same frame, while the first still occupies its source, so
    // the pool grows to two.
    EXPECT_EQ(sfx->AllSource.size(), 2u);

    engine::Destroy(first);
    // The instance is checked after a frame has run, which gives the destruction time to take
    // effect.
    audio.world.Step();
    EXPECT_EQ(AudioManager::instance(), nullptr);
}

} // namespace
