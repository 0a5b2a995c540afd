#include "content/ui/GameIcons.h"

#include "engine/ui/SpriteLibrary.h"
#include "tests/engine/ui/SpriteChecks.h"

#include <gtest/gtest.h>

// Every icon of the game is drawn, named, and sits in the atlas beside the engine's shapes.
TEST(GameIcons, EveryIconIsDrawnAndNamed) {
    content::RegisterGameIcons();
    for (const char* name :
         {"coin",        "meat",       "star",    "heart",     "fist",     "knee",        "kick",  "gun",
          "shotgun",     "grenade",    "harpoon", "blades",    "rocket",   "glove",       "lock",  "gear",
          "sound_on",    "sound_off",  "music",   "music_off", "vibrate",  "vibrate_off", "play",  "close",
          "arrow_right", "arrow_left", "check",   "chest",     "calendar", "trophy",      "talent"})
        engine::testing::ExpectDrawnAndNamed(name, false);
    ASSERT_NE(engine::SpriteLibrary::Find("pill"), nullptr) << "the shapes are there too";
    const engine::Sprite* coin = engine::SpriteLibrary::Find("coin");
    const engine::Sprite* gear = engine::SpriteLibrary::Find("gear");
    content::RegisterGameIcons(); // a second call draws nothing new
    EXPECT_EQ(engine::SpriteLibrary::Find("coin"), coin);
    EXPECT_EQ(engine::SpriteLibrary::Find("gear"), gear);
}
