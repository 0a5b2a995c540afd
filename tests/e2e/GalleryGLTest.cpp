// The gallery: every screen of the game drawn off-screen at phone size into PNG files, each one
// neither blank nor cut.

#include "content/tools/Gallery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/TextLabel3D.h"
#include "game/level/BuildingFloor.h"
#include "game/level/BuildingManager.h"
#include "game/player/Player.h"

#include "tests/support/OffscreenGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::kPhoneHeight;
using testing_support::kPhoneWidth;

struct GalleryTest : testing_support::OffscreenGame {
    GalleryTest() : OffscreenGame(7) {}
};

// The painted number of the floor the fighter stands on, when a level is on screen.
const engine::TextLabel3D* CurrentFloorNumber() {
    const BuildingManager* building = BuildingManager::Instance();
    const Player* fighter = Player::Instance();
    if (!building || !fighter) return nullptr;
    const BuildingFloor* nearest = nullptr;
    for (const auto& ref : building->LoadedFloors())
        if (const BuildingFloor* f = ref.get();
            f && (!nearest ||
                  std::abs(f->transform()->position().y - fighter->transform()->position().y) <
                      std::abs(nearest->transform()->position().y - fighter->transform()->position().y)))
            nearest = f;
    return nearest ? nearest->txtFloorIndex.get() : nullptr;
}

TEST_F(GalleryTest, EveryScreenIsWrittenNeitherBlankNorCut) {
    ASSERT_TRUE(opened) << error;
    const fs::path dir = fs::temp_directory_path() / ("hb-gallery-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::set<std::string> names;
    int levelShots = 0;
    const auto shot = content::ShootGallery(
        world.runtime(), *loop, dir.string(), [&](const content::GalleryPicture& picture) {
            SCOPED_TRACE(picture.name);
            names.insert(picture.name);
            EXPECT_EQ(picture.width, kPhoneWidth);
            EXPECT_EQ(picture.height, kPhoneHeight);
            EXPECT_GT(fs::file_size(picture.path), 1000u);
            EXPECT_LE(content::DominantColourShare(picture), 0.85f) << "mostly one colour";
            if (const engine::TextLabel3D* number = CurrentFloorNumber()) {
                ++levelShots;
                // The number's corners (its glyphs are about as wide as tall) land inside the frame.
                const float h = number->fontSize * 0.5f;
                for (const engine::Vector3& corner : {engine::Vector3(-h, -h, 0), engine::Vector3(h, h, 0)}) {
                    const engine::Vector3 p = Screen(number->transform()->position() + corner);
                    EXPECT_GE(p.x, 0);
                    EXPECT_LE(p.x, kPhoneWidth);
                    EXPECT_GE(p.y, 0);
                    EXPECT_LE(p.y, kPhoneHeight);
                }
            }
        });
    ASSERT_TRUE(shot.ok()) << shot.error();
    EXPECT_EQ(names.size(), content::GalleryShots().size());
    EXPECT_GE(names.size(), 10u);
    for (const char* wanted :
         {"loading", "menu-home", "level-start", "level-fight", "level-move-offer", "level-elevator",
          "level-victory", "level-defeat", "level-pause", "menu-quit", "menu-settings", "menu-daily"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
    EXPECT_GE(levelShots, 6);
    fs::remove_all(dir);
}

// A blank frame is caught: one colour over nine tenths of it.
TEST_F(GalleryTest, AFrameOfOneColourIsCaught) {
    content::GalleryPicture flat;
    flat.width = 10;
    flat.height = 10;
    flat.rgba.assign(400, 30);
    for (int i = 0; i < 10; ++i)
        flat.rgba[static_cast<size_t>(i) * 4] = 200; // one pixel in ten differs
    EXPECT_NEAR(content::DominantColourShare(flat), 0.9f, 1e-6f);
}

} // namespace
