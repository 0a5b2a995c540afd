#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine {

/// Overrides the layout sizes of its object (values below 0 leave the object's own opinion).
class LayoutElement : public Component, public ILayoutElement {
public:
    /// Leave this object out of its parent's layout group.
    bool ignoreLayout = false;

    /// Smallest width (negative: none).
    float minWidth() const override { return minWidth_; }
    /// Sets the smallest width (negative: none).
    void SetMinWidth(float v) { minWidth_ = v; }
    /// Width it would like (negative: none).
    float preferredWidth() const override { return preferredWidth_; }
    /// Sets the width it would like (negative: none).
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    /// Share of spare width (negative: none).
    float flexibleWidth() const override { return flexibleWidth_; }
    /// Sets its share of spare width (negative: none).
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    /// Smallest height (negative: none).
    float minHeight() const override { return minHeight_; }
    /// Sets the smallest height (negative: none).
    void SetMinHeight(float v) { minHeight_ = v; }
    /// Height it would like (negative: none).
    float preferredHeight() const override { return preferredHeight_; }
    /// Sets the height it would like (negative: none).
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    /// Share of spare height (negative: none).
    float flexibleHeight() const override { return flexibleHeight_; }
    /// Sets its share of spare height (negative: none).
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    /// Wins over the sizes of graphics and groups on the same object.
    int layoutPriority() const override { return 1; }

private:
    float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
    float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
};

/// Padding inside a layout group, in local units.
struct RectOffset {
    /// Space on the left.
    float left = 0;
    /// Space on the right.
    float right = 0;
    /// Space at the top.
    float top = 0;
    /// Space at the bottom.
    float bottom = 0;
    /// Left plus right.
    float horizontal() const { return left + right; }
    /// Top plus bottom.
    float vertical() const { return top + bottom; }
};

/// Base of the layout groups: places the active children of its object.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    /// Space kept free inside the edges.
    RectOffset padding;
    /// Where the children sit when they do not fill the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Layout sizes of the group, from its children (worked out in each layout pass).
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    /// Padding and alignment.
    void AddLayoutSettings(LayoutInputs& inputs) const override;

protected:
    /// The children that take part: active, with a rectangle, not ignoring layout.
    void CollectChildren();
    /// Records the group's own sizes along an axis.
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Offset from the start edge for content of the given size along an axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// 0, 0.5 or 1 along an axis, from childAlignment.
    float GetAlignmentOnAxis(int axis) const;
    /// Puts a child at a position (from the top-left) and optionally sizes it along an axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale);

    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

/// Shared work of the horizontal and vertical groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Gap between children.
    float spacing = 0;
    /// Children share spare width.
    bool childForceExpandWidth = true;
    /// Children share spare height.
    bool childForceExpandHeight = true;
    /// The group sets the children's widths (otherwise only their positions).
    bool childControlWidth = true;
    /// The group sets the children's heights (otherwise only their positions).
    bool childControlHeight = true;
    /// Children's scales count in their sizes.
    bool childScaleWidth = false;
    /// Children's scales count in their sizes.
    bool childScaleHeight = false;
    /// Places the children last to first.
    bool reverseArrangement = false;

    /// Padding, alignment, spacing and what the children's sizes follow.
    void AddLayoutSettings(LayoutInputs& inputs) const override;
    bool readsChildScale() const override { return childScaleWidth || childScaleHeight; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

/// Places its children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    /// Collects the children and sums up their widths.
    void CalculateLayoutInputHorizontal() override;
    /// Sums up the children's heights (after the widths are set).
    void CalculateLayoutInputVertical() override;
    /// Sets the children's widths and x positions.
    void SetLayoutHorizontal() override;
    /// Sets the children's heights and y positions.
    void SetLayoutVertical() override;
};

/// Stacks its children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    /// Collects the children and sums up their widths.
    void CalculateLayoutInputHorizontal() override;
    /// Sums up the children's heights (after the widths are set).
    void CalculateLayoutInputVertical() override;
    /// Sets the children's widths and x positions.
    void SetLayoutHorizontal() override;
    /// Sets the children's heights and y positions.
    void SetLayoutVertical() override;
};

/// Sizes its own rectangle to its content (a layout group or a text on the same object).
class ContentSizeFitter : public Component, public ILayoutController {
public:
    /// How an axis is fitted.
    enum class FitMode {
        /// Left alone.
        Unconstrained,
        /// The content's minimum size.
        MinSize,
        /// The content's preferred size.
        PreferredSize
    };
    /// Fitting of the width.
    FitMode horizontalFit = FitMode::Unconstrained;
    /// Fitting of the height.
    FitMode verticalFit = FitMode::Unconstrained;

    /// Sizes the rectangle's width to its content.
    void SetLayoutHorizontal() override;
    /// Sizes the rectangle's height to its content.
    void SetLayoutVertical() override;
    /// Runs before the layout groups on the same object.
    bool drivesSelf() const override { return true; }
    /// How the two axes are fitted.
    void AddLayoutSettings(LayoutInputs& inputs) const override;
};

/// Layout sizes of an object, combined from every layout element on it.
class LayoutUtility {
public:
    /// Smallest size along an axis (0 horizontal, 1 vertical).
    static float GetMinSize(const RectTransform* rect, int axis);
    /// Preferred size along an axis (never below the minimum).
    static float GetPreferredSize(const RectTransform* rect, int axis);
    /// Share of spare space along an axis.
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

/// Runs the layout (groups, size fitters) of a subtree. The UI system lays the canvases out when
/// their inputs changed, before a rectangle is read, a pointer event is sent or a frame is drawn;
/// call ForceRebuildLayoutImmediate when code needs the new sizes and positions at once.
class LayoutRebuilder {
public:
    /// Lays out the subtree under a rectangle now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    /// Asks for a layout of the canvases at the next occasion, for a change the UI system cannot see
    /// by itself (a controller's setting it does not report).
    static void MarkLayoutForRebuild(RectTransform* root);
};

} // namespace engine
