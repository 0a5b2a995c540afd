#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// A sprite (or a flat colour) drawn in the element's rectangle: stretched, sliced round its border,
/// or partly filled (progress bars and rings).
class Image : public Graphic, public ILayoutElement {
public:
    /// How the sprite covers the rectangle.
    enum class Type {
        /// Stretched over the rectangle.
        Simple,
        /// Corners and edges kept at their size, the middle stretched (rounded panels).
        Sliced,
        /// Only a part shown, following fillMethod, fillOrigin and fillAmount.
        Filled
    };
    /// How a filled image grows.
    enum class FillMethod {
        /// Left to right (fillOrigin 0) or right to left (1).
        Horizontal,
        /// Bottom to top (fillOrigin 0) or top to bottom (1).
        Vertical,
        /// Round the centre from the bottom (fillOrigin 0), right (1), top (2) or left (3).
        Radial360
    };

    /// The picture; none draws a flat rectangle in `color`.
    const Sprite* sprite = nullptr;
    /// How the sprite covers the rectangle.
    Type type = Type::Simple;
    /// How a filled image grows.
    FillMethod fillMethod = FillMethod::Radial360;
    /// Edge (or side) the fill starts from; see FillMethod.
    int fillOrigin = 0;
    /// Radial fills turn clockwise (otherwise anticlockwise).
    bool fillClockwise = true;
    /// Keep the sprite's proportions inside the rectangle (Simple and Filled).
    bool preserveAspect = false;
    /// Draw the middle of a sliced sprite.
    bool fillCenter = true;
    /// Scales a sliced sprite's border down (values above 1 make corners smaller).
    float pixelsPerUnitMultiplier = 1.0f;

    /// Part of a filled image shown, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Sets the part shown (clamped to 0..1).
    void SetFillAmount(float amount);
    /// Sizes the rectangle to the sprite's natural size.
    void SetNativeSize();

    /// Builds the quads of the chosen type and fill.
    void PopulateMesh(UIMesh& mesh, float pixelScale) override;

    /// Layout sizes: the sprite's natural size (its border when sliced).
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
