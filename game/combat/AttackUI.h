#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class Image;
} // namespace engine
class Attack;

/// One move's icon on the game screen: its bar is full while the move waits for its turn and drains
/// over the move's active time.
class AttackUI : public engine::Behaviour {
public:
    /// Shows the move's active icon.
    engine::Ref<engine::Image> activeIcon;
    /// Shows the move's icon at rest.
    engine::Ref<engine::Image> baseIcon;
    /// The progress bar (a filled image).
    engine::Ref<engine::Image> progressBar;
    /// Plays the clip "AttackActivate".
    engine::Ref<engine::Animation> anim;

    /// Empties the bar, shows the move's icons and follows the move's activation and turn.
    void LoadAttack(Attack* attack);
    /// The move shown.
    Attack* LoadedAttack() const { return _attack.get(); }

    void OnDestroy() override;

private:
    void OnNextUp();
    void OnAttackActivate(float duration);
    engine::Routine Drain(float duration);
    void SetFill(float amount);

    engine::Ref<Attack> _attack;
};
