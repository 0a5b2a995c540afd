#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class IDamageable;
class Player;

/// When the fighter falls, its animated model gives way to a knocked-out body lying on the floor: at
/// its death both move to a "FallenFighter" object (the fighter's own object goes), whose
/// GraphicsChanger swaps the two 1.5 s later.
class FighterKnockOut : public engine::Component {
public:
    /// The hub whose death starts the swap.
    engine::Ref<Player> player;
    /// The animated model.
    engine::Ref<engine::GameObject> model;
    /// The body lying on the floor (hidden until the swap).
    engine::Ref<engine::GameObject> knockedOutBody;

    /// The object the bodies moved to at the fighter's death (null before).
    engine::GameObject* Fallen() const { return _fallen.get(); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath(IDamageable* damageable, IDamageable* killer);
    engine::Ref<Player> _subscribed;
    engine::Ref<engine::GameObject> _fallen;
};
