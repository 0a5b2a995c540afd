#pragma once

#include "game/framework/EventsManagerBase.h"

class GameStartEvent;

/// The scene's event manager.
class GameEventsManager : public EventsManagerBase<GameEventsManager> {
public:
    /// The start-of-play event.
    GameStartEvent* gameStartEvent = nullptr;

protected:
    std::vector<engine::ScriptableObject*> PublicFields() const override;
};
