/*
 * Adds manual steering to a fighter that otherwise moves by itself. AddHandSteering takes the body
 * parts and speed from the fighter's automatic movement, then builds a trigger box, a ground ring
 * and an on-screen joystick, with the steering and the joystick view sharing one input provider.
 * The automatic movement must be on the fighter and tuned beforehand, because its values are
 * copied once. AddHandSteeringSwitch works apart from this and extends the settings sheet by a row
 * with the toggle.
 */
#include "content/fight/HandSteeringSetup.h"

#include "content/SceneKit.h"
#include "content/ui/UiKit.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/framework/InputManager.h"
#include "game/framework/InputProvider.h"
#include "game/framework/Setting.h"
#include "game/player/DragJoystickView.h"
#include "game/player/HandSteering.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"
#include "game/player/PlayerFollower.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace pal = content::ui::palette;

namespace content {

namespace {

// The joystick: a small dead zone, a thumb-sized largest drag, the centre pulled along behind a
// finger that goes farther.
const engine::Prefab<InputManager> kDragJoystick("DragJoystick", [] {
    auto* input = GameObject::Create("DragJoystick")->AddComponent<InputManager>();
    input->_dragMin = 0.03f;
    input->_dragMax = 0.12f;
    input->_freeMove = true;
    input->_handleFollowSpeed = 8;
    return input;
});

} // namespace

InputProvider* DragInputProvider() {
    // A provider already in the database is returned as it is, with its own prefab; only a newly
    // made one gets the drag joystick.
    if (auto* found = engine::AssetDatabase::Find<InputProvider>("InputProvider")) return found;
    auto* made = engine::AssetDatabase::Create<InputProvider>("InputProvider");
    made->_prefab = &kDragJoystick;
    return made;
}

HandSteering* AddHandSteering(Player* fighter, Transform* canvas) {
    GameObject* go = fighter->gameObject();
    auto* movement = go->GetComponent<PlayerAutoMovement>();
    auto* steering = go->AddComponent<HandSteering>();
    steering->autoMovement = movement;
    // Without automatic movement, the steering keeps its own defaults for these fields. A later
    // change to movement->moveSpeed doesn't reach the steering.
    if (movement) {
        steering->body = movement->body;
        steering->anim = movement->anim;
        steering->graphics = movement->graphics;
        steering->lookPoint = movement->lookPoint;
        steering->moveSpeed = movement->moveSpeed;
    }
    steering->inputProvider = DragInputProvider();

    // The box that stretches behind the running fighter: a unit box scaled to the fighter's body.
    auto* run = GameObject::Create("RunCollider", go->transform());
    // Half the height of 1.8 puts the box's centre at 0.9, so it reaches from the fighter's origin
    // at 0 up to 1.8. The numbers equal FighterTuning's default body size but aren't read from it.
    run->transform()->SetLocalPosition(Vector3(0, 0.9f, 0));
    run->transform()->SetLocalScale(Vector3(0.7f, 1.8f, 0.7f));
    auto* box = run->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    steering->runCollider = box;

    // A ring on the ground that follows the fighter while it is steered by hand.
    auto* marker = GameObject::Create("SteerMarker");
    // The marker has no parent, so the fighter's turning and scale don't pass to it. The small
    // lift keeps the ring off the ground surface.
    auto* ringFollower = marker->AddComponent<PlayerFollower>();
    ringFollower->offset = Vector3(0, 0.03f, 0);
    AddBox(marker->transform(), "Ring", Vector3(0, 0, 0), Vector3(1.3f, 0.02f, 1.3f),
           Color(0.4f, 0.85f, 1, 0.55f))
        ->mesh = engine::PrimitiveMesh::Cylinder;
    marker->SetActive(false);

    // The joystick under the finger: a ring and a knob over everything else.
    auto* area = ui::Fill(canvas, "JoystickArea");
    // The view sits on the full area, as the ring starts inactive and would switch off a component
    // placed on it.
    auto* view = area->gameObject()->AddComponent<DragJoystickView>();
    view->inputProvider = steering->inputProvider;
    view->steering = steering;
    view->marker = marker;
    engine::Image* ring =
        ui::Picture(area->transform(), "JoystickRing", "ring", {0, 0}, {260, 260}, Color(1, 1, 1, 0.55f));
    ring->raycastTarget = false;
    engine::Image* knob =
        ui::Picture(ring->transform(), "JoystickKnob", "circle", {0, 0}, {120, 120}, Color(1, 1, 1, 0.85f));
    knob->raycastTarget = false;
    view->ring = engine::RectTransform::Of(ring->gameObject());
    view->knob = engine::RectTransform::Of(knob->gameObject());
    ring->gameObject()->SetActive(false);
    return steering;
}

void AddHandSteeringSwitch(Setting* setting) {
    if (!setting) return;
    Transform* sheet = setting->transform()->Find("SettingsSheet");
    if (!sheet) return;
    // One more row at the bottom: the sheet grows downwards and its contents keep their places.
    constexpr float kRow = 130;
    auto* sheetRect = engine::RectTransform::Of(sheet->gameObject());
    const Vector2 size = sheetRect->sizeDelta();
    sheetRect->SetSizeDelta(Vector2(size.x, size.y + kRow));
    // The backgrounds, centred on the sheet, grow with it; the contents move back up to where they were.
    for (const char* part : {"Drop", "Face"})
        if (Transform* t = sheet->Find(part)) {
            auto* rect = engine::RectTransform::Of(t->gameObject());
            rect->SetSizeDelta(rect->sizeDelta() + Vector2(0, kRow));
        }
    Transform* content = sheet->Find("Content");
    if (!content) return;
    auto* contentRect = engine::RectTransform::Of(content->gameObject());
    // The sheet's centre drops by half a row, 65 units, when it grows downwards, so the contents
    // go up by the same amount.
    contentRect->SetAnchoredPosition(contentRect->anchoredPosition() + Vector2(0, kRow * 0.5f));
    // Measured from the old centre with the height from before the growth. For a sheet 800 high,
    // the new row runs from -400 to -530 with its middle at -465, and y is -455, 10 above that
    // middle.
    const float y = -size.y * 0.5f - kRow * 0.5f + 10;
    auto* holder = ui::Rect(content, "SteerByHand", {0.5f, 0.5f}, {-200, y}, {100, 100});
    engine::Image* disc =
        ui::Picture(holder->transform(), "SteerDisc", "circle", {0, 0}, {100, 100}, pal::kPanelLight);
    disc->raycastTarget = true;
    engine::Image* icon = ui::Picture(holder->transform(), "Icon", "close", {0, 0}, {60, 60}, pal::kWhite);
    // Taps on the icon pass through to the disc, which carries the button.
    icon->raycastTarget = false;
    auto* button = disc->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = disc;
    auto* toggle = holder->gameObject()->AddComponent<HandSteeringToggle>();
    toggle->icon = icon;
    toggle->onSprite = engine::SpriteLibrary::Find("check");
    toggle->offSprite = engine::SpriteLibrary::Find("close");
    // The click handler can outlive the toggle, so it holds a Ref and tests it before the call
    // instead of keeping a bare pointer.
    engine::Ref<HandSteeringToggle> ref(toggle);
    button->onClick.Add([ref] {
        if (ref) ref->OnClick();
    });
    ui::Label(content, "SteerCaption", "STEER BY HAND", 38, pal::kWhite, {60, y}, {380, 60});
}

} // namespace content
