#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/AResource.h"

/// Holds the game's resource assets for a scene; clears the coin and level listeners when the scene goes.
class AResourceManager : public engine::Component {
public:
    /// Coins.
    CoinAResource* coinAResource = nullptr;
    /// The player's level.
    LevelAResource* levelAResource = nullptr;
    /// Level-up points.
    LevelUpPointsAResource* levelUpPointsAResource = nullptr;
    /// Meat.
    MeatAResource* meatAResource = nullptr;
    /// Experience.
    XpAResource* xpAResource = nullptr;

    /// The cached manager, or the first one in the loaded scenes (inactive included); may be null.
    static AResourceManager* Instance();

    void OnDestroy() override;

private:
    static inline engine::Ref<AResourceManager> cached_;
};
