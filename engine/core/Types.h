#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// World and local vectors; +x right, +y up, +z away from the camera.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
/// Rotations.
using Quaternion = glm::quat;

} // namespace engine
