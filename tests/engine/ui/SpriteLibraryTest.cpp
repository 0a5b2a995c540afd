#include "engine/ui/SpriteLibrary.h"
#include "engine/core/NamedRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

// Every built-in sprite is registered by name (also for data assets) and actually has a picture:
// some opaque pixels, and, for everything but the solid block, some transparent ones round it.
TEST(SpriteLibraryTest, BuiltInSpritesAreDrawnAndNamed) {
    const char* names[] = {"white",       "rounded_rect", "rounded_rect_small",
                           "pill",        "panel",        "button",
                           "soft_shadow", "circle",       "circle_soft",
                           "ring",        "gradient",     "coin",
                           "meat",        "star",         "heart",
                           "fist",        "knee",         "kick",
                           "gun",         "shotgun",      "grenade",
                           "harpoon",     "blades",       "rocket",
                           "glove",       "lock",         "gear",
                           "sound_on",    "sound_off",    "music",
                           "music_off",   "vibrate",      "vibrate_off",
                           "play",        "close",        "arrow_right",
                           "arrow_left",  "check",        "chest",
                           "calendar",    "trophy",       "talent"};
    SpriteLibrary::LoadBuiltIns();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Sprite* s = SpriteLibrary::Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(NamedRegistry<Sprite>::Find(name), s);
        ASSERT_NE(s->texture, nullptr);
        ASSERT_GT(s->width, 0);
        ASSERT_GT(s->height, 0);
        int opaque = 0, clear = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x) {
                const auto a =
                    s->texture
                        ->rgba[((static_cast<size_t>(s->y + y) * static_cast<size_t>(s->texture->width)) +
                                static_cast<size_t>(s->x + x)) *
                                   4 +
                               3];
                if (a > 200) ++opaque;
                if (a == 0) ++clear;
            }
        EXPECT_GT(opaque, 0);
        if (std::string(name) != "white" && std::string(name) != "gradient") {
            EXPECT_GT(clear, 0);
        }
        // Sliced borders leave a middle to stretch.
        EXPECT_LE(s->border.x + s->border.z, static_cast<float>(s->width));
        EXPECT_LE(s->border.y + s->border.w, static_cast<float>(s->height));
    }
    EXPECT_EQ(SpriteLibrary::Find("no_such_sprite"), nullptr);
}
