// A frame of a ranged fight drawn off-screen, frozen right after a grenade went off: the blast's fire
// at its landing point, an enemy's limp body above the floor and the fighter's gun must all be on it.
// Each is checked by hiding it in the frozen frame and seeing its pixels change.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "content/fight/RangedTemplates.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/framework/ParticlePool.h"
#include "game/player/Player.h"

#include "tests/support/OffscreenGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

using testing_support::Frame;
using testing_support::kPhoneHeight;
using testing_support::kPhoneWidth;

/// Pixels in a box around a screen point, at or above screen row `minY`, that differ clearly between two
/// frames; `warm` counts only those that are fire-coloured in `a` (red well above blue).
int ChangedNear(const Frame& a, const Frame& b, Vector3 centre, int half, int minY = 0, bool warm = false) {
    int changed = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
            if (!a.Inside(x, y) || y < minY || !testing_support::ClearlyChanged(a, b, x, y)) continue;
            if (warm && !(a.At(x, y, 0) > 180 && a.At(x, y, 0) > a.At(x, y, 2) + 80)) continue;
            ++changed;
        }
    return changed;
}

struct RangedScreenshot : testing_support::OffscreenGame {
    RangedScreenshot() : OffscreenGame(11) {}
    void TearDown() override {
        OffscreenGame::TearDown();
        content::NextArena() = content::ArenaOptions{};
    }
};

TEST_F(RangedScreenshot, MidExplosionFrameShowsTheFireALimpBodyAndTheFightersGun) {
    ASSERT_TRUE(opened) << error;
    content::ArenaOptions options;
    options.enemies = 6;
    options.healthScale = 0.3f; // a blast kills whoever it reaches
    options.damageScale = 0;
    options.fighterMoves = {&content::GrenadeMovePrefab(), &content::GunMovePrefab()};
    options.report = [](const std::string&) {};
    content::NextArena() = options;
    content::RegisterArenaScene();
    ASSERT_TRUE(world.LoadScene("Arena"));

    engine::GameObject* blast = nullptr;
    engine::GameObject* body = nullptr;
    Player* fighter = nullptr;
    for (int frame = 0; frame < 60 * 30 && !(blast && body); ++frame) {
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep);
        fighter = Player::Instance();
        blast = nullptr;
        body = nullptr;
        for (const auto& go : world.runtime().Objects()) {
            if (!go || !go->IsAlive()) continue;
            if (go->name == "Model" && !go->transform()->parent()) body = go.get();
            // The blasts come from a pool: the one being played is out of it.
            if (auto* pooled = go->GetComponent<ParticlePool>();
                pooled && go->name.rfind("GrenadeExplosion", 0) == 0 && go->activeInHierarchy() &&
                !pooled->IsWaitingInPool())
                blast = go.get();
        }
    }
    ASSERT_TRUE(blast && body && fighter) << "no grenade killed anybody";
    for (int i = 0; i < 3; ++i)
        loop->Frame(world.runtime(), engine::GameLoop::kFixedStep); // the fire grows, the body flies
    engine::Time::timeScale = 0;
    engine::GameObject* gun = fighter->gun.get();
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(gun->activeSelf()) << "the gun is drawn for the next move";
    const Frame full = Capture();
    const std::string path = (std::filesystem::temp_directory_path() / "hb-ranged-explosion.png").string();
    const auto saved = loop->renderer()->SaveScreenshot(path);
    EXPECT_TRUE(saved.ok()) << saved.error();

    const Vector3 fireAt = Screen(blast->transform()->position() + Vector3(0, 0.7f, 0));
    const engine::Transform* chest = body->transform()->Find("Body/Hips/Spine/Chest");
    ASSERT_NE(chest, nullptr);
    const Vector3 bodyAt = Screen(chest->position());
    const Vector3 floorLine = Screen(Vector3(chest->position().x, 0, chest->position().z));
    const Vector3 gunAt = Screen(gun->transform()->position());
    for (Vector3 p : {fireAt, bodyAt, gunAt}) {
        ASSERT_GE(p.x, 0);
        ASSERT_LT(p.x, kPhoneWidth);
        ASSERT_GE(p.y, 0);
        ASSERT_LT(p.y, kPhoneHeight);
    }

    blast->SetActive(false);
    const Frame noBlast = Capture();
    EXPECT_GT(ChangedNear(full, noBlast, fireAt, 30, 0, true), 80)
        << "fire-coloured burst at the landing point";
    blast->SetActive(true);

    body->SetActive(false);
    const Frame noBody = Capture();
    EXPECT_GT(ChangedNear(full, noBody, bodyAt, 24, static_cast<int>(floorLine.y) + 2), 30)
        << "the limp body is drawn above the floor line";
    body->SetActive(true);

    gun->SetActive(false);
    const Frame noGun = Capture();
    EXPECT_GT(ChangedNear(full, noGun, gunAt, 6), 4) << "the gun is in the fighter's hand";
    gun->SetActive(true);
}

} // namespace
