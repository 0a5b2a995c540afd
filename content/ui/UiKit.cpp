/*
 * Builds UI objects in code: each builder creates a GameObject under the given parent, lays out
 * its rectangle and, except for Rect and Fill, adds the components that draw it. Picture, Panel
 * and Label go through Rect with a centre anchor, so their positions are offsets from the middle
 * of the parent. MakeIconAmount and MakeButton combine these pieces. Callers get raw pointers to
 * the new components and may go on adjusting them, as MakeIconAmount does with its label.
 */
#include "content/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCue.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace content::ui {

engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, Vector2 anchor,
                            Vector2 position, Vector2 size, Vector2 pivot) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Of(go);
    // Both anchors sit on one point, so the rectangle does not stretch with its parent and the
    // size delta is its full size.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::RectTransform* Fill(engine::Transform* parent, const std::string& name) {
    auto* rt = engine::RectTransform::Of(GameObject::Create(name, parent));
    rt->StretchToParent();
    return rt;
}

engine::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite,
                       Vector2 position, Vector2 size, Color color) {
    auto* rt = Rect(parent, name, {0.5f, 0.5f}, position, size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    // An empty name skips the library lookup and also turns off preserveAspect below, since a flat
    // rectangle has no proportions to keep.
    image->sprite = sprite.empty() ? nullptr : engine::SpriteLibrary::Find(sprite);
    image->color = color;
    image->preserveAspect = !sprite.empty();
    image->raycastTarget = false;
    return image;
}

engine::Image* Panel(engine::Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                     Color color, const std::string& sprite) {
    auto* rt = Rect(parent, name, {0.5f, 0.5f}, position, size);
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->sprite = engine::SpriteLibrary::Find(sprite);
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float size,
                    Color color, Vector2 position, Vector2 box) {
    auto* rt = Rect(parent, name, {0.5f, 0.5f}, position, box);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->fontStyle = engine::FontStyle::Bold;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // The caption of a button covers its whole face, so a label that took raycasts would come
    // between the tap and the button.
    label->raycastTarget = false;
    auto* outline = rt->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = Color(0.06f, 0.04f, 0.12f, 0.7f);
    return label;
}

IconAmount MakeIconAmount(engine::Transform* parent, const std::string& sprite, Vector2 iconAt,
                          float iconSize, float fontSize, Color valueColor, float valueWidth) {
    IconAmount out;
    out.icon = Picture(parent, "Icon", sprite, iconAt, {iconSize, iconSize}, palette::kWhite);
    // With iconSize 50 the gap is 6. For valueWidth 100 and an icon at x 0, the value box is
    // centred at 25 + 6 + 50 = 81, so its left edge is at 31, just past the icon's edge at 25.
    const float gap = iconSize * 0.12f;
    out.value =
        Label(parent, "Value", "", fontSize, valueColor,
              {iconAt.x + iconSize * 0.5f + gap + valueWidth * 0.5f, iconAt.y}, {valueWidth, iconSize});
    out.value->alignment = engine::TextAnchor::MiddleLeft;
    return out;
}

engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                           Vector2 position, Vector2 size, Color color, std::function<void()> onClick) {
    // A soft drop shadow under a coloured pill face; the face squashes and darkens while held.
    auto* holder = Rect(parent, name, {0.5f, 0.5f}, position, size);
    // The shadow is a sibling of the face and is created before it, so it lies underneath and
    // keeps its shape when the face is squashed.
    Panel(holder->transform(), "Drop", {0, -12}, size, Color(0.04f, 0.03f, 0.1f, 0.45f), "pill");
    auto* faceRect = Fill(holder->transform(), "Face");
    auto* face = faceRect->gameObject()->AddComponent<engine::Image>();
    face->sprite = engine::SpriteLibrary::Find("pill");
    face->type = engine::Image::Type::Sliced;
    face->color = color;
    // The button sits on the face, not on the holder, so the returned button's object is "Face";
    // to move or hide the whole control, shadow included, use its parent.
    auto* button = faceRect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.Add([] { SoundCues::Play(SoundCue::Tap); });
    // An empty std::function throws when called, so it is not added; the tap sound plays either
    // way.
    if (onClick) button->onClick.Add(std::move(onClick));
    Label(faceRect->transform(), "Caption", caption, size.y * 0.42f, palette::kWhite, {0, 2}, size);
    return button;
}

} // namespace content::ui
