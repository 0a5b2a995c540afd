#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>

namespace engine {
class Material;
class MeshRenderer;
class TextLabel3D;
class Transform;
} // namespace engine
class Elevator;

/// One floor of the building: shows its number, fades its front cover away when revealed, and
/// tells its spawner when the floor is activated and the level flow when it is complete.
class BuildingFloor : public engine::Behaviour {
public:
    /// Seconds the front cover takes to fade out.
    static constexpr float kRevealDuration = 0.45f;

    /// Raised when the floor is activated; the floor's enemy spawner listens.
    engine::Event<> BuildingActivateEvent;
    /// Raised when the floor reports itself complete (after the level flow has been told).
    engine::Event<> FloorCompletedEvent;
    /// Where the next floor's origin is placed.
    engine::Ref<engine::Transform> topPoint;
    /// Shows the floor's 1-based number.
    engine::Ref<engine::TextLabel3D> txtFloorIndex;
    /// The cover in front of the floor, faded out when the floor is revealed.
    engine::Ref<engine::MeshRenderer> buildingCover;
    /// Easing of the cover's fade over normalised time 0..1.
    engine::AnimationCurve revealCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    /// This floor's elevator.
    engine::Ref<::Elevator> elevator;

    /// This floor's elevator (null when the template has none).
    ::Elevator* Elevator() const { return elevator.get(); }
    /// 0-based position of the floor in the building.
    int FloorIndex() const { return _floorIndex; }

    /// Remembers the floor's position in the building and writes its 1-based number on the label.
    void LoadFloor(int floorIndex);
    /// Gives the cover its own material and fades it out.
    void RevealBuilding();
    /// Stores the completion callback, then raises BuildingActivateEvent.
    virtual void ActivateFloor(std::function<void()> onComplete);
    /// Calls the stored completion callback, if any (the spawner calls it when its last enemy is gone),
    /// then raises FloorCompletedEvent.
    virtual void FloorComplete();

private:
    engine::Routine RevealCover(std::shared_ptr<engine::Material> material);

    int _floorIndex = 0;
    std::function<void()> _onComplete;
    engine::Coroutine revealRoutine_;
};
