#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/player/IDamageable.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
} // namespace engine
class Attack;
class SimpleTrigger;

/// Owns the fighter's moves and plays them in an endless rotation, and keeps the damageables inside
/// its melee and range volumes so the moves can find the nearest target. Generic: it collects
/// colliders tagged attackTag, so an enemy that fights with moves carries one too.
class PlayerAttacker : public engine::Behaviour {
public:
    /// The attacker's animator; receives "FightScale".
    engine::Ref<engine::Animator> anim;
    /// The melee volume.
    engine::Ref<SimpleTrigger> meleeTrigger;
    /// The range volume.
    engine::Ref<SimpleTrigger> rangeTrigger;
    /// Parent of the moves added during play.
    engine::Ref<engine::Transform> attackParent;
    /// The rotation, in playing order.
    std::vector<engine::Ref<Attack>> attacks;
    /// The melee targets' objects, for inspection only.
    std::vector<engine::Ref<engine::GameObject>> debugMelee;
    /// The range targets' objects, for inspection only.
    std::vector<engine::Ref<engine::GameObject>> debugRange;
    /// Whether the moves present at start get attack icons.
    bool loadUI = true;
    /// Tag a collider must carry to count as a target.
    std::string attackTag = "Enemy";

    /// Builds the move template under attackParent, appends it to the rotation, hands it this
    /// attacker and gives it an attack icon. Returns the new move.
    Attack* AddAttack(const engine::Prefab<Attack>& attack);
    /// The nearest damageable of the melee list (earlier entry on ties); false and null when empty.
    bool HaveMeleeTarget(IDamageable*& target) const;
    /// The nearest damageable of the range list (earlier entry on ties); false and null when empty.
    bool HaveRangeRarget(IDamageable*& target) const;
    /// Blends animator layer `layerIndex` to `value` over 0.05 s (the last write is exactly value).
    engine::Routine LerpAnimationLayer(int layerIndex, float value);

    /// Index of the move whose turn is next.
    int AttackIndex() const { return _attackIndex; }
    /// The damageables inside the melee volume, in entry order.
    const std::vector<engine::Ref<IDamageable>>& MeleeTargets() const { return _meleeRangeTargets; }
    /// The damageables inside the range volume, in entry order.
    const std::vector<engine::Ref<IDamageable>>& RangeTargets() const { return _RangeTargets; }

    void Start() override;

private:
    void OnMeleeEnter(engine::Collider* other);
    void OnMeleeExit(engine::Collider* other);
    void OnRangeEnter(engine::Collider* other);
    void OnRangeExit(engine::Collider* other);
    void OnMeleeTargetDestroyed(IDamageable* damageable, IDamageable* killer);
    void OnRangeTargetDestroyed(IDamageable* damageable, IDamageable* killer);
    IDamageable* TargetOf(engine::Collider* other) const;
    void SetFightScale(float value);
    bool Nearest(const std::vector<engine::Ref<IDamageable>>& list, IDamageable*& target) const;
    engine::Routine PlayAttacks();

    int _attackIndex = 0;
    std::vector<engine::Ref<IDamageable>> _meleeRangeTargets;
    std::vector<engine::Ref<IDamageable>> _RangeTargets;
};
