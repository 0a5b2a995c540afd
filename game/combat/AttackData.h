#pragma once

#include "engine/core/Prefab.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

#include <string>

namespace engine {
class Sprite;
}
class Attack;

/// One selectable move: its name and the move template the attacker builds.
class AttackData : public ScriptableObject_AutoUnload {
public:
    /// The move's name.
    std::string MoveName;
    /// One line on what the move does, shown on its offer card (optional).
    std::string Description;
    /// The move component the attacker instantiates.
    const engine::Prefab<::Attack>* Attack = nullptr;

    /// The move's active icon.
    const engine::Sprite* MoveIcon() const;

    /// The icons a move template's component shows (active and at rest), read from a dormant copy that
    /// goes at the end of the frame. Null icons without a running engine.
    static void TemplateIcons(const engine::Prefab<::Attack>& attack, const engine::Sprite*& activeIcon,
                              const engine::Sprite*& baseIcon);

    void Deserialize(engine::AssetReader& reader) override;
};
