#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

class InputProvider;

/// A test aid: moves its object with the drag joystick (the drag's direction times its strength,
/// times Speed, every frame); a touch starting or ending stops it.
class TestRide : public engine::Component {
public:
    /// World units per second at full drag strength.
    float Speed = 1;
    /// Where the drags come from.
    InputProvider* inputProvider = nullptr;
    /// The way the object moves now (drag direction × strength).
    engine::Vector3 MovementDirection{0, 0, 0};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// A touch started (true) or ended (false): the ride stops.
    void OnTouch(bool touching);
    /// A drag: the ride follows its direction, scaled by its strength.
    void OnDrag(engine::Vector3 direction, float strength);

private:
    bool _subscribed = false;
};
