#pragma once

// The game's data and scenes in a headless engine, played with the simulated pointer and keys the
// way a player does it: taps on named elements (checked to be the topmost thing there) and key
// presses sent as the platform's key events.

#include "content/GameContent.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/economy/GameTimeManager.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class PointerGame : public ::testing::Test {
protected:
    explicit PointerGame(unsigned seed) : world(engine::testing::WorldOptions{.seed = seed}) {}

    void SetUp() override {
        AnalyticsSdk::Install(nullptr);
        content::RegisterFightContent();
        std::string error;
        ASSERT_TRUE(content::LoadGameData(error)) << error;
        // Today's daily reward is taken already, so its panel stays closed over the menu.
        engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
        content::RegisterScenes();
        engine::Input::Install();
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
        GameTimeManager::SetTime(1);
        GameTimeManager::UnFreezeTime();
        engine::Application::quitRequested = false;
    }

    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

    /// Starts the game and waits on the menu.
    void OpenMenu() {
        ASSERT_TRUE(world.LoadScene("Loading"));
        ASSERT_TRUE(world.StepUntil([] { return Scene() == "MainMenu"; }, 60));
        world.StepSeconds(1);
    }
    /// From the menu, Play into a level (the start panel is left up).
    void OpenLevel() {
        OpenMenu();
        Tap("Play");
        ASSERT_TRUE(world.StepUntil([] { return Scene() == "Gameplay"; }, 10));
        world.StepSeconds(0.5f);
    }

    /// Whether a tap on the middle of the named element would reach it (nothing covers it).
    bool Reachable(const std::string& name) {
        engine::GameObject* target = world.runtime().FindByName(name);
        if (!target || !target->activeInHierarchy()) return false;
        const engine::Vector2 at = engine::RectTransform::Of(target)->screenRect().center();
        const engine::GameObject* hit = engine::EventSystem::Raycast(at);
        for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == target) return true;
        return false;
    }
    /// Presses and releases the pointer on the middle of the named element, after checking that
    /// nothing covers it there.
    void Tap(const std::string& name) {
        ASSERT_TRUE(Reachable(name)) << "something covers " << name << ", or it is hidden";
        const engine::Vector2 at =
            engine::RectTransform::Of(world.runtime().FindByName(name))->screenRect().center();
        engine::Input::SimulatePointerDown(at);
        world.Step();
        engine::Input::SimulatePointerUp(at);
        world.Step();
    }
    /// Presses and releases a key as the platform reports it (SDL key events), one frame each.
    void PressKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        engine::Input::HandleEvent(event);
        world.Step();
        event.type = SDL_KEYUP;
        engine::Input::HandleEvent(event);
        world.Step();
    }

    engine::testing::World world;
};

} // namespace testing_support
