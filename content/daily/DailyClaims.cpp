/*
 * Answers what can be collected in the menu right now and which object a tap must land on. Each
 * call searches the scene anew and changes nothing, so answers follow the game's state from frame
 * to frame. The returned pointers are plain ones: a caller that waits a frame should ask again or
 * hold a Ref.
 */
#include "content/daily/DailyClaims.h"

#include "content/daily/DailyScreens.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AResource.h"
#include "game/economy/AReward.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ChallengeDataUI.h"
#include "game/meta/DailyRewardHolder.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/ResourceVaultProducer.h"

namespace content {

namespace {
// A named object below a component's object, or the named child of that one.
engine::GameObject* Child(engine::Component* c, const char* name, const char* child = nullptr) {
    // The first name is searched at any depth, the second directly below it. A missing component,
    // name or child gives null.
    engine::Transform* t = c ? c->transform()->FindDeep(name) : nullptr;
    if (t && child) t = t->Find(child);
    return t ? t->gameObject() : nullptr;
}
} // namespace

bool DailyPanelOpen() {
    auto* panel = engine::FindObjectOfType<DailyRewardPanel>(true);
    return panel && panel->content && panel->content->activeInHierarchy();
}

// Separate from DailyPanelOpen because the panel can be open while its cover still takes the taps.
bool DailyPanelBlocked() {
    auto* panel = engine::FindObjectOfType<DailyRewardPanel>(true);
    return panel && panel->touchBlock && panel->touchBlock->activeInHierarchy();
}

engine::GameObject* DailyCardToTap() {
    auto* panel = engine::FindObjectOfType<DailyRewardPanel>(true);
    if (!panel || !DailyPanelOpen() || !panel->CanCollectReward()) return nullptr;
    // The number of rewards collected is also the index of the next card: after 2, holder 2 is the
    // third card. The range check covers an index past the last card.
    const int index = panel->CollectedRewardsIndex();
    if (index < 0 || index >= static_cast<int>(panel->dailyRewardHolders.size())) return nullptr;
    DailyRewardHolder* card = panel->dailyRewardHolders[static_cast<size_t>(index)].get();
    return card && card->CardState() == DailyRewardHolder::Ready ? Child(card, "Tap") : nullptr;
}

// Also used while the vault page is still closed, to decide whether to open it. A producer without
// the expected face is left out.
std::vector<engine::GameObject*> VaultClaimButtons() {
    std::vector<engine::GameObject*> out;
    for (ResourceVaultProducer* producer : engine::FindObjectsOfType<ResourceVaultProducer>(true))
        if (producer->IsUnlocked() && producer->CanCollect() && producer->ClaimableAmount() > 0)
            if (engine::GameObject* face = Child(producer, "VaultClaim", "Face")) out.push_back(face);
    return out;
}

std::vector<engine::GameObject*> ChallengeClaimButtons() {
    std::vector<engine::GameObject*> out;
    for (auto* card : engine::FindObjectsOfType<Vantor::ChallengeSystem::ChallengeDataUI>(true)) {
        auto* challenge = card->LoadedChallenge();
        // A card gives one button however many steps it has reached, and is listed again on the
        // next call while it can still claim.
        if (challenge && !challenge->IsMaxed() && challenge->CanClaim())
            if (engine::GameObject* face = Child(card, "ChallengeClaim", "Face")) out.push_back(face);
    }
    return out;
}

} // namespace content
