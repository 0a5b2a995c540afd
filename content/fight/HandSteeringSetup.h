#pragma once

// The fighter's optional hand steering: the drag joystick, the steering swap, the joystick drawn under
// the finger, a marker that follows the fighter, and the settings menu's "steer by hand" switch.

namespace engine {
class Transform;
}
class HandSteering;
class InputProvider;
class Player;
class Setting;

namespace content {

/// The drag joystick's provider ("InputProvider" from the data when it is there, else made in code).
InputProvider* DragInputProvider();
/// Gives the fighter its hand steering (used while the settings switch is on) and draws the joystick
/// on the canvas.
HandSteering* AddHandSteering(Player* fighter, engine::Transform* canvas);
/// Adds the "steer by hand" switch to the settings sheet, under its other switches.
void AddHandSteeringSwitch(Setting* setting);

} // namespace content
