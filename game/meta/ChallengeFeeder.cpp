/*
 * Turns game events into challenge progress. ChallengeFeeder subscribes in Start to the removal
 * and result events and adds to whichever counters are set; OnDestroy unsubscribes through the
 * references kept at Start. TalentChallengeFeeder has no event to follow, so it compares the
 * stored talent level with a stored count on each update.
 */
#include "game/meta/ChallengeFeeder.h"

#include "engine/core/PlayerPrefs.h"
#include "game/level/GameFinishedPanel.h"
#include "game/meta/ChallengeData.h"
#include "game/player/DamageableManager.h"
#include "game/player/IDamageable.h"

#include <cmath>

using engine::PlayerPrefs;

void ChallengeFeeder::Start() {
    if (DamageableManager* registry = DamageableManager::Instance()) {
        registry->RemoveDamageableEvent.Add(this, &ChallengeFeeder::OnRemoved);
        registry_ = registry;
    }
    if (GameFinishedPanel* panel = GameFinishedPanel::Instance) {
        panel->ResultEvent.Add(this, &ChallengeFeeder::OnResult);
        panel_ = panel;
    }
}

void ChallengeFeeder::OnDestroy() {
    if (DamageableManager* registry = registry_.get())
        registry->RemoveDamageableEvent.Remove(this, &ChallengeFeeder::OnRemoved);
    if (GameFinishedPanel* panel = panel_.get()) panel->ResultEvent.Remove(this, &ChallengeFeeder::OnResult);
}

void ChallengeFeeder::OnRemoved(IDamageable* damageable) {
    // Removal alone is not a defeat, so the object must also be dead and of type "Enemy".
    if (kills && damageable && damageable->Type() == "Enemy" && damageable->IsDead()) kills->AddAmount(1);
}

void ChallengeFeeder::OnResult(bool victory) {
    if (levelsPlayed) levelsPlayed->AddAmount(1);
    if (victory && levelsWon) levelsWon->AddAmount(1);
    if (GameFinishedPanel* panel = panel_.get(); panel && coinsEarned) {
        const float paid = panel->PaidReward();
        // The cap keeps the rounded value inside a 32-bit int, whose maximum is about 2.147e9.
        if (paid > 0) coinsEarned->AddAmount(static_cast<int>(std::lround(std::fmin(paid, 2.0e9f))));
    }
}

void TalentChallengeFeeder::Feed() {
    if (!talentEntries) return;
    const int bought = PlayerPrefs::GetInt(kTalentLevelKey, 0);
    // The first run only records a baseline: with 4 entries already bought, 4 is stored and
    // nothing is added.
    if (!PlayerPrefs::HasKey(kCountedKey)) {
        PlayerPrefs::SetInt(kCountedKey, bought);
        return;
    }
    const int counted = PlayerPrefs::GetInt(kCountedKey, 0);
    if (bought == counted) return;
    // Only a rise counts: 3 counted and 5 bought adds 2, while a drop from 5 to 0 adds nothing.
    if (bought > counted) talentEntries->AddAmount(bought - counted);
    PlayerPrefs::SetInt(kCountedKey, bought); // a reset tree counts again from its new level
}
