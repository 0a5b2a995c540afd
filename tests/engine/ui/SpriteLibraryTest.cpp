/*
 * Checks the sprite registry from both sides: the built-in shapes loaded by the library, and a
 * picture painted here and added by name. Both go through ExpectDrawnAndNamed, which looks the
 * sprite up and examines its pixels.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/NamedRegistry.h"
#include "engine/ui/SpritePainter.h"
#include "tests/engine/ui/SpriteChecks.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

// The engine's own shapes are drawn and named.
TEST(SpriteLibrary, BuiltInShapesAreDrawnAndNamed) {
    SpriteLibrary::LoadBuiltIns();
    // The two names passed as solid are excused from having fully transparent pixels; the others
    // must have some.
    for (const char* name : {"white", "rounded_rect", "rounded_rect_small", "pill", "panel", "button",
                             "soft_shadow", "circle", "circle_soft", "ring", "gradient"})
        engine::testing::ExpectDrawnAndNamed(name,
                                             std::string(name) == "white" || std::string(name) == "gradient");
    EXPECT_EQ(SpriteLibrary::Find("no_such_sprite"), nullptr);
}

// A painted picture becomes a sprite of its size with its border; a name already taken keeps its
// first sprite.
TEST(SpriteLibrary, AddPictureMakesASpriteAndTheFirstOfANameWins) {
    paint::Picture p(20, 10);
    // The box takes half extents, so it covers x 2..18 and y 2..8, leaving the clear rim that the
    // non-solid check needs.
    p.Fill(paint::Box({10, 5}, {8, 3}, 1), paint::Hex(0xFF0000));
    const Sprite* s = SpriteLibrary::AddPicture("sprite_library_test_bar", p, {2, 2, 2, 2});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 20);
    EXPECT_EQ(s->height, 10);
    EXPECT_FLOAT_EQ(s->border.x, 2.0f);
    EXPECT_EQ(SpriteLibrary::Find("sprite_library_test_bar"), s);
    engine::testing::ExpectDrawnAndNamed("sprite_library_test_bar", false);
    // The size differs from the first picture's, so a width still at 20 shows nothing was
    // replaced.
    paint::Picture other(4, 4);
    EXPECT_EQ(SpriteLibrary::AddPicture("sprite_library_test_bar", other), s);
    EXPECT_EQ(SpriteLibrary::Find("sprite_library_test_bar")->width, 20);
}
