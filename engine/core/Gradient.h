#pragma once

#include "engine/core/Color.h"

#include <vector>

namespace engine {

/// A colour (its alpha ignored) placed at a time of a gradient.
struct GradientColorKey {
    /// The colour at the key.
    Color color = Color::white();
    /// Position of the key in the gradient, normally in [0, 1].
    float time = 0;
};

/// An opacity placed at a time of a gradient.
struct GradientAlphaKey {
    /// The alpha at the key.
    float alpha = 1;
    /// Position of the key in the gradient, normally in [0, 1].
    float time = 0;
};

/// How a gradient fills the space between its keys.
enum class GradientMode {
    /// Linear blend between neighbouring keys.
    Blend,
    /// Each key's value holds up to and including its own time.
    Fixed,
};

/// A colour ramp over [0, 1]: colour and alpha each blend between their own keys and hold the
/// first and last key's value outside them. Without colour keys it is white, without alpha keys
/// opaque.
class Gradient {
public:
    /// A white, opaque gradient.
    Gradient() = default;
    /// A gradient with the given keys (each list sorted by time).
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    /// The colour at time t.
    Color Evaluate(float t) const;

    /// Replaces both lists of keys (each sorted by time, equal times kept in order).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// The colour keys, in time order.
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    /// The alpha keys, in time order.
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    /// How the keys are joined.
    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace engine
