/*
 * Turns the launcher each frame by passing the tracker's current target to TurnStep; the tracker
 * runs from Start until OnDestroy.
 */
#include "game/weapons/RocketLauncherGraphics.h"

#include "engine/core/GameObject.h"

void RocketLauncherGraphics::Start() {
    _currentTarget.Start(transform());
}

void RocketLauncherGraphics::Update() {
    engine::Transform* t = transform();
    t->SetRotation(TurnStep(t->rotation(), t->position(), _currentTarget.Target(), turnSpeed));
}

void RocketLauncherGraphics::OnDestroy() {
    _currentTarget.Stop();
}
