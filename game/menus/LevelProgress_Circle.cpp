/*
 * Shows level progress as a ring: RefreshAll sets the numbers and empties it, Fill_Change stores a
 * target, and Update moves the fill towards that target.
 */
#include "game/menus/LevelProgress_Circle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <string>

namespace {
engine::Ref<LevelProgress_Circle>& Registered() {
    static engine::Ref<LevelProgress_Circle> registered;
    return registered;
}
} // namespace

LevelProgress_Circle* LevelProgress_Circle::instance() {
    return Registered().get();
}

void LevelProgress_Circle::Awake() {
    if (!Registered())
        Registered() = this;
    else if (Registered().get() != this)
        engine::Destroy(gameObject());
    engine::DontDestroyOnLoad(gameObject());
}

void LevelProgress_Circle::OnDestroy() {
    // A duplicate being destroyed must leave the surviving ring registered.
    if (Registered().get() == this) Registered().Reset();
}

void LevelProgress_Circle::RefreshAll(int levelNum) {
    const int n = isTestNum ? testLevel : levelNum;
    if (auto* t = num1_text.get()) t->SetText(std::to_string(n));
    if (auto* t = num2_text.get()) t->SetText(std::to_string(n + 1));
    if (auto* fill = fillImage.get()) fill->SetFillAmount(0);
    // Update would otherwise pull the emptied ring back towards the old target.
    perc_virtual = 0;
}

void LevelProgress_Circle::RefreshAll(int levelNum, engine::Color /*color*/) {
    RefreshAll(levelNum);
}

void LevelProgress_Circle::Fill_Change(float perc) {
    perc_virtual = perc;
}

void LevelProgress_Circle::Update() {
    // With a target of 1 the fill goes 0, 0.1, 0.19, 0.271 on successive frames.
    if (auto* fill = fillImage.get())
        fill->SetFillAmount(fill->fillAmount() + (perc_virtual - fill->fillAmount()) * 0.1f);
}
