/*
 * Loads rewards and grants them; the base does nothing, while the resource variant adds to a
 * stored amount.
 */
#include "game/economy/AReward.h"

#include "engine/core/AssetDatabase.h"
#include "engine/ui/Sprite.h"
#include "game/economy/AResource.h"

void AReward::ClaimReward(float) {}

void AReward::Deserialize(engine::AssetReader& reader) {
    reader.FieldNamed("rewardIcon", rewardIcon);
    reader.Field("rewardName", rewardName);
}

const engine::Sprite* AResourceAReward::RewardIcon() const {
    // Without a resource there is no icon; the reward's own rewardIcon is not used as a fallback.
    return resource ? resource->resourceSprite : nullptr;
}

void AResourceAReward::ClaimReward(float value) {
    // With 20 stored, claiming 5 writes 25 and notifies the resource's listeners once.
    if (resource) resource->SetValue(resource->Value() + value);
}

void AResourceAReward::Deserialize(engine::AssetReader& reader) {
    AReward::Deserialize(reader);
    reader.RequiredField("resource", resource);
}

void ARewardHolder::Deserialize(engine::AssetReader& reader) {
    reader.Field("Rewards", Rewards);
}

REGISTER_ASSET(AReward)
REGISTER_ASSET(AResourceAReward)
REGISTER_ASSET(ARewardHolder)
