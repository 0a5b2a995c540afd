#pragma once

#include "engine/core/Component.h"

#include <string>

class DamageableManager;
class GameFinishedPanel;
class IDamageable;
namespace Vantor::ChallengeSystem {
class ChallengeData;
}

/// Feeds the challenges from a level: every enemy that goes down, every level played and won, and
/// the coins the level pays (claims of rewards are not counted).
class ChallengeFeeder : public engine::Component {
public:
    /// Counts enemies defeated.
    Vantor::ChallengeSystem::ChallengeData* kills = nullptr;
    /// Counts levels won.
    Vantor::ChallengeSystem::ChallengeData* levelsWon = nullptr;
    /// Counts levels played to a result.
    Vantor::ChallengeSystem::ChallengeData* levelsPlayed = nullptr;
    /// Counts coins earned from level payouts.
    Vantor::ChallengeSystem::ChallengeData* coinsEarned = nullptr;

    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoved(IDamageable* damageable);
    void OnResult(bool victory);

    engine::Ref<DamageableManager> registry_;
    engine::Ref<GameFinishedPanel> panel_;
};

/// Feeds a challenge from the talent tree: every entry bought (the stored "talentTreeLevel" rising)
/// counts once. Entries bought before the first menu with challenges are not counted.
class TalentChallengeFeeder : public engine::Component {
public:
    /// Stored key of the number of talent entries bought.
    static constexpr const char* kTalentLevelKey = "talentTreeLevel";
    /// Stored key of the number of entries already counted.
    static constexpr const char* kCountedKey = "ChallengeTalentCounted";

    /// Counts talent entries bought.
    Vantor::ChallengeSystem::ChallengeData* talentEntries = nullptr;

    /// Counts the entries bought since the last look.
    void Feed();

    void Start() override { Feed(); }
    void Update() override { Feed(); }
};
