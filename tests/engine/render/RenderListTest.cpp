#include "engine/render/RenderList.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Drawable {
    int id = 0;
};

std::vector<int> Ids() {
    std::vector<int> ids;
    for (Drawable* d : RenderList<Drawable>::All())
        ids.push_back(d->id);
    return ids;
}

TEST(RenderListTest, KeepsTheOrderThingsCameAliveInThroughRemovalsAndSqueezes) {
    testing::World world; // the lists live in the running engine
    std::vector<Drawable> items(200);
    for (int i = 0; i < 200; ++i)
        items[static_cast<size_t>(i)].id = i;
    for (Drawable& d : items)
        RenderList<Drawable>::Add(&d);
    RenderList<Drawable>::Add(&items[3]); // already in: no effect
    // Remove every odd one and most of the rest, so the holes are squeezed out several times.
    std::vector<int> expected;
    for (int i = 0; i < 200; ++i)
        if (i % 2 == 1 || (i > 20 && i % 10 != 0))
            RenderList<Drawable>::Remove(&items[static_cast<size_t>(i)]);
        else
            expected.push_back(i);
    RenderList<Drawable>::Remove(&items[1]); // not in: no effect
    EXPECT_EQ(Ids(), expected);
    EXPECT_EQ(RenderList<Drawable>::All().size(), expected.size());
    EXPECT_EQ(RenderList<Drawable>::All().front()->id, 0);

    // Coming alive again puts it at the end.
    RenderList<Drawable>::Remove(&items[0]);
    RenderList<Drawable>::Add(&items[0]);
    expected.erase(expected.begin());
    expected.push_back(0);
    EXPECT_EQ(Ids(), expected);
    EXPECT_EQ(RenderList<Drawable>::All().ToVector().size(), expected.size());

    for (Drawable& d : items)
        RenderList<Drawable>::Remove(&d);
    EXPECT_TRUE(RenderList<Drawable>::All().empty());
    EXPECT_TRUE(Ids().empty());
}

} // namespace
} // namespace engine
