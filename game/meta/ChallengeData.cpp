/*
 * Keeps a challenge's level and amount in PlayerPrefs and pays out its ladder of steps. AddAmount
 * feeds the counter, CanClaim compares it with the current step's target, and Claim pays the
 * step's rewards, subtracts the target and raises the level. Step resolves the stored level to a
 * list entry, and the target, description and progress are read through it. The steps' active and
 * claimed flags live only in memory and follow the level when UpdateActiveStep runs.
 */
#include "game/meta/ChallengeData.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Sprite.h"
#include "game/economy/AReward.h"
#include "game/meta/ChallengeReward.h"

#include <algorithm>
#include <cstdint>

using engine::PlayerPrefs;

namespace Vantor::ChallengeSystem {

const engine::Sprite* ChallengeRewardData::Icon() const {
    return challengeReward ? challengeReward->Icon() : nullptr;
}

void ChallengeRewardData::Claim() {
    if (challengeReward) challengeReward->Claim(amount);
}

void ChallengeRewardData::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("challengeReward", challengeReward);
    reader.RequiredField("amount", amount);
}

void ChallengeRewardPack::SetIsActive(bool v) {
    _isActive = v;
    activeChangeEvent.Raise(v);
}

void ChallengeRewardPack::SetIsClaimed(bool v) {
    _isClaimed = v;
    claimedChangeEvent.Raise(v);
}

void ChallengeRewardPack::Claim() {
    for (ChallengeRewardData& reward : rewards)
        reward.Claim();
}

void ChallengeRewardPack::Deserialize(engine::AssetReader& reader) {
    reader.Field("challengeInfo", challengeInfo);
    reader.RequiredField("maxAmount", maxAmount);
    reader.Field("rewards", rewards);
}

int ChallengeData::Level() const {
    return PlayerPrefs::GetInt(prefKey + "Level", 0);
}

void ChallengeData::SetLevel(int v) {
    PlayerPrefs::SetInt(prefKey + "Level", v);
}

int ChallengeData::CurrentAmount() const {
    return PlayerPrefs::GetInt(prefKey + "Amount", 0);
}

void ChallengeData::SetCurrentAmount(int v) {
    PlayerPrefs::SetInt(prefKey + "Amount", v);
    ChallengeAmountEvent.Raise(v);
}

void ChallengeData::AddAmount(int amount) {
    // For zero, nothing is stored and no event is raised.
    if (amount == 0) return;
    // Saturate rather than wrap: a counter fed for years must not turn negative.
    const long long sum = static_cast<long long>(CurrentAmount()) + amount;
    SetCurrentAmount(static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX)));
}

const ChallengeRewardPack* ChallengeData::Step() const {
    if (steps.empty()) {
        engine::Debug::LogError("List is empty");
        return nullptr;
    }
    // The empty check above keeps the clamp's upper bound from being -1. Once a ladder of three
    // steps is claimed, level 3 still gives the last step, index 2.
    return &steps[static_cast<size_t>(std::clamp(Level(), 0, static_cast<int>(steps.size()) - 1))];
}

ChallengeRewardPack* ChallengeData::Reward() {
    return const_cast<ChallengeRewardPack*>(Step());
}

std::string ChallengeData::Info() const {
    const ChallengeRewardPack* step = Step();
    return step ? step->challengeInfo : std::string();
}

int ChallengeData::MaxAmount() const {
    const ChallengeRewardPack* step = Step();
    return step ? step->maxAmount : 0;
}

float ChallengeData::Progress() const {
    const int max = MaxAmount();
    // A zero target counts as full, which avoids dividing by zero; 15 of 10 gives 1.5.
    return max == 0 ? 1.0f : static_cast<float>(CurrentAmount()) / static_cast<float>(max);
}

bool ChallengeData::CanClaim() const {
    return CurrentAmount() >= MaxAmount();
}

bool ChallengeData::IsMaxed() const {
    return Level() >= static_cast<int>(steps.size());
}

bool ChallengeData::IsCompleted() const {
    return IsMaxed();
}

void ChallengeData::Claim() {
    // Step() returns the last step even after completion, so the caller's IsMaxed check is what
    // prevents a second payout.
    ChallengeRewardPack* step = Reward();
    if (!step) return;
    const int target = step->maxAmount;
    {
        // The payout, the carried-over amount and the next step reach the file in one commit.
        engine::PlayerPrefs::Scope scope;
        step->Claim();
        // With 12 collected and a target of 10, 2 carry over to the next step.
        SetCurrentAmount(CurrentAmount() - target);
        SetLevel(Level() + 1);
    }
    // Comes after the level is raised and before the event, so listeners see the new flags.
    UpdateActiveStep();
    ChallengeCompleteEvent.Raise(this);
}

void ChallengeData::ResetChallenge() {
    SetCurrentAmount(0);
    SetLevel(0);
}

void ChallengeData::UpdateActiveStep() {
    const int level = Level();
    for (size_t i = 0; i < steps.size(); ++i) {
        // With three steps at level 1, step 0 is claimed, 1 is active and 2 is neither; at level 3
        // the three are claimed and none is active.
        steps[i].SetIsActive(static_cast<int>(i) == level);
        steps[i].SetIsClaimed(static_cast<int>(i) < level);
    }
}

void ChallengeData::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("prefKey", prefKey);
    reader.RequiredField("steps", steps);
    // Skipped after a failed read, so a missing field isn't reported a second time as an empty
    // list.
    if (!reader.Failed() && steps.empty()) reader.ReportError("steps", "must hold at least one step");
}

void ChallengeReward::Claim(int) {}

void ChallengeReward::Deserialize(engine::AssetReader& reader) {
    reader.FieldNamed("icon", icon);
}

const engine::Sprite* ResourceChallengeReward::Icon() const {
    // Falls back to the icon field that the base class loads.
    return reward ? reward->RewardIcon() : icon;
}

void ResourceChallengeReward::Claim(int value) {
    if (reward) reward->ClaimReward(static_cast<float>(value));
}

void ResourceChallengeReward::Deserialize(engine::AssetReader& reader) {
    ChallengeReward::Deserialize(reader);
    reader.RequiredField("reward", reward);
}

REGISTER_ASSET(ChallengeData)
REGISTER_ASSET(ChallengeReward)
REGISTER_ASSET(ResourceChallengeReward)

} // namespace Vantor::ChallengeSystem
