/*
 * Builds the quit dialog and gives the menu and the levels their BackKey objects. AddMenuBackKey
 * builds the dialog first and hands it to the key as `quitQuestion`; AddLevelBackKey builds no
 * screen and only stores the speed controls and the result panel it is given. The dialog's
 * QuitPanel sits on an outer object, and what is seen sits on a child that is switched off once
 * built.
 */
#include "content/ui/BackKeyScreens.h"

#include "content/ui/ModalLayer.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/BackKey.h"
#include "game/level/GameFinishedPanel.h"
#include "game/menus/QuitPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;

namespace content {

namespace pal = ui::palette;

QuitPanel* BuildQuitQuestion(Transform* canvas) {
    auto* go = ui::Fill(canvas, "QuitPanel")->gameObject();
    auto* panel = go->AddComponent<QuitPanel>();
    // Only this child is hidden and shown; the outer object with the QuitPanel is left active.
    GameObject* content = ui::Fill(go->transform(), "Content")->gameObject();
    // A veil that takes every tap, so nothing below reacts while the question is asked.
    auto* veil = ui::Fill(content->transform(), "Veil")->gameObject()->AddComponent<engine::Image>();
    veil->color = pal::kShade;
    veil->raycastTarget = true;

    auto* card = ui::Rect(content->transform(), "Card", {0.5f, 0.5f}, {0, 40}, {820, 560});
    ui::Panel(card->transform(), "Drop", {0, -16}, {820, 560}, Color(0.03f, 0.02f, 0.08f, 0.5f));
    ui::Panel(card->transform(), "Face", {0, 0}, {820, 560}, pal::kPanel);
    ui::Picture(card->transform(), "Icon", "close", {0, 180}, {96, 96}, pal::kGold);
    ui::Label(card->transform(), "Title", "QUIT?", 104, pal::kWhite, {0, 60}, {760, 130});
    ui::Label(card->transform(), "Hint", "Your progress is saved", 40, pal::kMuted, {0, -30}, {760, 60});
    // The button handlers capture this Ref by value and test it before each call, so a tap does
    // nothing once it reads empty.
    engine::Ref<QuitPanel> self(panel);
    ui::MakeButton(card->transform(), "QuitYes", "YES", {-190, -170}, {320, 130}, pal::kRed, [self] {
        if (self) self->Yes();
    });
    ui::MakeButton(card->transform(), "QuitNo", "NO", {190, -170}, {320, 130}, pal::kGreen, [self] {
        if (self) self->No();
    });
    auto* pop = card->gameObject()->AddComponent<ui::PopIn>();
    pop->group = card->gameObject()->AddComponent<engine::CanvasGroup>();
    pop->fromScale = 0.7f;

    // MakeModal keeps its default of raising on enable, so activating `content` lifts the dialog
    // above the modal screens already open.
    ui::MakeModal(content);
    content->SetActive(false);
    panel->content = content;
    return panel;
}

BackKey* AddMenuBackKey(Transform* canvas) {
    QuitPanel* question = BuildQuitQuestion(canvas);
    auto* key = GameObject::Create("BackKey")->AddComponent<BackKey>();
    key->quitQuestion = question;
    return key;
}

BackKey* AddLevelBackKey(GameSpeedControls* pause, GameFinishedPanel* result) {
    auto* key = GameObject::Create("BackKey")->AddComponent<BackKey>();
    key->pause = pause;
    key->blockedBy = result;
    return key;
}

} // namespace content
