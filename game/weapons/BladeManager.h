#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Types.h"
#include "game/weapons/TimedWeaponManager.h"

#include <vector>

class Blade;

/// The scene's blade manager (object tagged "BladeManager"): each use puts two blades beside the
/// fighter for the skill's duration.
class BladeManager : public TimedWeaponManager {
public:
    /// The blade created.
    const engine::Prefab<Blade>* blade = nullptr;
    /// Follow offset of the n-th blade alive.
    std::vector<engine::Vector3> bladeOffsets;
    /// The auto-start flag under this manager's name.
    bool& AutoStart = autoStart;

    /// One use (started by the blade pickup).
    engine::Routine DoOneLoop() { return OneUse(); }
    /// Creates one blade at the fighter with the next free offset.
    void SpawnBlade();
    /// Removes every blade alive.
    void DespawnBlades();
    /// The blades alive, oldest first.
    const std::vector<engine::Ref<Blade>>& LoadedBlades() const { return _loadedBlades; }

protected:
    int SpawnWeapons() override;
    void DespawnWeapons() override { DespawnBlades(); }
    PowerWeaponKind Kind() const override { return PowerWeaponKind::Blades; }

private:
    std::vector<engine::Ref<Blade>> _loadedBlades;
};

/// Builds one blade at `at` with the offset of the `index`-th blade (the last offset when the list is
/// shorter) and appends it to `loaded`. Shared by the manager and the blade move.
Blade* SpawnBladeAt(const engine::Prefab<Blade>& blade, const std::vector<engine::Vector3>& offsets,
                    engine::Vector3 at, std::vector<engine::Ref<Blade>>& loaded);
