#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <vector>

class Attack;
class AttackUI;

/// Creates one icon per move of the fighter's rotation on the game screen, in the order added.
class PlayerAttackUIManager : public engine::Component {
public:
    /// The scene's icon manager: the cached one while it lives, else the first found in the loaded
    /// scenes (inactive ones included); null when there is none.
    static PlayerAttackUIManager* Instance();

    /// The icon to create.
    const engine::Prefab<AttackUI>* attackUI = nullptr;
    /// Parent of the icons (a layout container).
    engine::Ref<engine::Transform> attackUIHolder;

    /// Creates an icon for the move under attackUIHolder and remembers it.
    AttackUI* AddAttack(Attack* attack);
    /// The icons created, in order.
    const std::vector<engine::Ref<AttackUI>>& LoadedAttacks() const { return _loadedAttacks; }

    void OnDestroy() override;

private:
    std::vector<engine::Ref<AttackUI>> _loadedAttacks;
};
