#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"

namespace engine {

/// The scene's light: one directional light, a sky/ground ambient and a soft rim on lit surfaces.
struct RenderSettings {
    /// Direction the light travels in world space (from the upper left, behind the camera).
    static inline Vector3 lightDirection = Vector3(0.38f, -0.62f, 0.68f);
    /// Colour of the directional light.
    static inline Color lightColor = Color(1.0f, 0.97f, 0.92f, 1.0f);
    /// Strength of the directional light.
    static inline float lightIntensity = 0.56f;
    /// Ambient light on surfaces facing up.
    static inline Color ambientSkyColor = Color(0.68f, 0.70f, 0.78f, 1.0f);
    /// Ambient light on surfaces facing down.
    static inline Color ambientGroundColor = Color(0.50f, 0.47f, 0.52f, 1.0f);
    /// Colour of the faint rim light at silhouettes.
    static inline Color rimColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    /// Strength of the rim light (0: none).
    static inline float rimStrength = 0.22f;

    /// Puts every setting back to its default.
    static void Reset() {
        lightDirection = Vector3(0.38f, -0.62f, 0.68f);
        lightColor = Color(1.0f, 0.97f, 0.92f, 1.0f);
        lightIntensity = 0.56f;
        ambientSkyColor = Color(0.68f, 0.70f, 0.78f, 1.0f);
        ambientGroundColor = Color(0.50f, 0.47f, 0.52f, 1.0f);
        rimColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        rimStrength = 0.22f;
    }
};

} // namespace engine
