/*
 * Gives the framework tests a world, fresh data assets and ready-made panels. SetUp creates the
 * assets; AddManagers, called by a test or by a scene's builder, hands them to the managers. The
 * asset database and the panel events are static and outlast a test, so they are cleared both
 * before and after it.
 */
#pragma once

#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/framework/Cash.h"
#include "game/framework/GameEventsManager.h"
#include "game/framework/GameResourceManager.h"
#include "game/framework/GameStartEvent.h"
#include "game/framework/GameUIPanelsManager.h"
#include "game/framework/LevelNumber.h"

#include <gtest/gtest.h>

#include <string>

/// A panel object with an inactive content child, as panels are authored.
template <typename P> P* MakePanel(const std::string& name) {
    // P needs a `content` field, which the build scope lets us link before the panel wakes. The
    // panel's own object stays active and its content alone is hidden, because a panel on an
    // inactive object ignores Show.
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create(name);
    auto* content = engine::GameObject::Create(name + "Content", go->transform());
    content->SetActive(false);
    auto* p = go->AddComponent<P>();
    p->content = content;
    return p;
}

/// A test world with the framework's data assets made in code.
struct FrameworkFixture : ::testing::Test {
    engine::testing::World world;
    Cash* cash = nullptr;
    LevelNumber* levelNumber = nullptr;
    GameStartEvent* startEvent = nullptr;

    void SetUp() override {
        engine::AssetDatabase::Clear();
        cash = engine::AssetDatabase::Create<Cash>("Cash");
        cash->defaultValue = 50;
        levelNumber = engine::AssetDatabase::Create<LevelNumber>("LevelNumber");
        levelNumber->defaultValue = 1;
        startEvent = engine::AssetDatabase::Create<GameStartEvent>("GameStartEvent");
        GameUIPanelsManager::OnAnyPanelShow.Clear();
        GameUIPanelsManager::OnAllPanelsHide.Clear();
    }
    void TearDown() override {
        // Objects go first, while their assets still exist: a manager clears its event on the way
        // out, and an open panel that is destroyed can still raise OnAllPanelsHide. The listeners
        // are dropped after that.
        world.runtime().DestroyAll();
        GameUIPanelsManager::OnAnyPanelShow.Clear();
        GameUIPanelsManager::OnAllPanelsHide.Clear();
        engine::AssetDatabase::Clear();
    }

    /// Adds the scene-wide managers the framework needs.
    void AddManagers() {
        engine::BuildScope scope; // fields are set before the managers wake, as in a scene
        auto* rm = engine::GameObject::Create("GameResourceManager")->AddComponent<GameResourceManager>();
        rm->cash = cash;
        rm->levelNumber = levelNumber;
        auto* em = engine::GameObject::Create("GameEventsManager")->AddComponent<GameEventsManager>();
        em->gameStartEvent = startEvent;
    }
};
