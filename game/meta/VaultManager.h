#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class Animation;
class GameObject;
} // namespace engine

class VaultResourceManager;

/// The vault panel: opens and closes it, and starts every producer's clock at the first visit.
class VaultManager : public engine::Behaviour {
public:
    /// Plays "PanelOpen" and "PanelClose".
    engine::Ref<engine::Animation> anim;
    /// The panel.
    engine::Ref<engine::GameObject> content;
    /// The producers.
    std::vector<engine::Ref<VaultResourceManager>> resourceManagers;

    /// Shows the panel with its opening clip.
    void ShowPanel();
    /// Plays the closing clip, then hides the panel; a second call while it closes does nothing.
    void HidePanel();
    /// Whether the panel is closing.
    bool IsClosing() const { return static_cast<bool>(_hideCoroutine); }

    void Start() override;

private:
    engine::Routine Hide();
    engine::Coroutine _hideCoroutine;
};
