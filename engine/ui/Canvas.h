#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

#include <vector>

namespace engine {

class RectTransform;

/// How a root canvas sizes itself against the screen.
enum class CanvasScaleMode {
    /// One canvas unit is one screen pixel.
    ConstantPixelSize,
    /// Scaled from the reference resolution to the screen.
    ScaleWithScreenSize,
};

/// How the reference resolution is fitted to a screen of another shape.
enum class ScreenMatchMode {
    /// Blends between matching the width (0) and the height (1) in log space.
    MatchWidthOrHeight,
    /// The whole reference area stays visible (the smaller of the two ratios).
    Fit,
    /// The reference area covers the screen (the larger of the two ratios).
    Fill,
};

/// A screen-space overlay on which UI elements are laid out and drawn. A root canvas covers the
/// screen: its rectangle is the screen divided by its scale factor, so a 1080×1920 reference layout
/// fits any phone. Canvases are drawn in ascending sortingOrder (later ones on top); a nested canvas
/// with overrideSorting draws its subtree at its own sortingOrder.
class Canvas final : public Component {
public:
    /// Drawing order among canvases: higher is drawn later, on top.
    int sortingOrder = 0;
    /// For a nested canvas: draw this subtree at its own sortingOrder instead of with its parent.
    bool overrideSorting = false;
    /// How the canvas follows the screen size.
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// The resolution the layout was designed for.
    Vector2 referenceResolution{1080, 1920};
    /// How the reference resolution is fitted to the screen.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height, 0.5 halfway in log space.
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per canvas unit (the layout due is run first).
    float scaleFactor() const;
    /// Whether no canvas sits above this one.
    bool isRootCanvas() const;
    /// The topmost canvas above (or this one).
    Canvas* rootCanvas();
    /// Whether this canvas starts a drawing layer of its own (a root, or nested with overrideSorting).
    bool isSortingLayer() const { return isRootCanvas() || overrideSorting; }
    /// The scale factor for a screen size under the current settings.
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    /// Sizes and places a root canvas over the screen (the UI system calls it every frame).
    void FitToScreen(int screenWidth, int screenHeight);

    /// Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& All();
    /// Order in which this canvas was enabled (breaks ties between equal sorting orders).
    unsigned long long enableOrder() const { return enableOrder_; }

    /// Hooks the UI into the engine and fits a root canvas to the screen.
    void Awake() override;
    /// Joins the canvases that are drawn.
    void OnEnable() override;
    /// Leaves the canvases that are drawn.
    void OnDisable() override;

private:
    float scaleFactor_ = 1.0f;
    unsigned long long enableOrder_ = 0;
};

/// Fades and locks a UI subtree: alpha multiplies down the hierarchy, interactable=false disables
/// the buttons below, blocksRaycasts=false lets the pointer pass through the subtree.
class CanvasGroup : public Component {
public:
    /// Opacity multiplied into everything below, 0..1.
    float alpha() const { return alpha_; }
    /// Sets the opacity (clamped to 0..1).
    void SetAlpha(float a);
    /// Whether the controls below react.
    bool interactable = true;
    /// Whether the elements below can be hit by the pointer.
    bool blocksRaycasts = true;
    /// Start afresh here instead of combining with the groups above.
    bool ignoreParentGroups = false;

    /// Whether every group above an object (and on it) lets its controls react.
    static bool AllowsInteraction(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

} // namespace engine
