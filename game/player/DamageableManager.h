#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/player/IDamageable.h"

#include <map>
#include <string>
#include <vector>

/// The live damageables of one type, in registration order (ties in nearest-target searches go to
/// the earlier entry).
using DamageableList = std::vector<engine::Ref<IDamageable>>;

/// The scene-wide registry of live damageables, grouped by their type ("Player", "Enemy").
class DamageableManager : public engine::Component {
public:
    /// The scene's registry: the cached one while it lives, else the first found in the loaded
    /// scenes (inactive ones included); null when the scene has none.
    static DamageableManager* Instance();

    /// Raised after a damageable was registered.
    engine::Event<IDamageable*> AddDamageableEvent;
    /// Raised after a damageable was unregistered.
    engine::Event<IDamageable*> RemoveDamageableEvent;

    /// Appends the damageable to the list of its type (no duplicate check), then raises AddDamageableEvent.
    void AddDamageble(IDamageable* damageable);
    /// Removes the first entry of the damageable from its type's list, then raises RemoveDamageableEvent
    /// (also when it was not listed). A type that never registered changes nothing and raises nothing.
    void RemoveDamageble(IDamageable* damageable);
    /// Hands out the live list of a type (never copied; callers only read it), or an empty list for a
    /// type that never registered. True when the type has registered and has at least one live entry.
    bool HaveDamageable(const std::string& type, const DamageableList*& list) const;

    void OnDestroy() override;

private:
    static void Prune(DamageableList& list);
    std::map<std::string, DamageableList, std::less<>> _loadedDamageables;
};
