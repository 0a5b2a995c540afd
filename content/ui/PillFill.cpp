/*
 * Draws a horizontal fill bar as a sliced pill whose width follows the bar's fill amount.
 * RoundFill builds the pill as a child and disables the bar's own image, which remains the source
 * of amount and colour. Update copies the colour; the vertical layout pass sets the width.
 */
#include "content/ui/PillFill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>

namespace content::ui {

// For a bar 400 by 40, an amount of 0.5 gives 200, while 0.02 gives 40 instead of 8. The outer
// minimum keeps a bar narrower than its height from overflowing.
float PillFill::PillWidth(float amount, float barWidth, float barHeight) {
    const float a = engine::Mathf::Clamp01(amount);
    if (a <= 0 || barWidth <= 0) return 0;
    return std::min(barWidth, std::max(a * barWidth, barHeight));
}

void PillFill::Update() {
    engine::Image* source = bar.get();
    engine::Image* shape = pill.get();
    if (source && shape) shape->color = source->color;
}

void PillFill::SetLayoutVertical() {
    engine::Image* source = bar.get();
    engine::Image* shape = pill.get();
    if (!source || !shape) return;
    const engine::Rect area = engine::RectTransform::Of(source->gameObject())->rect();
    const float width = PillWidth(source->fillAmount(), area.width, area.height);
    shape->SetEnabled(width > 0);
    auto* rt = engine::RectTransform::Of(shape->gameObject());
    if (rt->sizeDelta().x != width) rt->SetSizeDelta({width, 0});
}

void PillFill::AddLayoutSettings(engine::LayoutInputs& inputs) const {
    const engine::Image* source = bar.get();
    // A missing bar reports -1, which differs from an empty bar's 0.
    inputs.Add(source ? source->fillAmount() : -1.0f);
    inputs.Add(static_cast<const void*>(pill.get()));
}

PillFill* RoundFill(engine::Image* bar) {
    engine::GameObject* host = bar->gameObject();
    auto* shapeObject = engine::GameObject::Create("RoundFill", host->transform());
    auto* rt = engine::RectTransform::Of(shapeObject);
    // Anchored to the full left edge, so a height delta of 0 means the bar's height.
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
    auto* shape = shapeObject->AddComponent<engine::Image>();
    shape->sprite = engine::SpriteLibrary::Find("pill");
    shape->type = engine::Image::Type::Sliced;
    shape->color = bar->color;
    shape->raycastTarget = false;
    shape->SetEnabled(false);
    auto* driver = host->AddComponent<PillFill>();
    driver->bar = bar;
    driver->pill = shape;
    bar->SetEnabled(false);
    return driver;
}

} // namespace content::ui
