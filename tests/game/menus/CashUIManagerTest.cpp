/*
 * Drives a money read-out from the stored PlayerMoney value and from Cash::SetValue, reading the
 * text straight after the set. It then destroys the read-out and sets the value once more, so a
 * listener left behind by the dead object would be reached by that last call.
 */
#include "game/menus/CashUIManager.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/World.h"
#include "game/framework/Cash.h"
#include "game/framework/GameResourceManager.h"

#include <gtest/gtest.h>

TEST(CashUIManagerTest, ShowsTheStoredMoneyAndEveryChangeInTheSameFrame) {
    engine::testing::World world;
    engine::PlayerPrefs::SetInt("PlayerMoney", 120);
    Cash* cash = engine::AssetDatabase::Create<Cash>("Cash");
    engine::GameObject* values = world.Create("GameResourceManager");
    // Inactive until cash is assigned, so activation finds the field filled.
    values->SetActive(false);
    values->AddComponent<GameResourceManager>()->cash = cash;
    values->SetActive(true);
    engine::GameObject* go = world.Create("Money");
    auto* readout = go->AddComponent<CashUIManager>();
    readout->amountTxt = go->AddComponent<engine::Text>();
    world.Step();
    EXPECT_EQ(readout->amountTxt->text(), "120");
    Cash::SetValue(345);
    EXPECT_EQ(readout->amountTxt->text(), "345") << "no frame needed";
    engine::Destroy(go);
    // A frame passes so the destroy has completed before the next set.
    world.Step();
    Cash::SetValue(7); // the read-out has gone: nothing to show, nothing to crash
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerMoney", 0), 7);
    world.runtime().DestroyAll(); // the scene goes before its assets
    engine::AssetDatabase::Clear();
}
