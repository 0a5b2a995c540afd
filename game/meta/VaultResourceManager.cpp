/*
 * Derives a producer's output from a stored start time instead of counting it up, so production
 * also goes on while the game is closed. CurrentDuration turns that time into capped seconds, and
 * the claim check, CurrentValue and the widgets all build on it. Claiming moves the start to now,
 * while upgrading changes only the level, which picks the maximum and the price from the tables.
 * While the component is enabled and unlocked, a coroutine redraws the widgets twice a second.
 */
#include "game/meta/VaultResourceManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/economy/FloatText.h"
#include "game/extensions/VantorListExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using engine::PlayerPrefs;
using Vantor::Extensions::List::VantorListExtension;

float VaultResourceManager::CurrentDuration(bool& isMax) {
    isMax = false;
    if (PlayerPrefs::HasKey(prefKey) && IsUnlocked()) {
        const std::string stored = PlayerPrefs::GetString(prefKey, "");
        engine::DateTime start;
        if (engine::DateTime::TryParse(stored, start)) {
            const float elapsed = static_cast<float>((engine::Clock::Now() - start).TotalSeconds());
            const float result = std::min(elapsed, fullDuration);
            // The minimum is fullDuration itself once the elapsed time reaches it, so the exact
            // float comparison holds: 4000 s against 3600 gives 3600 and true.
            isMax = result == fullDuration;
            return result;
        }
        // An unreadable start (another date format, a damaged value) restarts this producer's clock.
        engine::Debug::LogWarning("Vault producer '" + prefKey + "': unreadable start time '" + stored +
                                  "', production restarts now");
    }
    // A locked producer gets here on each read, so its start keeps moving to now and no time spent
    // locked counts beyond the last read.
    SaveTime();
    return 0;
}

void VaultResourceManager::SaveTime() {
    PlayerPrefs::SetString(prefKey, engine::Clock::Now().ToString());
}

bool VaultResourceManager::CanCollect() {
    bool full = false;
    // The first test keeps a zero duration out of the division. With 3600 s, a claim opens at
    // about 360 s.
    return fullDuration > 0 && CurrentDuration(full) / fullDuration >= 0.1f;
}

int VaultResourceManager::Level() const {
    return PlayerPrefs::GetInt(prefKey + "Level", 0);
}

void VaultResourceManager::SetLevel(int v) {
    PlayerPrefs::SetInt(prefKey + "Level", v);
}

bool VaultResourceManager::IsMax() const {
    // Four costs mean levels 0 to 3, with 3 the top. An empty table gives -1, so level 0 already
    // counts as the top.
    return Level() >= static_cast<int>(upgradeCosts.size()) - 1;
}

int VaultResourceManager::MaxProduce() const {
    return VantorListExtension::CRead(maxProduceValue, Level());
}

int VaultResourceManager::Cost() const {
    return VantorListExtension::CRead(upgradeCosts, Level());
}

float VaultResourceManager::CurrentValue() {
    bool full = false;
    if (fullDuration <= 0) return 0;
    // A maximum of 200 after 900 of 3600 s gives 50.
    return static_cast<float>(MaxProduce()) * CurrentDuration(full) / fullDuration;
}

void VaultResourceManager::Claim() {
    if (!CanCollect()) return;
    {
        // The payout and the producer's new start time reach the file in one commit.
        PlayerPrefs::Scope scope;
        // Must come before SaveTime: a payout that reads CurrentValue after it would find the
        // clock restarted.
        ClaimComplete();
        SaveTime();
    }
    UpdateUI();
}

void VaultResourceManager::Upgrade() {
    const float cost = static_cast<float>(Cost());
    if (UpgradeCurrency() < cost || IsMax()) return;
    {
        // The price and the new level reach the file in one commit.
        PlayerPrefs::Scope scope;
        SetUpgradeCurrency(UpgradeCurrency() - cost);
        // Cost() follows the level, which is why the price was read into a local before this step.
        SetLevel(Level() + 1);
    }
    UpdateUI();
}

std::string VaultResourceManager::FormatRemained(float secondsLeft) {
    const long long h = static_cast<long long>(secondsLeft / 3600);
    const long long m = static_cast<long long>((secondsLeft - static_cast<float>(h) * 3600) / 60);
    // The rest after whole hours and minutes, cut to whole seconds: 3725.9 s gives 1h 2m 5s.
    const long long s = static_cast<long long>(secondsLeft - static_cast<float>(h * 3600 + m * 60));
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%lldh %lldm %llds remained", h, m, s);
    return buffer;
}

void VaultResourceManager::UpdateUI() {
    const bool unlocked = IsUnlocked();
    if (lockedContent) lockedContent->SetActive(!unlocked);
    bool full = false;
    // This read can store a new start time, so even a redraw may write to PlayerPrefs.
    const float d = CurrentDuration(full);
    if (txtUnlockLevel)
        txtUnlockLevel->SetText("Reach <color=red>level " + std::to_string(unlockedLevel) +
                                "</color> to unlock");
    const bool isMax = IsMax();
    const int cost = Cost();
    if (txtUpgradeCost) {
        txtUpgradeCost->gameObject()->SetActive(!isMax);
        txtUpgradeCost->SetText(FloatText(static_cast<float>(cost)));
    }
    if (imgClaimButton) imgClaimButton->sprite = CanCollect() ? activeClaimButton : inactiveClaimButton;
    if (imgUpgradeButton)
        imgUpgradeButton->sprite = UpgradeCurrency() >= static_cast<float>(cost) && !isMax
                                       ? activeUpgradeButton
                                       : inactiveUpgradeButton;
    if (txtRemainedTimer)
        txtRemainedTimer->SetText(full ? "fully complete" : FormatRemained(fullDuration - d));
    const float share = fullDuration > 0 ? d / fullDuration : 0;
    if (txtMaxValue) txtMaxValue->SetText(FormatResourceValue(static_cast<float>(MaxProduce())));
    if (txtCurrentValue)
        txtCurrentValue->SetText(FormatResourceValue(share * static_cast<float>(MaxProduce())));
    if (progressBar) progressBar->SetFillAmount(share);
}

void VaultResourceManager::OnEnable() {
    UpdateUI();
    // Stopping an earlier refresher first keeps a single one running.
    StopCoroutine(_contentRefresherCoroutine);
    _contentRefresherCoroutine = {};
    if (IsUnlocked() && gameObject()->activeInHierarchy())
        _contentRefresherCoroutine = StartCoroutine(ContentRefresher());
}

void VaultResourceManager::OnDisable() {
    StopCoroutine(_contentRefresherCoroutine);
    _contentRefresherCoroutine = {};
}

engine::Routine VaultResourceManager::ContentRefresher() {
    for (;;) {
        UpdateUI();
        co_await engine::WaitForSeconds(0.5f);
    }
}
