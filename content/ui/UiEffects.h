#pragma once

// Motion for the screens: elements that pop in when they appear and elements that breathe while
// they wait for a tap. Purely visual; no game rule lives here.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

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

} // namespace content::ui
