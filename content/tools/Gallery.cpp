/*
 * Replays the game from a wiped save to each listed screen and writes what is drawn there as a
 * PNG. ShootGallery walks the shot table with a new GalleryDirector for each entry, and the
 * entry's function steers that director. The director's steps build on one another: FreshStart,
 * Menu, LevelStart, Fighting, then a close fight, a move offer or the level's end. The game
 * advances only when the director plays frames through the shared loop, so each input or load
 * needs frames after it. A failing step returns false with its reason in `error`, which stops the
 * whole run.
 */
#include "content/tools/Gallery.h"

#include "content/fight/FightHud.h"
#include "content/menu/ChapterCelebration.h"
#include "content/scenes/FrameworkScenes.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/GameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemy.h"
#include "game/framework/Loading.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveSelectPanel.h"
#include "game/menus/QuitPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

namespace content {

namespace {

// Every shot plays the same game: one seed for all.
constexpr unsigned kGallerySeed = 7;

bool InScene(const char* name) {
    return engine::SceneManager::GetActiveScene().name == name;
}

// False as long as no panel exists, so a wait may ask this from any scene.
bool OfferOpen() {
    return MoveSelectPanel::Instance && MoveSelectPanel::Instance->IsActive();
}

bool ResultShown() {
    return GameFinishedPanel::Instance && GameFinishedPanel::Instance->HasResult();
}

// A player some levels in: the second chapter reached (and celebrated), a level lost, coins to spend.
void SomeProgress() {
    engine::PlayerPrefs::SetInt("LN", 2);
    // Equal to the value stored above, so the chapter counts as celebrated; the new-chapter shot
    // writes 1 here instead.
    engine::PlayerPrefs::SetInt(ChapterCelebration::kPrefsKey, 2);
    engine::PlayerPrefs::SetInt("WinCountMailroom", 3);
    engine::PlayerPrefs::SetFloat("LoseCounter", 1);
    engine::PlayerPrefs::SetFloat("Coins", 240);
    engine::PlayerPrefs::SetInt("talentTreeLevel", 1);
}

// The menu's pages that need some progress to open, opened with it.
bool MenuPage(GalleryDirector& d, const char* page) {
    // Only handed over here: FreshStart, run by Menu(), wipes the prefs and then calls it, so
    // values stored directly at this point would be lost.
    d.progress = SomeProgress;
    if (!d.Menu() || !d.Tap(std::string("NavButton_") + page)) return false;
    d.Run(1.0f);
    return true;
}

} // namespace

void GalleryDirector::Frames(int count) {
    for (int i = 0; i < count; ++i)
        loop_.Frame(runtime_, engine::GameLoop::kFixedStep);
}

void GalleryDirector::Run(float seconds) {
    // Rounds instead of cutting, because float division can land just under a whole number:
    // 29.9999 gives 30 frames, where a plain cast would give 29.
    Frames(static_cast<int>(std::lround(seconds / engine::GameLoop::kFixedStep)));
}

bool GalleryDirector::Until(const std::function<bool()>& done, float maxSeconds, const std::string& what) {
    // Waiting is played in longer frames (fewer frames to draw); the shots settle in normal ones.
    constexpr float kWaitStep = 3 * engine::GameLoop::kFixedStep;
    // The limit is counted in played frames, not in real time, so a slow machine does not fail a
    // shot. If the fixed step were 0.02 s, a wait frame would be 0.06 s and a limit of 10 s would
    // allow 166 frames.
    const int limit = static_cast<int>(maxSeconds / kWaitStep);
    for (int frame = 0; frame < limit; ++frame) {
        // Asked before the frame is played, so a condition that already holds costs no game time.
        if (done()) return true;
        loop_.Frame(runtime_, kWaitStep);
    }
    // The loop ends on a played frame, whose outcome has not been looked at yet.
    if (done()) return true;
    error = what + " did not come within " + std::to_string(static_cast<int>(maxSeconds)) + " s";
    return false;
}

bool GalleryDirector::Tap(const std::string& name) {
    engine::GameObject* target = runtime_.FindByName(name);
    if (!target || !target->activeInHierarchy()) {
        error = "there is no shown \"" + name + "\" to tap";
        return false;
    }
    // Only this position is passed on, so the press goes to whatever the UI finds there, which
    // need not be the named object: "Gear" names a holder whose disc takes the click.
    const engine::Vector2 at = engine::RectTransform::Of(target)->screenRect().center();
    engine::Input::SimulatePointerDown(at);
    // The press and the release get a frame each, so the game sees them as two events and has
    // handled the tap before the caller looks at the result.
    Frames(1);
    engine::Input::SimulatePointerUp(at);
    Frames(1);
    return true;
}

void GalleryDirector::PressBack() {
    engine::Input::SimulateKeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::SimulateKeyUp(engine::KeyCode::Escape);
    Frames(1);
}

bool GalleryDirector::FreshStart(bool dailyCollected) {
    engine::PlayerPrefs::DeleteAll();
    // Written after the wipe and before `progress` runs, so a shot's own progress can still
    // replace it.
    if (dailyCollected) engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
    if (progress) progress();
    // Seeded right before the load, so the random draws of each shot start from the same state
    // however many the last shot used up.
    engine::Random::InitState(kGallerySeed);
    // The last shot was left wherever it stood, perhaps with time slowed or stopped.
    engine::Time::timeScale = 1;
    if (!runtime_.LoadNow(runtime_.SceneByName("Loading").buildIndex)) {
        error = "the loading scene did not load";
        return false;
    }
    Frames(2);
    return true;
}

bool GalleryDirector::Menu(bool dailyCollected) {
    // The steps run left to right and stop at the first failure, so `error` keeps the message of
    // the step that failed.
    if (!FreshStart(dailyCollected) || !Until([] { return InScene("MainMenu"); }, 10, "the menu"))
        return false;
    Run(1.2f);
    return true;
}

bool GalleryDirector::LevelStart() {
    if (!Menu() || !Tap("Play") || !Until([] { return InScene("Gameplay"); }, 10, "the level")) return false;
    Run(0.8f);
    return true;
}

bool GalleryDirector::Fighting() {
    return LevelStart() && Tap("TapArea");
}

bool GalleryDirector::CloseFight() {
    if (!Fighting()) return false;
    // Read after the start panel is tapped, so the 2.5 s below are counted from the start of the
    // fight and not from the load.
    const float start = engine::Time::time();
    return Until(
        [start] {
            // Looked up anew on each call, since the fighter may be missing on some frames. Only
            // the distance along x counts: with the fighter at x = 4, a living enemy at 5.5 is
            // close enough (1.5), while one at 6 is not (2.0 is not below 2.0).
            const Player* fighter = Player::Instance();
            if (!fighter || engine::Time::time() - start < 2.5f) return false;
            for (const Enemy* e : engine::FindObjectsOfType<Enemy>())
                if (e->IsAlive &&
                    std::abs(e->transform()->position().x - fighter->transform()->position().x) < 2.0f)
                    return true;
            return false;
        },
        30, "a fight with an enemy close to the fighter");
}

bool GalleryDirector::MoveOffer() {
    if (!Fighting() || !Until(OfferOpen, 90, "the move offer")) return false;
    Run(0.7f);
    return true;
}

bool GalleryDirector::LevelEnd(bool lose) {
    if (!Fighting()) return false;
    // Set once the level is under way; if no PlayerHealth is found, the level simply plays on with
    // its health unchanged.
    if (lose)
        if (PlayerHealth* health = engine::FindObjectOfType<PlayerHealth>()) health->SetCurrentHealth(1);
    // One pass for each move offer; the level's result ends the loop.
    while (!ResultShown()) {
        // The 120 s start again with each pass, so they limit the wait for the next offer or
        // result, not the length of the level.
        if (!Until([] { return ResultShown() || OfferOpen(); }, 120, "the end of the level")) return false;
        if (ResultShown()) break;
        Run(0.6f);
        // Asked again because the offer may have closed during the pause, and then there is no
        // card to tap.
        if (OfferOpen() && !Tap("Slot0")) return false;
        // Without this wait the next pass could find the same offer still closing and tap it a
        // second time.
        if (!Until([] { return !OfferOpen(); }, 5, "the offer's close")) return false;
    }
    Run(1.6f);
    return true;
}

const std::vector<GalleryShot>& GalleryShots() {
    // Built on the first call and kept, so the returned reference and the names in it stay valid
    // for the whole run.
    static const std::vector<GalleryShot> shots = {
        {"loading",
         [](GalleryDirector& d) {
             // The loading scene is drawn for one frame only: its screen is built over the menu and
             // held part-way (its own start, which opens the level, is kept from running).
             if (!d.Menu()) return false;
             ::Loading* loading = BuildLoadingScreen(BuildScreenCanvas("GalleryLoading", 1000)->transform());
             // Has to come before the next frame is played, or the component's own start would run
             // in it.
             loading->SetEnabled(false);
             loading->ShowProgress(0.6f, "Reading the building plans");
             d.Frames(2);
             return true;
         }},
        {"menu-home", [](GalleryDirector& d) { return d.Menu(); }},
        {"menu-talents", [](GalleryDirector& d) { return MenuPage(d, "Talents"); }},
        {"menu-vault", [](GalleryDirector& d) { return MenuPage(d, "Vault"); }},
        {"menu-challenges", [](GalleryDirector& d) { return MenuPage(d, "Challenges"); }},
        {"menu-daily",
         [](GalleryDirector& d) {
             // No login date is stored, so today's reward is still open when the menu comes up.
             if (!d.Menu(false)) return false;
             d.Run(1.6f); // every day's card has popped in
             return true;
         }},
        {"menu-new-chapter",
         [](GalleryDirector& d) {
             d.progress = [] {
                 SomeProgress();
                 engine::PlayerPrefs::SetInt(ChapterCelebration::kPrefsKey, 1); // not celebrated yet
             };
             // Takes the first two steps of Menu() by itself, to shoot 0.7 s after the menu
             // appears instead of after Menu()'s 1.2 s.
             if (!d.FreshStart() || !d.Until([] { return InScene("MainMenu"); }, 10, "the menu"))
                 return false;
             d.Run(0.7f);
             return true;
         }},
        {"menu-settings",
         [](GalleryDirector& d) {
             if (!d.Menu() || !d.Tap("Gear")) return false;
             d.Run(0.8f);
             return true;
         }},
        {"menu-quit",
         [](GalleryDirector& d) {
             if (!d.Menu()) return false;
             d.PressBack();
             d.Run(0.6f);
             const QuitPanel* question = engine::FindObjectOfType<QuitPanel>();
             // PressBack reports nothing, so the shot checks for itself that the question is up
             // and sets its own error.
             if (question && question->IsActive()) return true;
             d.error = "Escape did not ask before quitting";
             return false;
         }},
        {"level-start", [](GalleryDirector& d) { return d.LevelStart(); }},
        {"level-fight", [](GalleryDirector& d) { return d.CloseFight(); }},
        {"level-pause",
         [](GalleryDirector& d) {
             if (!d.CloseFight() || !d.Tap("Pause")) return false;
             d.Run(0.6f);
             return true;
         }},
        {"level-move-offer", [](GalleryDirector& d) { return d.MoveOffer(); }},
        {"level-elevator",
         [](GalleryDirector& d) {
             if (!d.MoveOffer()) return false;
             // Noted before the card is tapped, since the ride is measured from the floor the
             // fighter is leaving.
             const float floorY = Player::Instance() ? Player::Instance()->transform()->position().y : 0.0f;
             // The ride: the fighter is up on the next floor and the camera glides after it, shot as
             // the new floor comes into view.
             return d.Tap("Slot0") &&
                    d.Until(
                        [floorY] {
                            const auto* camera = engine::Camera::main();
                            const auto* follow =
                                camera ? camera->gameObject()->GetComponent<engine::CameraFollow>() : nullptr;
                            // Two things must hold: the fighter is more than 3 units above the old
                            // floor, and the camera has less than 0.3 left to climb. From a floor
                            // at 0, a fighter at 4 passes the first; a camera at 5.8 that wants to
                            // be at 6 passes the second.
                            return Player::Instance() && follow &&
                                   Player::Instance()->transform()->position().y > floorY + 3 &&
                                   follow->DesiredPosition().y - camera->transform()->position().y < 0.3f;
                        },
                        10, "the elevator ride");
         }},
        {"level-victory", [](GalleryDirector& d) { return d.LevelEnd(false); }},
        {"level-defeat", [](GalleryDirector& d) { return d.LevelEnd(true); }},
    };
    return shots;
}

float DominantColourShare(const GalleryPicture& picture) {
    const std::size_t pixels = picture.rgba.size() / 4;
    // An empty picture gets the same answer as one filled with a single colour, and the division
    // below never sees zero.
    if (pixels == 0) return 1.0f;
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::size_t most = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &picture.rgba[i * 4];
        // Keeps the top five bits of red, green and blue, 15 bits in all, and ignores alpha. For
        // (255, 128, 7) the parts are 31, 16 and 0, so the key is 31744 + 512 = 32256.
        const std::uint32_t key =
            static_cast<std::uint32_t>((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        // A new key starts at 0 in the map, so its first pixel counts 1; keeping the maximum here
        // saves a second walk over the map.
        most = std::max(most, ++counts[key]);
    }
    return static_cast<float>(most) / static_cast<float>(pixels);
}

engine::Result<void> ShootGallery(engine::Runtime& runtime, engine::GameLoop& loop, const std::string& folder,
                                  const std::function<void(const GalleryPicture&)>& onShot) {
    using Shot = engine::Result<void>;
    namespace fs = std::filesystem;
    // The result of making the folder is not what decides: the check after it does, so a folder
    // that is already there passes.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return Shot::Fail("the gallery folder " + folder + " cannot be made");
    engine::Renderer* renderer = loop.renderer();
    if (!renderer) return Shot::Fail("the gallery needs drawing, and no renderer could start");
    for (const GalleryShot& shot : GalleryShots()) {
        // A new director for each shot, so `progress` and `error` do not carry over to the next
        // one.
        GalleryDirector director(runtime, loop);
        if (!shot.reach(director))
            return Shot::Fail(std::string("gallery shot ") + shot.name + ": " + director.error);
        director.Frames(1);
        GalleryPicture picture;
        picture.name = shot.name;
        picture.path = (fs::path(folder) / (std::string(shot.name) + ".png")).string();
        if (!renderer->ReadPixels(picture.rgba, picture.width, picture.height))
            return Shot::Fail(std::string("gallery shot ") + shot.name +
                              ": the frame could not be read back");
        if (auto saved = renderer->SaveScreenshot(picture.path); !saved)
            return Shot::Fail(std::string("gallery shot ") + shot.name + ": " + saved.error());
        // Called before the next shot loads its scene, so the callback can still look at the live
        // objects.
        if (onShot) onShot(picture);
    }
    engine::Time::timeScale = 1;
    return Shot::Ok();
}

} // namespace content
