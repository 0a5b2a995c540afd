#pragma once

#include "engine/core/ScriptableObject.h"

class AResourceAReward;
namespace engine {
class Sprite;
}

namespace Vantor::ChallengeSystem {

/// What a challenge step pays. The base pays nothing.
class ChallengeReward : public engine::ScriptableObject {
public:
    /// Configured icon.
    const engine::Sprite* icon = nullptr;

    /// Icon of the reward.
    virtual const engine::Sprite* Icon() const { return icon; }
    /// Pays `value` units.
    virtual void Claim(int value);

    void Deserialize(engine::AssetReader& reader) override;
};

/// A challenge reward paid into a resource through a resource reward; shows the resource's icon.
class ResourceChallengeReward : public ChallengeReward {
public:
    /// The reward that pays.
    AResourceAReward* reward = nullptr;

    const engine::Sprite* Icon() const override;
    void Claim(int value) override;

    void Deserialize(engine::AssetReader& reader) override;
};

} // namespace Vantor::ChallengeSystem
