#pragma once

#include "game/framework/ScriptableObject_AutoUnload.h"

#include <vector>

/// Draws success or failure at an exact rate per hundred: a shuffled bag of 100 outcomes, `chance`
/// of them successes, drawn one by one and refilled when empty.
class ChanceManager : public ScriptableObject_AutoUnload {
public:
    /// Successes per hundred draws.
    int chance = 0;

    /// The next outcome of the bag (a fresh shuffled bag when it is empty).
    bool GetAttempt();
    /// Outcomes left in the current bag.
    int Remaining() const { return static_cast<int>(_percentage.size()); }

    void Deserialize(engine::AssetReader& reader) override;

private:
    void LoadList();
    std::vector<bool> _percentage;
};
