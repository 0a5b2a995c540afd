#pragma once

// The level scene's counters (kills, lost levels, rescued hostages), held by one manager.

class ADataManager;

namespace content {

/// Adds the manager of the three counters, wired to their data assets.
ADataManager* AddDataManager();

} // namespace content
