#pragma once

#include "engine/core/Component.h"
#include "game/economy/AResource.h"

#include <vector>

/// Wipes resources back to their defaults on the scene's first frame and when it goes away.
class AResourceReseter : public engine::Component {
public:
    /// Resources whose stored values are deleted.
    std::vector<AResource*> targetResources;
    /// Resources whose in-level value is set back to 0.
    std::vector<AResource*> localReset;

    /// Deletes the stored values of targetResources, then zeroes the local values of localReset.
    void ResetTargetResources();

    void Start() override { ResetTargetResources(); }
    void OnDestroy() override { ResetTargetResources(); }
};
