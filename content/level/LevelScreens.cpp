/*
 * Builds the four screens of a level in code and connects them to the game's panel scripts. Each
 * screen is a root object carrying the script, with a Content child that holds what is drawn; the
 * script gets that child as `content`, and only the start screen's is left active here. Buttons
 * call back into the scripts through checked references. The chapter, the moves and the coins come
 * from assets looked up by name.
 */
#include "content/level/LevelScreens.h"

#include "content/GameDataCheck.h"

#include "content/fight/FightHud.h"
#include "content/ui/ModalLayer.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/audio/AAnalytics.h"
#include "game/combat/AttackData.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/framework/GamePlayPanel.h"
#include "game/framework/GameStats.h"
#include "game/framework/StartPanel.h"
#include "game/level/ChapterData.h"
#include "game/level/CurrentChapterData.h"
#include "game/level/FloorCounterUI.h"
#include "game/level/GameFinishedPanel.h"
#include "game/level/MoveDataUI.h"
#include "game/level/MoveSelectPanel.h"
#include "game/level/RewardUI.h"
#include "game/meta/TalentTreeStats.h"

#include <cmath>
#include <memory>
#include <string>

using engine::AssetDatabase;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace content {

namespace {

namespace pal = ui::palette;

/// The moves the offer can hold: every move asset the game ships, in file order.
constexpr const char* kOfferedMoves[] = {"Punch",        "KneeStrike",    "FlyingKick", "Gun",
                                         "Shotgun",      "Grenades",      "Harpoon",    "SpinningBlades",
                                         "BoxingGloves", "RocketLauncher"};
/// How many moves the player picks in one level.
constexpr int kMaxPicks = 4;

// Adds the pop-in effect together with the canvas group it works on, so callers do not add a group
// themselves. A larger `delay` makes a piece arrive later, which is how the offer's cards are
// staggered: 0, 0.06 and 0.12.
ui::PopIn* AddPopIn(GameObject* go, float delay = 0, float fromScale = 0.6f) {
    auto* pop = go->AddComponent<ui::PopIn>();
    pop->group = go->AddComponent<engine::CanvasGroup>();
    pop->delay = delay;
    pop->fromScale = fromScale;
    return pop;
}

// A full-screen dark veil that takes every tap (so nothing below reacts while a panel is open).
engine::Image* Veil(Transform* parent, Color color = pal::kShade) {
    auto* rt = ui::Fill(parent, "Veil");
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = true;
    return image;
}

// Makes a one-shot swell: scale 1 at the start, `peak` at 30 percent of the length, 1 again at the
// end. With a peak of 1.25 and a length of 0.4 the top comes at 0.12. Ending at 1 leaves the
// object at its normal size, ready for the next play.
std::shared_ptr<engine::AnimationClip> Pop(const char* name, float peak, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, length);
    const engine::AnimationCurve curve(
        {engine::Keyframe(0, 1), engine::Keyframe(length * 0.3f, peak), engine::Keyframe(length, 1, 0, 0)});
    // The empty path means the object the Animation sits on; x and y share one curve so the shape
    // is not distorted.
    clip->SetCurve("", "localScale.x", curve);
    clip->SetCurve("", "localScale.y", curve);
    return clip;
}

// Makes the part of a panel that is switched on and off. It is separate from the root because
// deactivating the root would also take down the panel script that has to bring the screen back.
GameObject* Content(Transform* panel) {
    auto* content = ui::Fill(panel, "Content")->gameObject();
    return content;
}

// Builds the screen that waits for the first tap. Its header describes the current chapter;
// without a chapter the three labels stay empty and the tap area is built all the same.
StartPanel* BuildStart(Transform* canvas) {
    auto* go = ui::Fill(canvas, "StartPanel")->gameObject();
    auto* panel = go->AddComponent<StartPanel>();
    GameObject* content = Content(go->transform());
    // The whole screen is the tap area.
    auto* tap = ui::Fill(content->transform(), "TapArea");
    auto* area = tap->gameObject()->AddComponent<engine::Image>();
    // Fully transparent, yet still an image: the button needs a graphic that taps can hit.
    area->color = Color(0, 0, 0, 0);
    // The handler keeps a checked reference rather than the raw pointer, so a tap after the panel
    // is gone does nothing.
    engine::Ref<StartPanel> self(panel);
    tap->gameObject()->AddComponent<engine::Button>()->onClick.Add([self] {
        if (self) self->TapToStart();
    });

    const ChapterData* chapter = nullptr;
    if (auto* current = RequiredAsset<CurrentChapterData>("CurrentChapterData"))
        chapter = current->chapterData;
    auto* header = ui::Rect(content->transform(), "Header", {0.5f, 1}, {0, -330}, {900, 260});
    ui::Panel(header->transform(), "Plate", {0, 0}, {900, 240}, pal::kPanel);
    ui::Label(header->transform(), "Chapter",
              chapter ? "CHAPTER " + std::to_string(chapter->chapterIndex) : "", 44, pal::kGold, {0, 60},
              {860, 60});
    ui::Label(header->transform(), "Name", chapter ? chapter->chapterName : "", 78, pal::kWhite, {0, -20},
              {860, 90});
    ui::Label(header->transform(), "Floors",
              chapter ? std::to_string(chapter->floorCount) + " FLOORS TO CLEAR" : "", 36, pal::kMuted,
              {0, -82}, {860, 50});
    AddPopIn(header->gameObject());

    auto* prompt = ui::Rect(content->transform(), "Prompt", {0.5f, 0}, {0, 520}, {900, 160});
    ui::Panel(prompt->transform(), "Pill", {0, 0}, {760, 150}, Color(0.1f, 0.09f, 0.2f, 0.92f), "pill");
    ui::Picture(prompt->transform(), "Hand", "play", {-290, 0}, {80, 80}, pal::kGold);
    ui::Label(prompt->transform(), "Text", "TAP TO START", 68, pal::kWhite, {40, 0}, {560, 120});
    auto* breathe = prompt->gameObject()->AddComponent<ui::Breathe>();
    breathe->amplitude = 0.06f;
    breathe->minAlpha = 0.55f;
    breathe->group = prompt->gameObject()->AddComponent<engine::CanvasGroup>();

    panel->content = content;
    return panel;
}

// Builds the fight screen. The HUD and the read-outs come from builders of their own, and this
// function attaches the scripts that show the floor and the coins in them. The content starts
// hidden.
GamePlayPanel* BuildGameplay(Transform* canvas) {
    auto* go = ui::Fill(canvas, "GamePlayPanel")->gameObject();
    auto* panel = go->AddComponent<GamePlayPanel>();
    GameObject* content = Content(go->transform());
    BuildFightHud(content->transform());
    const GameScreenReadouts readouts = BuildGameScreenReadouts(content->transform());

    auto* counter = readouts.floorBadge->AddComponent<FloorCounterUI>();
    counter->txtFloor = readouts.floor;
    auto* pulse = readouts.floorBadge->AddComponent<engine::Animation>();
    // With automatic play the badge would pop as soon as the screen opens, not when the counter
    // asks for it.
    pulse->playAutomatically = false;
    pulse->AddClip(Pop("FloorChanged", 1.25f, 0.4f));
    counter->anim = pulse;

    auto* coinUi = readouts.coinBadge->AddComponent<AResourceSimpleUI>();
    coinUi->resource = RequiredAsset<AResource>("Coins");
    coinUi->icon = readouts.coinIcon;
    coinUi->txtValue = readouts.coins;

    content->SetActive(false);
    panel->content = content;
    return panel;
}

// A copy of a tapped card that swells and fades over the game while the offer closes under it.
void PopPickedCard(MoveDataUI* slot) {
    Transform* holder = slot->transform();
    // The slot sits in Content, and Content sits in the panel. The copy goes under the panel
    // itself, because anything under Content vanishes when the offer closes.
    Transform* panelObject = holder->parent() ? holder->parent()->parent() : nullptr;
    if (!panelObject) return;
    // Content fills the panel and both positions are relative to the centre, so the slot's can be
    // reused unchanged: the right-hand card's (330, -20) lands on the same spot.
    const Vector2 at = engine::RectTransform::Of(holder->gameObject())->anchoredPosition();
    auto* pop = ui::Rect(panelObject, "PickedCard", {0.5f, 0.5f}, at, {300, 420});
    ui::Picture(pop->transform(), "Glow", "circle_soft", {0, 0}, {560, 700}, Color(1, 0.8f, 0.3f, 0.7f));
    ui::Panel(pop->transform(), "Face", {0, 0}, {300, 420}, pal::kGold);
    engine::Image* icon = ui::Picture(pop->transform(), "Icon", "", {0, 92}, {112, 112}, pal::kInk);
    icon->sprite = slot->icon ? slot->icon->sprite : nullptr;
    icon->preserveAspect = true;
    ui::Label(pop->transform(), "Name", slot->txtHeader ? slot->txtHeader->text() : "", 38, pal::kInk,
              {0, -24}, {280, 56});
    auto* effect = pop->gameObject()->AddComponent<ui::CardPop>();
    auto* group = pop->gameObject()->AddComponent<engine::CanvasGroup>();
    // The copy is only decoration; while it fades, taps must reach what lies below it.
    group->blocksRaycasts = false;
    effect->group = group;
    ui::MakeModal(pop->gameObject());
}

// One offer slot: a card with the move's icon and name that picks the move when tapped.
MoveDataUI* BuildSlot(Transform* parent, int index) {
    // Index 1 is the middle card: indices 0, 1 and 2 give x = -330, 0 and 330, which leaves 30
    // between cards 300 wide.
    const float x = (static_cast<float>(index) - 1) * 330.0f;
    auto* holder = ui::Rect(parent, "Slot" + std::to_string(index), {0.5f, 0.5f}, {x, -20}, {300, 420});
    ui::Panel(holder->transform(), "Drop", {0, -14}, {300, 420}, Color(0.03f, 0.02f, 0.08f, 0.5f));
    auto* faceRect = ui::Fill(holder->transform(), "Card");
    auto* face = faceRect->gameObject()->AddComponent<engine::Image>();
    face->sprite = engine::SpriteLibrary::Find("rounded_rect");
    face->type = engine::Image::Type::Sliced;
    face->color = pal::kPanelLight;
    // The button is on the card's face, so the whole card takes the tap; the PICK pill further
    // down is only a picture and has no button of its own.
    auto* button = faceRect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    ui::Picture(faceRect->transform(), "Glow", "circle_soft", {0, 92}, {220, 220},
                Color(1, 0.8f, 0.3f, 0.35f));
    ui::Picture(faceRect->transform(), "Disc", "circle", {0, 92}, {170, 170}, Color(0.12f, 0.11f, 0.24f, 1));
    auto* slot = holder->gameObject()->AddComponent<MoveDataUI>();
    slot->icon = ui::Picture(faceRect->transform(), "Icon", "fist", {0, 92}, {112, 112}, pal::kWhite);
    // A long name ("Rocket Launcher") shrinks, or takes two lines, to stay on the card.
    engine::Text* name = ui::Label(faceRect->transform(), "Name", "", 38, pal::kWhite, {0, -24}, {264, 64});
    name->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 22;
    name->resizeTextMaxSize = 38;
    slot->txtHeader = name;
    engine::Text* description =
        ui::Label(faceRect->transform(), "Description", "", 22, pal::kMuted, {0, -86}, {266, 90});
    description->horizontalOverflow = engine::HorizontalWrapMode::Wrap; // up to three short lines on the card
    slot->txtDescription = description;
    ui::Panel(faceRect->transform(), "PickPill", {0, -178}, {200, 56}, pal::kGold, "pill");
    ui::Label(faceRect->transform(), "Pick", "PICK", 34, pal::kInk, {0, -176}, {200, 56});
    engine::Ref<MoveDataUI> self(slot);
    // The copy has to be made before Clicked, which passes the pick on and lets the offer close;
    // after that the slot may no longer show the tapped move.
    button->onClick.Add([self] {
        if (!self) return;
        PopPickedCard(self.get());
        self->Clicked();
    });
    AddPopIn(holder->gameObject(), 0.06f * static_cast<float>(index), 0.5f);
    return slot;
}

// Builds the screen that offers three moves and hands the script the pool it draws from. The veil
// is added first, so it lies under the title and the cards and catches the taps that miss them.
MoveSelectPanel* BuildMoveOffer(Transform* canvas) {
    auto* go = ui::Fill(canvas, "MoveSelectPanel")->gameObject();
    auto* panel = go->AddComponent<MoveSelectPanel>();
    GameObject* content = Content(go->transform());
    Veil(content->transform());
    auto* title = ui::Rect(content->transform(), "Title", {0.5f, 0.5f}, {0, 330}, {900, 140});
    ui::Label(title->transform(), "Text", "NEW MOVE!", 96, pal::kGold, {0, 20}, {900, 110});
    ui::Label(title->transform(), "Sub", "Pick one to add to your combo", 38, pal::kMuted, {0, -60},
              {900, 50});
    AddPopIn(title->gameObject());
    for (int i = 0; i < 3; ++i)
        panel->movesDataUI.emplace_back(BuildSlot(content->transform(), i));
    engine::Ref<MoveSelectPanel> self(panel);
    // Skip hides the menu without a Clicked on any slot, so no card is picked.
    ui::MakeButton(content->transform(), "Skip", "SKIP", {0, -420}, {260, 90}, Color(0.42f, 0.42f, 0.56f, 1),
                   [self] {
                       if (self) self->HideMenu();
                   });

    // A move whose asset is not found is left out of the pool, so the list holds no null entries.
    for (const char* name : kOfferedMoves)
        if (auto* move = AssetDatabase::Find<AttackData>(name)) panel->attackData.push_back(move);
    panel->maxSkillSelect = kMaxPicks;
    ui::MakeModal(content);
    content->SetActive(false);
    panel->content = content;
    return panel;
}

// Victory: stars twinkle over the banner. Defeat: the banner drops in and shakes.
enum class BannerMotion { Celebrate, Slump };

// Builds one result banner and returns it inactive, so the finished panel can show the one that
// fits the outcome. Pieces are added back to front: glow and stars, then the drop shadow and the
// face, with icons and text on top.
engine::GameObject* Banner(Transform* parent, const char* name, const char* text, Color color,
                           const char* icon, BannerMotion motion) {
    auto* banner = ui::Rect(parent, name, {0.5f, 0.5f}, {0, 330}, {860, 230});
    if (motion == BannerMotion::Celebrate) {
        ui::Picture(banner->transform(), "Glow", "circle_soft", {0, 0}, {1000, 620},
                    Color(1, 0.85f, 0.35f, 0.45f));
        // A crown of twinkling stars over the banner.
        for (int i = 0; i < 7; ++i) {
            // The stars follow a flat arc: the first lies at about (441, 111), the fourth at the
            // top at (0, 210), and the last mirrors the first.
            const float a = 0.35f + static_cast<float>(i) * 0.4069f; // from about 20 to 160 degrees
            const float size = i % 2 == 0 ? 72.0f : 48.0f;
            engine::Image* star =
                ui::Picture(banner->transform(), "Star", "star", {std::cos(a) * 470, 60 + std::sin(a) * 150},
                            {size, size}, Color(1, 0.86f, 0.3f, 0.95f));
            auto* twinkle = star->gameObject()->AddComponent<ui::Breathe>();
            twinkle->amplitude = 0.3f;
            // The rates run from 0.7 to 1.72 and all differ, so the stars do not pulse in step.
            twinkle->frequency = 0.7f + 0.17f * static_cast<float>(i);
        }
    }
    ui::Panel(banner->transform(), "Drop", {0, -14}, {860, 220}, Color(0.03f, 0.02f, 0.08f, 0.5f), "pill");
    ui::Panel(banner->transform(), "Face", {0, 0}, {860, 220}, color, "pill");
    ui::Picture(banner->transform(), "IconL", icon, {-350, 0}, {100, 100}, pal::kGold);
    ui::Picture(banner->transform(), "IconR", icon, {350, 0}, {100, 100}, pal::kGold);
    ui::Label(banner->transform(), "Text", text, 104, pal::kWhite, {0, 4}, {560, 160});
    AddPopIn(banner->gameObject(), 0, 0.3f);
    if (motion == BannerMotion::Slump) banner->gameObject()->AddComponent<ui::DropIn>();
    banner->gameObject()->SetActive(false);
    return banner->gameObject();
}

// Builds the result screen: one reward card shared by both outcomes, and a banner for each. The
// banners must be made after the card, because they overlap its top edge: the card reaches up to
// 340 and a banner down to 215.
GameFinishedPanel* BuildFinished(Transform* canvas) {
    auto* go = ui::Fill(canvas, "GameFinishedPanel")->gameObject();
    auto* panel = go->AddComponent<GameFinishedPanel>();
    GameObject* content = Content(go->transform());
    Veil(content->transform(), Color(0.04f, 0.03f, 0.1f, 0.7f));
    auto* card = ui::Rect(content->transform(), "Card", {0.5f, 0.5f}, {0, -40}, {900, 760});
    ui::Panel(card->transform(), "Face", {0, 0}, {900, 760}, pal::kPanel);
    ui::Label(card->transform(), "RewardTitle", "REWARD", 48, pal::kMuted, {0, 110}, {800, 60});
    auto* rewards = ui::Rect(card->transform(), "Rewards", {0.5f, 0.5f}, {0, -10}, {700, 150});
    auto* row = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // The row neither resizes nor stretches its children, so each reward line keeps the size its
    // prefab sets; the group only centres them with 30 between.
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->spacing = 30;
    engine::Ref<GameFinishedPanel> self(panel);
    ui::MakeButton(card->transform(), "Continue", "CONTINUE", {0, -250}, {560, 140}, pal::kGreen, [self] {
        if (self) self->ContinueButton();
    });
    // The card follows the banner, which pops in without delay; the reward lines come later still,
    // at 0.35.
    AddPopIn(card->gameObject(), 0.1f, 0.8f);

    panel->victoryPanel =
        Banner(content->transform(), "Victory", "VICTORY!", pal::kGreen, "star", BannerMotion::Celebrate);
    panel->defeatPanel =
        Banner(content->transform(), "Defeat", "DEFEAT", pal::kRed, "heart", BannerMotion::Slump);
    panel->currentChapterData = RequiredAsset<CurrentChapterData>("CurrentChapterData");
    panel->talentTreeStats = RequiredAsset<TalentTreeStats>("TalentTreeStats");
    panel->gameStats = RequiredAsset<GameStats>("GameStats");
    panel->baseResource = RequiredAsset<AResource>("Coins");
    panel->rewardParent = rewards->transform();
    // The address stays valid because the prefab is a namespace-scope object, not a temporary.
    panel->rewardUIPrefab = &RewardLinePrefab();
    ui::MakeModal(content);
    content->SetActive(false);
    panel->content = content;
    return panel;
}

// Makes one reward row: a pill with an icon and an amount. The coin and "x0" are starting values
// in the widgets handed to RewardUI.
const engine::Prefab<RewardUI> kRewardLine("RewardLine", [] {
    auto* go = GameObject::Create("RewardLine");
    // The size has to be set here, since the row's layout group does not control it.
    engine::RectTransform::Of(go)->SetSizeDelta({420, 150});
    auto* line = go->AddComponent<RewardUI>();
    ui::Panel(go->transform(), "Pill", {0, 0}, {420, 140}, Color(0.08f, 0.07f, 0.17f, 1), "pill");
    const ui::IconAmount amount =
        ui::MakeIconAmount(go->transform(), "coin", {-120, 0}, 110, 80, pal::kGold, 260);
    line->icon = amount.icon;
    line->txtValue = amount.value;
    line->txtValue->SetText("x0");
    AddPopIn(go, 0.35f, 0.3f);
    return line;
});

} // namespace

