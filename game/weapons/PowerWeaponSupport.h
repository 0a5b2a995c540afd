#pragma once

// Small pieces every power weapon shares: the living fighter, frame-stepped waits and the
// per-level tally of weapon uses.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

#include <array>
#include <string>
#include <vector>

class Player;
class IDamageable;
namespace engine {
class Collider;
}

/// The fighter while it lives; null once it has died (its object goes at the end of that frame).
Player* LiveFighter();

/// The damageable carried by a collider's object, or null.
IDamageable* DamageableOf(engine::Collider* collider);

/// Waits `*duration` seconds counted in frame steps: a timer advances by the frame time at each end of
/// frame until it is no longer below the duration, read again at every step. Ends at once when the
/// duration is 0 or less.
engine::Routine WaitFrameSteps(const float* duration);

/// Takes each weapon of the list in order, drops it from the list and destroys its object.
template <typename W> void DespawnAll(std::vector<engine::Ref<W>>& loaded) {
    while (!loaded.empty()) {
        engine::Ref<W> first = loaded.front();
        loaded.erase(loaded.begin());
        if (W* w = first.get()) engine::Destroy(w->gameObject());
    }
}

/// The kinds of power weapon whose uses the level counts.
enum class PowerWeaponKind { Blades, Gloves, Rockets, HeadGun, BodyGun };

/// Counts the power-weapon uses of one level (a scene component; the counts start at 0 with the scene).
class PowerWeaponTally : public engine::Component {
public:
    /// The scene's tally, or null when the scene has none.
    static PowerWeaponTally* Instance();
    /// Counts one use on the scene's tally (nothing without one).
    static void Count(PowerWeaponKind kind);

    /// Uses of one kind so far.
    int Uses(PowerWeaponKind kind) const { return uses_[static_cast<size_t>(kind)]; }
    /// The uses as one line: "power weapons: blades N, gloves N, rockets N, head gun N, body gun N"
    /// (all 0 without a tally).
    static std::string Line(const PowerWeaponTally* tally);

    void Awake() override;
    void OnDestroy() override;

private:
    std::array<int, 5> uses_{};
};
