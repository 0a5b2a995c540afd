#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Vantor::ChallengeSystem {

class ChallengeData;
class ChallengeDataUI;

/// One group of cards: where they go, their template and the challenges they show.
struct ChallengePack {
    /// Parent of the cards.
    engine::Ref<engine::Transform> challengeParent;
    /// Template of one card.
    const engine::Prefab<ChallengeDataUI>* challengeUIPack = nullptr;
    /// The challenges, in order.
    std::vector<ChallengeData*> challengeDatas;
};

/// Creates one card per challenge on its first frame.
class ChallengeDataUIManager : public engine::Component {
public:
    /// The groups of cards.
    std::vector<ChallengePack> challengeDatas;

    /// Creates the cards of every group, in order.
    virtual void LoadChallenges();
    /// The cards created.
    const std::vector<engine::Ref<ChallengeDataUI>>& Cards() const { return cards_; }

    void Start() override;

private:
    std::vector<engine::Ref<ChallengeDataUI>> cards_;
};

} // namespace Vantor::ChallengeSystem
