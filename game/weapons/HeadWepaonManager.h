#pragma once

#include "engine/core/Behaviour.h"

class HeadWeapon;

/// The scene's head-gun manager (object tagged "PistolManager"): shows the head gun and lets it fire
/// for `duration` seconds per activation.
class HeadWepaonManager : public engine::Behaviour {
public:
    /// Seconds the head gun stays active.
    float duration = 8;
    /// The head gun.
    engine::Ref<HeadWeapon> headWeapon;

    /// Starts one activation (started by the pistol pickup).
    void ActivateWeapon();

private:
    engine::Routine Activation();
};
