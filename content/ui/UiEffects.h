#pragma once

// Motion for the screens: elements that pop in when they appear and elements that breathe while
// they wait for a tap. Purely visual; no game rule lives here.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Types.h"

namespace engine {
class CanvasGroup;
}

namespace content::ui {

/// Pops its object in whenever it is shown: grows from `fromScale` with a small overshoot and fades
/// its canvas group in.
class PopIn : public engine::Behaviour {
public:
    /// Seconds the pop takes.
    float duration = 0.35f;
    /// Scale the pop starts from.
    float fromScale = 0.6f;
    /// Seconds before the pop starts (to stagger a row of elements).
    float delay = 0;
    /// Faded in with the pop (optional).
    engine::Ref<engine::CanvasGroup> group;

    /// The overshooting ease used: 0 at 0, 1 at 1, a little above 1 on the way.
    static float EaseOutBack(float t);

    void OnEnable() override;

private:
    engine::Routine Play();
};

/// Gently breathes its object's scale (and optionally a canvas group's alpha) for ever.
class Breathe : public engine::Behaviour {
public:
    /// Largest extra scale.
    float amplitude = 0.05f;
    /// Breaths per second.
    float frequency = 0.9f;
    /// Lowest alpha of the group while breathing (1: no fading).
    float minAlpha = 1.0f;
    /// Faded with the breath (optional).
    engine::Ref<engine::CanvasGroup> group;

    void Update() override;

private:
    float phase_ = 0;
};

/// A picked card's farewell: a copy of the card that swells and fades over the game after its panel
/// has closed, then goes away. Runs on real time, so it plays the same at any game speed.
class CardPop : public engine::Behaviour {
public:
    /// Seconds the pop takes.
    float duration = 0.4f;
    /// Largest extra scale.
    float swell = 0.3f;
    /// Faded with the pop.
    engine::Ref<engine::CanvasGroup> group;

    void Update() override;

private:
    float timer_ = 0;
};

/// Drops its object in from above whenever it is shown, lands with a bounce and gives one short
/// shake (a defeat's banner).
class DropIn : public engine::Behaviour {
public:
    /// Height it falls from, canvas units.
    float height = 600;
    /// Seconds of the fall and the bounce.
    float duration = 0.55f;
    /// Seconds of the shake after landing.
    float shake = 0.3f;
    /// Largest sideways shake, canvas units.
    float shakeAmplitude = 18;

    /// Where the object is at a time after it was shown (offset from its resting place).
    engine::Vector2 OffsetAt(float seconds) const;

    void OnEnable() override;
    void Update() override;

private:
    engine::Vector2 rest_{0, 0};
    bool hasRest_ = false;
    float timer_ = 0;
};

} // namespace content::ui
