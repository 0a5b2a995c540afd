#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

/// Base of every pickup: once dropped it flies onto the fighter in 0.45 s, switches its power weapon on
/// (Activate) and disappears.
class CollectAndActivateItem : public engine::Behaviour {
public:
    /// Length of the flight, seconds.
    static constexpr float kFlightTime = 0.45f;
    /// Progress of the flight (0..1, clamped) over normalised time.
    engine::AnimationCurve dropCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    ~CollectAndActivateItem() override = default;
    /// Switches the pickup's power weapon on; nothing in the base.
    virtual void Activate() {}
    /// Starts the flight; on arrival the pickup activates and is destroyed.
    void DropItem();

private:
    engine::Routine Fly();
};

/// Starts one use of the blade manager (the object tagged "BladeManager").
class BladeManagerActivator : public CollectAndActivateItem {
public:
    void Activate() override;
};

/// Starts one use of the boxing-gloves manager (the object tagged "BoxGloveManager").
class BoxGloveManagerActivator : public CollectAndActivateItem {
public:
    void Activate() override;
};

/// Starts one use of the rocket-launcher manager (the object tagged "RocketManager").
class RocketManagerActivator : public CollectAndActivateItem {
public:
    void Activate() override;
};

/// Shows the head gun for its time (the head-gun manager on the object tagged "PistolManager").
class PistolActivator : public CollectAndActivateItem {
public:
    void Activate() override;
};
