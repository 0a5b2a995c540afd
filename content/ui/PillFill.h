#pragma once

// Progress fills drawn as rounded pills that grow from the left, so both ends stay round at every
// amount (a pill sprite cut at the fill amount pinches its left end to a point).

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Image;
}

namespace content::ui {

/// Draws a horizontal fill as a sliced pill as wide as the amount (at least as wide as it is high,
/// so its ends stay round; hidden at 0). The bar's filled image stays the value the game sets and
/// reads, and gives the pill its colour, but is no longer drawn itself. The pill is sized as part of
/// the layout (from the bar's laid-out rectangle), so a frame reads no rectangle for it.
class PillFill : public engine::Behaviour, public engine::ILayoutController {
public:
    /// The filled image the game drives.
    engine::Ref<engine::Image> bar;
    /// What is drawn: a left-anchored sliced pill under the bar.
    engine::Ref<engine::Image> pill;

    /// The pill's width for a fill amount of a bar of a size (0 when hidden).
    static float PillWidth(float amount, float barWidth, float barHeight);

    /// Gives the pill the bar's colour.
    void Update() override;

    /// Nothing: the pill's width needs the bar's height too, known in the vertical pass.
    void SetLayoutHorizontal() override {}
    /// Sizes the pill to the fill amount of the laid-out bar (hidden at 0).
    void SetLayoutVertical() override;
    /// The fill amount (the bar's size is an input of the layout already).
    void AddLayoutSettings(engine::LayoutInputs& inputs) const override;
};

/// Makes a horizontal filled image draw as a growing pill; returns the pill's driver.
PillFill* RoundFill(engine::Image* bar);

} // namespace content::ui
