#pragma once

#include "engine/core/Random.h"
#include "game/framework/ScriptableObject_AutoUnload.h"

#include <vector>

/// Draws success or failure at an exact rate per hundred: a shuffled bag of 100 outcomes, `chance`
/// of them successes, drawn one by one and refilled when empty. The bags are shuffled with a
/// random stream of the asset's own (seeded from the run's seed and the asset's name), so drawing
/// moves no other random number of the game.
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
    engine::RandomGenerator _stream;
    bool _seeded = false;
};
