#include "content/level/GameSpeedUi.h"

#include "content/ui/ModalLayer.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/GameTimeManager.h"
#include "game/economy/PlayTimeLog.h"
#include "game/framework/GameSpeedControls.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
namespace pal = content::ui::palette;

namespace content {

void AddPlayClock() {
    auto* go = GameObject::Create("GameTimeManager");
    go->AddComponent<GameTimeManager>();
    go->AddComponent<PlayTimeLog>();
}

GameSpeedControls* BuildGameSpeedControls(Transform* gameScreen, Transform* canvas) {
    // The controls live on an object that is always active, so the chosen speed applies from the
    // level's first frame, before the game screen opens.
    auto* controls = GameObject::Create("GameSpeed", canvas)->AddComponent<GameSpeedControls>();
    auto* holder = ui::Rect(gameScreen, "SpeedButtons", {1, 1}, {-40, -470}, {290, 130}, {1, 1});

    // Pause: two bars on a round button.
    engine::Button* pause =
        ui::MakeButton(holder->transform(), "Pause", "", {80, 0}, {130, 130}, Color(0.1f, 0.09f, 0.2f, 0.85f),
                       [controls] { controls->OnPauseClick(); });
    for (float x : {-17.0f, 17.0f})
        ui::Picture(pause->transform(), "Bar", "", {x, 0}, {20, 56}, pal::kWhite)->raycastTarget = false;

    // Speed: shows the speed the game runs at.
    engine::Button* speed =
        ui::MakeButton(holder->transform(), "Speed", "1\u00d7", {-70, 0}, {130, 130},
                       Color(0.1f, 0.09f, 0.2f, 0.85f), [controls] { controls->OnSpeedClick(); });
    controls->txtSpeed = speed->gameObject()->GetComponentInChildren<engine::Text>(true);

    // The resume panel: a shade over everything, a card and a big resume button.
    auto* panel = ui::Fill(canvas, "ResumePanel")->gameObject();
    auto* shade = panel->AddComponent<engine::Image>();
    shade->color = pal::kShade;
    ui::Panel(panel->transform(), "Card", {0, 60}, {760, 560}, pal::kPanel);
    ui::Label(panel->transform(), "Title", "PAUSED", 96, pal::kGold, {0, 220}, {700, 130});
    ui::Label(panel->transform(), "Hint", "The fight waits for you", 44, pal::kMuted, {0, 110}, {700, 70});
    ui::MakeButton(panel->transform(), "Resume", "RESUME", {0, -80}, {460, 150}, pal::kGreen,
                   [controls] { controls->OnResumeClick(); });
    ui::MakeModal(panel);
    panel->SetActive(false);
    controls->resumePanel = panel;
    return controls;
}

} // namespace content
