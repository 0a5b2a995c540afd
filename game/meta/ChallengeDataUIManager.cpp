/*
 * Fills the menu with challenge cards: Start runs LoadChallenges, which walks the packs in order,
 * instantiates a card per challenge, hands it the challenge and keeps a reference for Cards().
 */
#include "game/meta/ChallengeDataUIManager.h"

#include "game/meta/ChallengeDataUI.h"

namespace Vantor::ChallengeSystem {

void ChallengeDataUIManager::Start() {
    LoadChallenges();
}

void ChallengeDataUIManager::LoadChallenges() {
    for (ChallengePack& pack : challengeDatas) {
        // Without a card template nothing can be created, so the whole pack is skipped.
        if (!pack.challengeUIPack) continue;
        for (ChallengeData* challenge : pack.challengeDatas) {
            ChallengeDataUI* card =
                pack.challengeParent ? engine::Instantiate(*pack.challengeUIPack, pack.challengeParent.get())
                                     : engine::Instantiate(*pack.challengeUIPack);
            if (!card) continue;
            card->LoadChallenge(challenge);
            cards_.emplace_back(card);
        }
    }
}

} // namespace Vantor::ChallengeSystem
