#include "engine/render/CameraNoise.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <stb_perlin.h>

namespace engine {

namespace {
// Smooth noise in about [-1, 1] along one channel.
float Channel(double phase, float seed, float channel) {
    // Wrap the phase to keep float precision over long runs (noise repeats every 256 units anyway).
    float p = static_cast<float>(std::fmod(phase, 256.0));
    return stb_perlin_noise3(p, seed * 7.31f + channel * 19.17f, channel * 3.7f, 256, 0, 0) * 1.6f;
}
} // namespace

Vector3 CameraNoise::PositionOffset() const {
    float a = amplitudeGain * positionAmplitude;
    return Vector3(Channel(phase_, seed, 1) * a, Channel(phase_, seed, 2) * a, 0.0f);
}

float CameraNoise::RollOffset() const {
    return Channel(phase_, seed, 3) * amplitudeGain * rollAmplitude;
}

glm::mat4 CameraNoise::ShakeMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), PositionOffset());
    return glm::rotate(m, glm::radians(RollOffset()), Vector3(0, 0, 1));
}

void CameraNoise::LateUpdate() {
    phase_ += static_cast<double>(Time::deltaTime() * frequency * frequencyGain);
}

} // namespace engine
