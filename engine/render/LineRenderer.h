#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <vector>

namespace engine {

/// A ribbon through a list of points (ropes, trails), always turned to face the camera; its
/// width and colour blend from the first point to the last.
class LineRenderer : public Component {
public:
    /// Width at the first point (world units).
    float startWidth = 0.1f;
    /// Width at the last point.
    float endWidth = 0.1f;
    /// Colour at the first point.
    Color startColor = Color(1, 1, 1, 1);
    /// Colour at the last point.
    Color endColor = Color(1, 1, 1, 1);
    /// Points are world positions; otherwise they are local to the object and move with it.
    bool useWorldSpace = true;

    /// Number of points.
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Sets the number of points; new points start at the origin, extra points are dropped.
    void SetPositionCount(int count);
    /// Moves one point (an index outside the points is reported and ignored).
    void SetPosition(int index, const Vector3& position);
    /// One point (an index outside the points is reported and reads as the origin).
    Vector3 GetPosition(int index) const;
    /// Replaces every point.
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    /// Every point as given.
    const std::vector<Vector3>& positions() const { return positions_; }
    /// Every point in world space.
    std::vector<Vector3> WorldPositions() const;
    /// Width at a fraction (0 first point, 1 last) of the line.
    float WidthAt(float t) const;
    /// Colour at a fraction (0 first point, 1 last) of the line.
    Color ColorAt(float t) const;

    /// Joins the lines that are drawn.
    void OnEnable() override;
    /// Leaves the lines that are drawn.
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
