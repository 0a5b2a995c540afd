#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace engine {

/// Hand-held style shake of a camera: smooth noise on position and roll whose strength is
/// amplitudeGain and whose speed is frequencyGain (both 0: still). The shake is applied when the
/// camera draws, on top of its transform, so following and screen conversions stay steady.
class CameraNoise : public Component {
public:
    /// Strength of the shake (0: none); scales positionAmplitude and rollAmplitude.
    float amplitudeGain = 1.0f;
    /// Speed of the shake; scales frequency.
    float frequencyGain = 1.0f;
    /// World units of sideways/vertical motion at amplitude gain 1.
    float positionAmplitude = 1.0f;
    /// Degrees of roll at amplitude gain 1.
    float rollAmplitude = 2.0f;
    /// Noise bumps per second at frequency gain 1.
    float frequency = 80.0f;
    /// Picks a different noise pattern.
    float seed = 0.0f;

    /// Offset of the camera in its own space (x right, y up) at this moment.
    Vector3 PositionOffset() const;
    /// Roll of the camera in degrees at this moment.
    float RollOffset() const;
    /// The shake as a matrix applied in camera space.
    glm::mat4 ShakeMatrix() const;

    /// Advances the noise by the frame's scaled time × frequency × frequencyGain.
    void LateUpdate() override;

private:
    double phase_ = 0.0;
};

} // namespace engine
