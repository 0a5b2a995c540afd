/*
 * Ties an integer resource to the player preferences by supplying its key, its loading and saving,
 * and its asset field.
 */
#pragma once

#include "game/framework/SimpleGameResource.h"

/// The player's money, stored under "PlayerMoney".
class Cash : public SimpleGameResource<Cash, int> {
public:
    std::string PrefsKey() const override { return "PlayerMoney"; }
    int LoadValue() override;
    void SaveValue() override;
    void Deserialize(engine::AssetReader& reader) override;
};
