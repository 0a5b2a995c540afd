#pragma once

#include "engine/core/Types.h"

#include <cstdint>

namespace engine {

class Camera;
class DrawList2D;

/// The view a camera draws with: its transform's, shaken by its CameraNoise when it has one.
glm::mat4 DrawnView(const Camera& cam);

/// A fingerprint of everything a frame would show: the screen size, the light, every live camera,
/// mesh, text, line and particle as drawn (matrices, colours, materials, texture revisions) and
/// the UI's draw list. Two frames with the same fingerprint draw the same picture, so the renderer
/// draws a frame only when its fingerprint differs from the last one drawn. Needs no GL context.
/// Whatever the renderer starts to read when it draws must be added here too.
std::uint64_t FrameFingerprint(const DrawList2D& ui, bool batching);

} // namespace engine
