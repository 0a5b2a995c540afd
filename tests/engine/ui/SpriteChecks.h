#pragma once

#include "engine/core/NamedRegistry.h"
#include "engine/ui/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::testing {
// Checks that a sprite is registered under its name (also for data assets) and actually has a
// picture: some opaque pixels and, unless it is solid, some transparent ones round it.
inline void ExpectDrawnAndNamed(const char* name, bool solid) {
    SCOPED_TRACE(name);
    const engine::Sprite* s = engine::SpriteLibrary::Find(name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(engine::NamedRegistry<engine::Sprite>::Find(name), s);
    ASSERT_NE(s->texture, nullptr);
    ASSERT_GT(s->width, 0);
    ASSERT_GT(s->height, 0);
    const std::vector<std::uint8_t> px = engine::SpriteLibrary::Pixels(*s);
    ASSERT_EQ(px.size(), static_cast<size_t>(s->width) * static_cast<size_t>(s->height) * 4);
    int opaque = 0, clear = 0;
    for (size_t i = 3; i < px.size(); i += 4) {
        if (px[i] > 200) ++opaque;
        if (px[i] == 0) ++clear;
    }
    EXPECT_GT(opaque, 0);
    if (!solid) {
        EXPECT_GT(clear, 0);
    }
    // Sliced borders leave a middle to stretch.
    EXPECT_LE(s->border.x + s->border.z, static_cast<float>(s->width));
    EXPECT_LE(s->border.y + s->border.w, static_cast<float>(s->height));
}
} // namespace engine::testing
