/*
 * Carries one floor from numbering to completion. BuildingManager calls LoadFloor while building,
 * then RevealBuilding and ActivateFloor when play reaches the floor. The callback given to
 * ActivateFloor is kept until FloorComplete runs it. The cover's fade is a separate coroutine, and
 * activation does not wait for it.
 */
#include "game/level/BuildingFloor.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/level/Elevator.h"

#include <string>

void BuildingFloor::LoadFloor(int floorIndex) {
    _floorIndex = floorIndex;
    if (auto* label = txtFloorIndex.get()) label->SetText(std::to_string(floorIndex + 1));
}

void BuildingFloor::RevealBuilding() {
    engine::MeshRenderer* cover = buildingCover.get();
    if (!cover) return;
    // The cover gets a material of its own so that fading it leaves the template's look alone.
    auto clone = cover->material()->Clone();
    cover->materials.front() = clone;
    StopCoroutine(revealRoutine_);
    revealRoutine_ = StartCoroutine(RevealCover(clone));
}

engine::Routine BuildingFloor::RevealCover(std::shared_ptr<engine::Material> material) {
    const float duration = kRevealDuration;
    const engine::Color start = material->color;
    engine::Color target = start;
    target.a = 0;
    float timer = 0;
    while (timer < duration) {
        timer = engine::Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, duration);
        const float e = engine::Mathf::Clamp01(revealCurve.Evaluate(timer / duration));
        // Blends from the stored start colour, not the current one, so the result depends on
        // elapsed time and not on the frame count. Only alpha moves: from 1, an e of 0.25 gives
        // 0.75.
        material->color = start + (target - start) * e;
        co_await engine::WaitForEndOfFrame();
    }
}

void BuildingFloor::ActivateFloor(std::function<void()> onComplete) {
    // Stored before the event goes out, so a listener that completes the floor at once already
    // reaches this callback.
    _onComplete = std::move(onComplete);
    BuildingActivateEvent.Raise();
}

void BuildingFloor::FloorComplete() {
    if (_onComplete) _onComplete();
    FloorCompletedEvent.Raise();
}
