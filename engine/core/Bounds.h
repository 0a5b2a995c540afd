#pragma once

#include "engine/core/Types.h"

namespace engine {

/// An axis-aligned box in world space.
struct Bounds {
    /// Centre of the box.
    Vector3 center{0, 0, 0};
    /// Full edge lengths of the box.
    Vector3 size{0, 0, 0};
    /// Smallest corner.
    Vector3 min() const { return center - size * 0.5f; }
    /// Largest corner.
    Vector3 max() const { return center + size * 0.5f; }
    /// Half the edge lengths.
    Vector3 extents() const { return size * 0.5f; }
};

} // namespace engine
