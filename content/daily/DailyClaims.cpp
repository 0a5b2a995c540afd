#include "content/daily/DailyClaims.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AReward.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/DailyRewardHolder.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/ResourceVaultProducer.h"

namespace content {

std::vector<std::string> ClaimDailyExtras() {
    std::vector<std::string> lines;
    if (auto* panel = engine::FindObjectOfType<DailyRewardPanel>(true);
        panel && panel->content && panel->content->activeSelf()) {
        const int index = panel->CollectedRewardsIndex();
        if (index >= 0 && index < static_cast<int>(panel->dailyRewardHolders.size())) {
            DailyRewardHolder* card = panel->dailyRewardHolders[static_cast<size_t>(index)].get();
            if (card && card->CardState() == DailyRewardHolder::Ready) {
                card->OnClicked();
                lines.push_back("daily reward: day " + std::to_string(index + 1) + " collected");
            }
        }
    }
    for (ResourceVaultProducer* producer : engine::FindObjectsOfType<ResourceVaultProducer>(true)) {
        if (!producer->IsUnlocked() || !producer->CanCollect()) continue;
        const int amount = producer->ClaimableAmount();
        producer->Claim();
        const AResource* paid = producer->reward ? producer->reward->resource : nullptr;
        lines.push_back("vault: " + producer->prefKey + " paid " + std::to_string(amount) + " " +
                        (paid ? paid->resourceName : std::string("nothing")));
    }
    for (auto* challenge : engine::AssetDatabase::FindAll<Vantor::ChallengeSystem::ChallengeData>()) {
        while (!challenge->IsMaxed() && challenge->CanClaim()) {
            const std::string info = challenge->Info();
            challenge->Claim();
            lines.push_back("challenge: \"" + info + "\" claimed");
        }
    }
    return lines;
}

} // namespace content
