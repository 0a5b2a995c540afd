#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"

namespace engine {
class Camera;
class MeshRenderer;
enum class PrimitiveMesh;
class Transform;
} // namespace engine

namespace content {

/// Adds a plain coloured box below a parent (or at the root) at a local position.
engine::MeshRenderer* AddBox(engine::Transform* parent, const char* name, engine::Vector3 localPosition,
                             engine::Vector3 size, engine::Color color);

/// `AddBox` with another primitive shape, glowing with `glow` (clear: no glow).
engine::MeshRenderer* AddShape(engine::Transform* parent, const char* name, engine::PrimitiveMesh mesh,
                               engine::Vector3 localPosition, engine::Vector3 size, engine::Color color,
                               engine::Color glow = engine::Color(0, 0, 0, 0));

/// Adds the side-view camera, tagged "MainCamera", that follows a look point at an offset, with its
/// shake at rest; it starts at startAnchor + offset. The sky fades from skyTop down to skyBottom
/// (no fade when skyBottom is clear).
engine::Camera* AddFollowCamera(engine::Transform* lookPoint, engine::Vector3 startAnchor,
                                engine::Vector3 offset, engine::Color skyTop,
                                engine::Color skyBottom = engine::Color(0, 0, 0, 0));

} // namespace content
