/*
 * Turns a chapter's step records into step objects, each with its own reward component, and hands
 * them to the menu while keeping references in steps_. Each call adds to steps_ without removing
 * earlier steps.
 */
#include "game/menus/ChapterRewardSteps.h"

#include "engine/core/GameObject.h"
#include "game/level/ChapterData.h"
#include "game/level/ChapterReward.h"
#include "game/menus/ChapterProgressStepUI.h"
#include "game/menus/MainMenuPanel.h"

int ChapterRewardSteps::StateOf(const std::vector<int>& stepWins, int index, int wins) {
    if (stepWins[static_cast<size_t>(index)] <= wins) return 0;
    // Any earlier step still unreached makes this one locked. With steps at 3, 5 and 8 wins and 4
    // wins made, the states are 0, 1 and 2.
    for (int i = 0; i < index; ++i)
        if (stepWins[static_cast<size_t>(i)] > wins) return 2;
    return 1;
}

void ChapterRewardSteps::LoadSteps(ChapterData* chapter, MainMenuPanel& menu) {
    if (!chapter || !stepTemplate) return;
    // Collected up front because StateOf compares a step with those before it.
    std::vector<int> stepWins;
    for (const ChapterRewardStep& record : chapter->rewardSteps)
        stepWins.push_back(record.wins);
    const int wins = chapter->WinCount();
    for (size_t i = 0; i < chapter->rewardSteps.size(); ++i) {
        const ChapterRewardStep& record = chapter->rewardSteps[i];
        ChapterProgressStepUI* step = engine::Instantiate(*stepTemplate, stepHolder.get());
        if (!step) continue;
        auto* reward = step->gameObject()->AddComponent<ResourceChapterReward>();
        // Filled before Load, which asks the reward for its icon and whether it can be claimed.
        reward->prefsKey = record.prefsKey;
        reward->rewardValue = record.rewardValue;
        reward->targetResource = record.rewardResource;
        step->Load(reward, static_cast<int>(i) + 1, StateOf(stepWins, static_cast<int>(i), wins));
        menu.AddStepProgress(step);
        steps_.emplace_back(step);
    }
}
