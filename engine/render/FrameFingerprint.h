#pragma once

#include "engine/core/Types.h"

#include <cstdint>

namespace engine {

class Camera;
class DrawList2D;

/// The view a camera draws with: its transform's, shaken by its CameraNoise when it has one.
glm::mat4 DrawnView(const Camera& cam);

/// A fingerprint of everything a frame would show, in two parts: the scene (the screen size, the
/// light, every live camera, mesh, text, line and particle as drawn: matrices, colours, materials,
/// texture revisions) and the UI's draw list. Two frames with the same fingerprint draw the same
/// picture, so the renderer draws a frame only when its fingerprint differs from the last one
/// drawn. Needs no GL context. Whatever the renderer starts to read when it draws must be added
/// here too.
struct FrameFingerprint {
    std::uint64_t scene = 0;
    std::uint64_t ui = 0;
    bool operator==(const FrameFingerprint&) const = default;

    /// The fingerprint of the frame as it stands.
    static FrameFingerprint Take(const DrawList2D& ui, bool batching);
};

} // namespace engine
