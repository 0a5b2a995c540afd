/*
 * Loads daily reward assets and pays the resource kind. A calendar holds days and each day a list
 * of rewards; callers use the virtual icon, text and Collcet, so a resource reward can take its
 * icon from the resource and its text from the amount.
 */
#include "game/meta/DailyReward.h"

#include "engine/core/AssetDatabase.h"
#include "engine/ui/Sprite.h"
#include "game/economy/AResource.h"
#include "game/economy/ARewardUI.h"

void DailyReward::Deserialize(engine::AssetReader& reader) {
    reader.FieldNamed("rewardIcon", rewardIcon);
    reader.Field("rewardValue", rewardValue);
}

const engine::Sprite* AResourceDailyReward::RewardIcon() const {
    return resource ? resource->resourceSprite : nullptr;
}

std::string AResourceDailyReward::RewardValue() const {
    return ARewardUI::FormatAmount(value);
}

void AResourceDailyReward::Collcet() {
    // Adds to the current value rather than replacing it; without a resource nothing is paid.
    if (resource) resource->SetValue(resource->Value() + value);
}

void AResourceDailyReward::Deserialize(engine::AssetReader& reader) {
    DailyReward::Deserialize(reader);
    reader.RequiredField("resource", resource);
    reader.RequiredField("value", value);
}

void DayRewards::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("dailyRewards", dailyRewards);
}

void DailyRewardCalendar::Deserialize(engine::AssetReader& reader) {
    reader.RequiredField("days", days);
    // Checked only if reading has not failed already, so a failed read does not also report an
    // empty list.
    if (!reader.Failed() && days.empty()) reader.ReportError("days", "must hold at least one day");
}

REGISTER_ASSET(DailyReward)
REGISTER_ASSET(AResourceDailyReward)
REGISTER_ASSET(DailyRewardCalendar)
