#pragma once

#include "game/framework/SimpleGameEvent.h"

/// Raised when the player taps the start panel; runs once per scene.
class GameStartEvent : public SimpleGameEvent<GameStartEvent> {
public:
    bool runOnce() const override { return true; }
    void Deserialize(engine::AssetReader& reader) override;
};
