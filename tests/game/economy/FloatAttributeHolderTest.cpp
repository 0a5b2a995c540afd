/*
 * Checks how a holder combines its attributes: base values are summed, multipliers are multiplied,
 * and the active flag plays no part in either. The first test wires attributes up by hand, the
 * second loads them from JSON, where the holder lists its attributes by name.
 */
#include "game/economy/FloatAttributeHolder.h"
#include "engine/core/AssetDatabase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vantor::AttributeSystem;

TEST(FloatAttributeHolderTest, BaseValuesAddUpAndMultipliersMultiplyWhetherActiveOrNot) {
    struct Case {
        std::vector<float> bases, multipliers;
        float base, multiplier;
    };
    // In the first row 2 + 3 + 5 = 10 and 1.5 × 2 × 1 = 3. An empty holder gives 0 and 1, the
    // values that change nothing in a sum and in a product.
    const Case cases[] = {
        {{2, 3, 5}, {1.5f, 2, 1}, 10, 3},
        {{}, {}, 0, 1},
        {{4, 1}, {3, 0}, 5, 0}, // a multiplier of 0 anywhere gives 0
    };
    for (const Case& c : cases) {
        // Sized once up front, because the holder stores pointers to the elements and a growing
        // vector would move them.
        std::vector<FloatAttribute> attributes(c.bases.size());
        FloatAttributeHolder holder;
        for (size_t i = 0; i < attributes.size(); ++i) {
            attributes[i].SetBaseValue(c.bases[i]);
            attributes[i].SetMultiplayer(c.multipliers[i]);
            attributes[i].SetIsActive(i % 2 == 0); // inactive ones count too
            holder.attributes.push_back(&attributes[i]);
        }
        EXPECT_FLOAT_EQ(holder.GetBaseValue(), c.base);
        EXPECT_FLOAT_EQ(holder.GetMultiplayerValue(), c.multiplier);
    }
}

TEST(FloatAttributeHolderTest, DataNamesItsAttributes) {
    // There is no fixture here, so the shared database is emptied by hand before and after.
    engine::AssetDatabase::Clear();
    auto result = engine::AssetDatabase::LoadFromStrings({
        {"Base.json", R"({"type": "FloatAttribute", "name": "Base", "baseValue": 100, "multiplayer": 1.5})"},
        {"Bonus.json", R"({"type": "FloatAttribute", "name": "Bonus", "baseValue": 20, "isActive": false})"},
        {"Health.json",
         R"({"type": "IntAttributeHolder", "name": "Health", "attributes": ["Base", "Bonus"]})"},
    });
    ASSERT_TRUE(result.ok()) << result.error();
    auto* holder = engine::AssetDatabase::Find<IntAttributeHolder>("Health");
    ASSERT_NE(holder, nullptr);
    // 100 + 20: the inactive Bonus counts with its full base value.
    EXPECT_FLOAT_EQ(holder->GetBaseValue(), 120);
    EXPECT_FLOAT_EQ(holder->GetMultiplayerValue(), 1.5f) << "a multiplier left out is 1";
    EXPECT_FALSE(holder->attributes[1]->IsActive());
    engine::AssetDatabase::Clear();
}
