#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HostageRescuedCounter;
class KillCounter;
class LoseCounter;

/// Holds the level scene's three counters; when the scene ends it clears the per-run kill and
/// hostage totals (the lost-levels total keeps its per-run value).
class ADataManager : public engine::Component {
public:
    /// Hostages rescued.
    HostageRescuedCounter* hostageRescuedCounter = nullptr;
    /// Enemies killed.
    KillCounter* killCounter = nullptr;
    /// Levels lost.
    LoseCounter* loseCounter = nullptr;

    /// The cached manager, or the first one in the loaded scenes (inactive included); may be null.
    static ADataManager* Instance();

    void OnDestroy() override;

private:
    static inline engine::Ref<ADataManager> _instance;
};
