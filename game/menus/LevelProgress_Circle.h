#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// A progress ring with the current level at one end and the next at the other. One ring survives
/// scene loads; a ring made while another lives removes itself. The fill eases towards its target,
/// closing a tenth of the gap every frame.
class LevelProgress_Circle : public engine::Component {
public:
    /// The one ring that survives scene loads.
    static LevelProgress_Circle* instance();

    /// Show testLevel instead of the given level.
    bool isTestNum = false;
    /// Level shown when isTestNum is set.
    int testLevel = 0;
    /// The ring (a radial fill).
    engine::Ref<engine::Image> fillImage;
    /// Current level.
    engine::Ref<engine::Text> num1_text;
    /// Next level.
    engine::Ref<engine::Text> num2_text;
    /// Target fill, 0 to 1.
    float perc_virtual = 0;

    /// Shows a level and the next one and empties the ring.
    void RefreshAll(int levelNum);
    /// Same as RefreshAll(levelNum); the colour changes nothing.
    void RefreshAll(int levelNum, engine::Color color);
    /// Sets the target fill.
    void Fill_Change(float perc);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