const engine::Prefab<RewardUI>& RewardLinePrefab() {
    return kRewardLine;
}

// Builds the floor badge and the coin balance and returns their widgets without connecting any
// data. The caller attaches the scripts, as BuildGameplay does, so these texts stay at their
// starting values until then.
GameScreenReadouts BuildGameScreenReadouts(Transform* screen) {
    GameScreenReadouts out;
    // The floor read-out, top right.
    auto* badge = ui::Rect(screen, "FloorBadge", {1, 1}, {-40, -70}, {360, 118}, {1, 1});
    ui::Panel(badge->transform(), "Pill", {0, 0}, {360, 118}, Color(0.1f, 0.09f, 0.2f, 0.92f), "pill");
    // The rotation is a quarter turn: 0.7071068 is both the sine and the cosine of 45 degrees,
    // half the angle turned.
    ui::Picture(badge->transform(), "Icon", "arrow_right", {-140, 0}, {50, 50}, pal::kGold)
        ->transform()
        ->SetLocalRotation(engine::Quaternion(0.7071068f, 0, 0, 0.7071068f));
    out.floor = ui::Label(badge->transform(), "Floor", "FLOOR 1/1", 46, pal::kWhite, {26, 0}, {250, 90});
    out.floorBadge = badge->gameObject();

    // The coin balance, under it.
    auto* wallet = ui::Rect(screen, "CoinBalance", {1, 1}, {-40, -206}, {300, 100}, {1, 1});
    ui::Panel(wallet->transform(), "Pill", {0, 0}, {300, 100}, Color(0.1f, 0.09f, 0.2f, 0.92f), "pill");
    const ui::IconAmount coins =
        ui::MakeIconAmount(wallet->transform(), "coin", {-100, 0}, 76, 50, pal::kGold, 200);
    out.coinBadge = wallet->gameObject();
    out.coinIcon = coins.icon;
    out.coins = coins.value;
    return out;
}

// Builds the screens on one canvas from back to front: the offer and the result come over the
// fight screen, and the start screen comes last so that its tap area lies on top.
LevelScreens BuildLevelScreens(Transform* canvas) {
    LevelScreens screens;
    screens.gameplay = BuildGameplay(canvas);
    screens.moveOffer = BuildMoveOffer(canvas);
    screens.finished = BuildFinished(canvas);
    screens.start = BuildStart(canvas);
    return screens;
}

} // namespace content
