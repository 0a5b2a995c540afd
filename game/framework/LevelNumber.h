#pragma once

#include "game/framework/GameResource.h"

/// The current level number, 1-based, stored under "LN".
class LevelNumber : public GameResource<int> {
public:
    /// The level number held by the live value manager.
    static int Value();
    /// Writes the level number (stored at once, listeners called).
    static void SetValue(int v);

    std::string PrefsKey() const override { return "LN"; }
    int LoadValue() override;
    void SaveValue() override;
    void Deserialize(engine::AssetReader& reader) override;
};
