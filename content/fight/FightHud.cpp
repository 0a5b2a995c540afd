/*
 * Builds the fight HUD in code: a health pill at the top left and a holder for attack icons near
 * the bottom. Rect creates and places an object, and Picture and Label build on it to add an image
 * or a text. BuildFightHud wires the parts into PlayerHealthUI and PlayerAttackUIManager and
 * returns both. The manager receives the icon as a template together with the row to hold it, so
 * no icon is created while the HUD is built.
 */
#include "content/fight/FightHud.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/combat/AttackUI.h"
#include "game/combat/PlayerAttackUIManager.h"
#include "game/player/PlayerHealthUI.h"

#include <memory>
#include <string>

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Keyframe;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace content {

namespace {

// Both anchors are the same point, so the element does not stretch with its parent and `size` is
// its real size. `position` is the offset from that anchor point to the element's pivot.
RectTransform* Rect(Transform* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position,
                    Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = RectTransform::Of(go);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Centred in the parent, with the sprite's proportions kept inside `size`. It ignores raycasts, so
// a picture does not catch touches meant for something beneath it.
Image* Picture(Transform* parent, const char* name, const char* sprite, Vector2 size, Color color) {
    RectTransform* rt = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = engine::SpriteLibrary::Find(sprite);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(Transform* parent, const char* name, float size, Color color, Vector2 box) {
    RectTransform* rt = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, box);
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->fontSize = size;
    text->fontStyle = engine::FontStyle::Bold;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleLeft;
    // A number wider than `box` runs past its edge instead of wrapping onto a second line.
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    auto* outline = rt->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = Color(0.08f, 0.06f, 0.14f, 0.65f);
    return text;
}

// A quick squash-and-settle of an element: up to `peak` and back to its size, eased.
std::shared_ptr<engine::AnimationClip> Pop(const char* name, float peak, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name, engine::WrapMode::Once, length);
    // The peak comes at 30% of the length: with a peak of 1.22 and a length of 0.28 s, the element
    // is largest at 0.084 s. The zero tangents on the last key let it settle without a jolt. Both
    // axes share the curve, so the proportions hold.
    const AnimationCurve curve({Keyframe(0, 1), Keyframe(length * 0.3f, peak), Keyframe(length, 1, 0, 0)});
    clip->SetCurve("", "localScale.x", curve);
    clip->SetCurve("", "localScale.y", curve);
    return clip;
}

// The pictures share one centre and are told apart by size: the 176 shadow reaches 18 units beyond
// the 140 disc, and the 150 ring 5 units beyond it.
const engine::Prefab<AttackUI> kAttackIcon("AttackIcon", [] {
    auto* go = GameObject::Create("AttackIcon");
    RectTransform::Of(go)->SetSizeDelta({150, 150});
    // Repeats the rect's 150 by 150 as the preferred size, so a layout group that asks for it gets
    // the same figure.
    auto* layout = go->AddComponent<engine::LayoutElement>();
    layout->SetPreferredWidth(150);
    layout->SetPreferredHeight(150);
    auto* ui = go->AddComponent<AttackUI>();
    Transform* t = go->transform();
    auto* shadow = Picture(t, "Shadow", "circle_soft", {176, 176}, Color(0.05f, 0.04f, 0.12f, 0.45f));
    shadow->preserveAspect = false;
    Picture(t, "Disc", "circle", {140, 140}, Color(0.14f, 0.13f, 0.26f, 0.92f));
    ui->baseIcon = Picture(t, "BaseIcon", "fist", {92, 92}, Color(0.55f, 0.56f, 0.68f, 1));
    auto* ring = Picture(t, "Progress", "ring", {150, 150}, Color(1.0f, 0.78f, 0.2f, 1));
    // The filled type is what makes the fill amount count: the ring is drawn as an arc around the
    // centre, and at 0 nothing of it shows until the amount is raised.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->SetFillAmount(0);
    ui->progressBar = ring;
    ui->activeIcon = Picture(t, "ActiveIcon", "fist", {92, 92}, Color(1, 1, 1, 1));
    auto* anim = go->AddComponent<engine::Animation>();
    // Keeps a newly built icon still; the pop has to be started explicitly.
    anim->playAutomatically = false;
    anim->AddClip(Pop("AttackActivate", 1.22f, 0.28f));
    ui->anim = anim;
    return ui;
});

} // namespace

const engine::Prefab<AttackUI>& AttackIconPrefab() {
    return kAttackIcon;
}

engine::Canvas* BuildScreenCanvas(const char* name, int sortingOrder) {
    auto* go = GameObject::Create(name);
    // Called for its effect, not its result: as in Rect, it gives the fresh object its
    // RectTransform before the canvas is added.
    RectTransform::Of(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

FightHud BuildFightHud(Transform* canvas) {
    FightHud hud;

    // Health: a dark pill with a heart, the current health large and the maximum small beside it.
    RectTransform* pill = Rect(canvas, "HealthReadout", {0, 1}, {0, 1}, {40, -70}, {380, 118});
    auto* bg = pill->gameObject()->AddComponent<Image>();
    bg->sprite = engine::SpriteLibrary::Find("pill");
    // Slicing stretches only the middle of the sprite, so the rounded ends keep their shape at 380
    // by 118.
    bg->type = Image::Type::Sliced;
    bg->color = Color(0.1f, 0.09f, 0.2f, 0.78f);
    bg->raycastTarget = false;
    // Starts 26 units inside the pill and is 340 wide, which leaves 14 units free at the right end
    // (380 - 26 - 340).
    RectTransform* row = Rect(pill->transform(), "Row", {0, 0.5f}, {0, 0.5f}, {26, 0}, {340, 100});
    auto* group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 14;
    group->childAlignment = engine::TextAnchor::MiddleLeft;
    // Without forced expansion the spare width stays at the right end instead of being spread
    // between the heart and the numbers.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childControlWidth = true;
    group->childControlHeight = false;
    auto* heart = Picture(row->transform(), "Heart", "heart", {78, 78}, Color(1.0f, 0.3f, 0.36f, 1));
    // The row controls its children's widths, so the heart states its preferred width here;
    // otherwise the layout would not keep it at 78.
    auto* heartSize = heart->gameObject()->AddComponent<engine::LayoutElement>();
    heartSize->SetPreferredWidth(78);
    heartSize->SetPreferredHeight(78);
    engine::Text* current = Label(row->transform(), "Current", 66, Color(1, 1, 1, 1), {150, 90});
    engine::Text* max = Label(row->transform(), "Max", 40, Color(0.78f, 0.8f, 0.92f, 1), {120, 70});

    auto* health = pill->gameObject()->AddComponent<PlayerHealthUI>();
    health->txtHealth = {current};
    health->txtMaxHealth = {max};
    // The health display gets the row as well as the texts, because the width of the numbers
    // decides where the row's elements sit.
    health->layoutManagers = {row};
    auto* pulse = pill->gameObject()->AddComponent<engine::Animation>();
    pulse->playAutomatically = false;
    pulse->AddClip(Pop("TakeDamage", 1.12f, 0.3f));
    health->anim = pulse;
    hud.health = health;

    // Moves: one icon per move of the rotation, side by side above the bottom edge.
    RectTransform* bar = Rect(canvas, "AttackIcons", {0.5f, 0}, {0.5f, 0}, {0, 150}, {1000, 170});
    auto* icons = bar->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    icons->spacing = 28;
    icons->childAlignment = engine::TextAnchor::MiddleCenter;
    icons->childForceExpandWidth = false;
    icons->childForceExpandHeight = false;
    auto* manager = bar->gameObject()->AddComponent<PlayerAttackUIManager>();
    // The manager keeps a pointer to the template, which is valid for the whole run because
    // kAttackIcon is a file-level constant.
    manager->attackUI = &kAttackIcon;
    manager->attackUIHolder = bar->transform();
    hud.attacks = manager;
    return hud;
}

} // namespace content
