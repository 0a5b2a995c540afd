#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <vector>

class ChapterData;
class ChapterProgressStepUI;
class MainMenuPanel;
namespace engine {
class Transform;
}

/// Builds the reward steps of the current chapter under the chapter card: one resource reward per
/// step record of the chapter, shown reached (0) when the chapter's wins reach the step, current (1)
/// for the first step not reached, locked (2) for the rest, and registered with the menu.
class ChapterRewardSteps : public engine::Component {
public:
    /// Template of a step.
    const engine::Prefab<ChapterProgressStepUI>* stepTemplate = nullptr;
    /// Parent of the steps.
    engine::Ref<engine::Transform> stepHolder;

    /// The look of step `index` (from 0) for a number of wins: 0 reached, 1 the first not reached, 2 later.
    static int StateOf(const std::vector<int>& stepWins, int index, int wins);
    /// Builds the chapter's steps and registers them with the menu.
    void LoadSteps(ChapterData* chapter, MainMenuPanel& menu);
    /// The steps built.
    const std::vector<engine::Ref<ChapterProgressStepUI>>& Steps() const { return steps_; }

private:
    std::vector<engine::Ref<ChapterProgressStepUI>> steps_;
};
