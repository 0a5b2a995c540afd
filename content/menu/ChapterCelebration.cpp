/*
 * Shows a one-off banner with confetti when the stored chapter number lags behind the one reached.
 * BuildChapterCelebration makes the whole object tree once, hides it and leaves references to it
 * in the component. Start then compares the two numbers, stores the new one and hands over to the
 * Play coroutine, which poses every object afresh each frame from the elapsed time alone. The
 * component sits on the canvas object, while root_ is a child of it, so hiding root_ leaves the
 * component's own object active.
 */
#include "content/menu/ChapterCelebration.h"

#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightHud.h"
#include "content/ui/UiEffects.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCue.h"
#include "game/framework/LevelNumber.h"
#include "game/level/ChapterData.h"

#include <cmath>

using engine::Color;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace content {

namespace {

// Play loops over confetti_ itself, so this number can change without touching the animation.
constexpr int kConfetti = 28;
const Color kConfettiColors[] = {Color(1.0f, 0.78f, 0.2f), Color(0.36f, 0.8f, 1.0f), Color(1.0f, 0.42f, 0.5f),
                                 Color(0.5f, 0.92f, 0.46f), Color(0.96f, 0.96f, 1.0f)};

// A fixed scatter for the confetti (the game's random numbers are left alone: the menu's look must
// not change what a seeded run plays).
float Scatter(int i, int salt) {
    // Keeps the fractional part of a large sine product, a value from 0 up to 1 that is the same
    // on each call. Each salt gives its own series: 1 is the launch angle, 2 the speed, 3 the
    // spin, 4 the width and 5 the height of a piece.
    const float v =
        std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return v - std::floor(v);
}

} // namespace

// Chapters passed in between are skipped: reached 3 with 1 celebrated gives 3, and chapter 2 gets
// no banner. Equal numbers give 0, which Start takes as nothing to do.
int ChapterCelebration::ChapterToCelebrate(int reachedChapter, int celebratedChapter) {
    return reachedChapter > celebratedChapter ? reachedChapter : 0;
}

void ChapterCelebration::Start() {
    const int reached = LevelNumber::Value();
    // The default of 1 means a player still in chapter 1 with nothing stored sees no celebration.
    const int chapter = ChapterToCelebrate(reached, engine::PlayerPrefs::GetInt(kPrefsKey, 1));
    if (chapter == 0) return;
    engine::PlayerPrefs::SetInt(kPrefsKey, chapter); // celebrated once, even if the menu is left at once
    const ChapterData* data = FindChapter(chapter);
    StartCoroutine(Play(chapter, data ? data->chapterName : std::string()));
}

// The name is taken by value because the coroutine outlives the call in Start and needs its own
// copy.
engine::Routine ChapterCelebration::Play(int chapter, std::string name) {
    playing_ = true;
    engine::GameObject* root = root_.get();
    if (!root) co_return;
    root->SetActive(true);
    // These paths must match the names given in BuildChapterCelebration, and both objects must
    // carry a Text.
    if (auto* title = root->transform()->Find("Banner/Title"))
        title->gameObject()->GetComponent<engine::Text>()->SetText("CHAPTER " + std::to_string(chapter));
    if (auto* caption = root->transform()->Find("Banner/Name"))
        caption->gameObject()->GetComponent<engine::Text>()->SetText(name.empty() ? "REACHED!" : name);
    SoundCues::Play(SoundCue::Victory);
    float t = 0;
    while (t < kDuration) {
        // Unscaled time keeps the banner moving and ending on schedule even when the game's time
        // scale is 0.
        t += engine::Time::unscaledDeltaTime();
        // The smaller ramp wins: alpha rises over the first 0.2 s, holds at 1, and falls from 2.15
        // s on. At 2.375 s it is 0.225 / 0.45 = 0.5.
        const float fadeIn = Mathf::Clamp01(t / 0.2f), fadeOut = Mathf::Clamp01((kDuration - t) / 0.45f);
        if (auto* g = group_.get()) g->SetAlpha(std::min(fadeIn, fadeOut));
        if (auto* b = banner_.get()) {
            const float pop = ui::PopIn::EaseOutBack(Mathf::Clamp01(t / 0.45f));
            // Maps the eased value to a scale from 0.5 to 1; an overshoot to 1.1 gives 1.05.
            const float s = 0.5f + 0.5f * pop;
            b->transform()->SetLocalScale(Vector3(s, s, 1));
        }
        // Confetti bursts up from the banner, then falls and tumbles.
        for (int i = 0; i < static_cast<int>(confetti_.size()); ++i) {
            auto* piece = confetti_[static_cast<size_t>(i)].get();
            if (!piece) continue;
            // Angles run from 0.15 to 0.85 of a half turn, about 27 to 153 degrees, so each piece
            // starts upwards.
            const float angle = Mathf::PI * (0.15f + 0.7f * Scatter(i, 1));
            const float speed = 700 + 600 * Scatter(i, 2);
            const Vector2 v(std::cos(angle) * speed, std::sin(angle) * speed);
            // Position is computed from t, not accumulated, so the frame rate does not change the
            // path. A piece launched straight up at 1000 peaks near 278 units at 0.56 s and is
            // back at its start height by 1.11 s.
            const Vector2 at(v.x * t * 0.6f, v.y * t - 900 * t * t);
            piece->SetAnchoredPosition(at);
            piece->transform()->SetLocalRotation(Mathf::Euler(0, 0, (Scatter(i, 3) - 0.5f) * 900 * t));
        }
        co_await engine::NextFrame();
    }
    playing_ = false;
    if (engine::GameObject* r = root_.get()) r->SetActive(false);
}

ChapterCelebration* BuildChapterCelebration() {
    engine::Canvas* canvas = BuildScreenCanvas("CelebrationCanvas", 40);
    auto* root = ui::Fill(canvas->transform(), "ChapterCelebration");
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false; // never takes a tap
    group->interactable = false;
    group->SetAlpha(0);
    auto* celebration = canvas->gameObject()->AddComponent<ChapterCelebration>();
    celebration->group_ = group;
    celebration->root_ = root->gameObject();

    // Sits at the same point as the banner, so the positions set in Play are offsets from the
    // banner's centre. It is built first to lie behind the banner.
    auto* burst = ui::Rect(root->transform(), "Confetti", {0.5f, 0.5f}, {0, 120}, {10, 10});
    for (int i = 0; i < kConfetti; ++i) {
        const Vector2 size(18 + 16 * Scatter(i, 4), 30 + 20 * Scatter(i, 5));
        engine::Image* piece = ui::Picture(burst->transform(), "Piece", "", {0, 0}, size,
                                           kConfettiColors[i % std::size(kConfettiColors)]);
        piece->raycastTarget = false;
        celebration->confetti_.emplace_back(engine::RectTransform::Of(piece->gameObject()));
    }
    auto* banner = ui::Rect(root->transform(), "Banner", {0.5f, 0.5f}, {0, 120}, {860, 300});
    celebration->banner_ = banner;
    ui::Panel(banner->transform(), "Back", {0, 0}, {860, 300}, ui::palette::kPanel)->raycastTarget = false;
    ui::Panel(banner->transform(), "Ribbon", {0, 70}, {780, 120}, ui::palette::kGold)->raycastTarget = false;
    ui::Label(banner->transform(), "Title", "CHAPTER", 84, ui::palette::kWhite, {0, 70}, {760, 110})
        ->raycastTarget = false;
    ui::Label(banner->transform(), "Name", "", 60, ui::palette::kGold, {0, -60}, {760, 90})->raycastTarget =
        false;
    root->gameObject()->SetActive(false);
    return celebration;
}

} // namespace content
