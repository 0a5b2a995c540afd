#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class AttackData;

/// One slot of the move offer: shows a move's name and icon and reports taps.
class MoveDataUI : public engine::Component {
public:
    /// Raised with this slot when it is tapped.
    engine::Event<MoveDataUI*> ClickedEvent;
    /// Shows the move's name.
    engine::Ref<engine::Text> txtHeader;
    /// Shows the move's icon.
    engine::Ref<engine::Image> icon;
    /// Shows the move's one-line description (optional).
    engine::Ref<engine::Text> txtDescription;

    /// The move shown in the slot.
    AttackData* TargetMove() const { return _targetMove; }
    /// Sets the move shown (without refreshing the slot's look).
    void SetTargetMove(AttackData* move) { _targetMove = move; }

    /// Shows a move: its name in the header, its icon and its description.
    void LoadedMoveData(AttackData* targetMove);
    /// Tap handler: raises ClickedEvent with this slot.
    void Clicked();

private:
    AttackData* _targetMove = nullptr;
};
