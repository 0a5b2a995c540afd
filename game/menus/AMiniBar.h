#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

class AMiniBarButton;
namespace engine {
class LayoutElement;
}

/// The menu's navigation bar: one button per page; a tap selects its button, deselects the others
/// and tells listeners the new page index.
class AMiniBar : public engine::Behaviour {
public:
    /// Raised when the selected button changes: (current index, last index).
    engine::Event<int, int> buttonIndexChangedEvent;
    /// Raised right after, with the newly selected button.
    engine::Event<AMiniBarButton*> buttonChangedEvent;
    /// Button selected on the first frame (may be empty).
    engine::Ref<AMiniBarButton> startButton;
    /// The buttons, left to right; their list position becomes their index.
    std::vector<engine::Ref<AMiniBarButton>> miniBarButtons;
    /// The bar's preferred width.
    engine::Ref<engine::LayoutElement> layoutElement;

    /// The cached bar, or the first one in the loaded scenes (inactive included); may be null.
    static AMiniBar* Instance();
    /// The first button with this index, or null.
    AMiniBarButton* GetMiniBarButtonByIndex(int buttonIndex) const;
    /// Selected index (0 until a change).
    int CurrentButtonIndex() const { return _currentButtonIndex; }
    void SetCurrentButtonIndex(int index) { _currentButtonIndex = index; }
    /// The index selected before the current one.
    int LastButtonIndex() const { return _lastButtonIndex; }

    /// The bar's width for a screen width, in canvas units: screen − 100, kept within 0..1200.
    static float BarWidth(float screenWidth);
    /// The screen's width in the bar's canvas units (the canvas is scaled from 1080 wide).
    float ScreenWidthInCanvasUnits() const;

    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClicked(AMiniBarButton* button, int index);

    int _lastButtonIndex = 0;
    int _currentButtonIndex = 0;
    static inline engine::Ref<AMiniBar> _instance;
};
