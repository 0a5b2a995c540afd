#pragma once

// The coin balance pops whenever it changes (a claimed reward step, a bought talent).

#include "engine/core/Behaviour.h"

class AResource;
namespace engine {
class Animation;
}

namespace content::menu {

/// Plays its "ValueChanged" clip each time the resource's value changes.
class WalletPop : public engine::Behaviour {
public:
    /// The resource followed.
    AResource* resource = nullptr;
    /// Holds the "ValueChanged" clip.
    engine::Ref<engine::Animation> anim;

    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(float value);
    AResource* subscribed_ = nullptr;
};

} // namespace content::menu
