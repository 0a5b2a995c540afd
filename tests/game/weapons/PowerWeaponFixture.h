#pragma once

// The fight world of FightFixture plus the power weapons' data: skill values made in code and small
// weapon templates built from the game's own components.

#include "engine/core/Prefab.h"
#include "game/combat/SkillDataHolder.h"
#include "game/weapons/Blade.h"
#include "game/weapons/BladeMovements.h"
#include "game/weapons/BoxGloves.h"
#include "game/weapons/BoxGlovesMovement.h"
#include "game/weapons/PowerWeaponSupport.h"
#include "tests/game/player/FightFixture.h"

#include <string>
#include <vector>

namespace powertest {

/// Objects of a kind of component alive in the loaded scenes.
template <typename T> int Alive() {
    return static_cast<int>(engine::FindObjectsOfType<T>(true).size());
}

/// A blade: the game's blade and follower on an object with a trigger volume.
inline const engine::Prefab<Blade>& BladeTemplate() {
    static const engine::Prefab<Blade> prefab("TestBlade", [] {
        auto* go = engine::GameObject::Create("Blade");
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto* blade = go->AddComponent<Blade>();
        blade->playerStats = engine::AssetDatabase::Find<PlayerStats>("PlayerStats");
        blade->scaleDuration = 0.2f;
        blade->extraScale = 1.5f;
        blade->scaleCurve = engine::AnimationCurve(
            {engine::Keyframe(0, 0), engine::Keyframe(0.5f, 1), engine::Keyframe(1, 0)});
        go->AddComponent<BladeMovements>()->followSpeed = 10;
        return blade;
    });
    return prefab;
}

/// A pair of gloves with two punch volumes.
inline const engine::Prefab<BoxGloves>& GlovesTemplate() {
    static const engine::Prefab<BoxGloves> prefab("TestGloves", [] {
        auto* go = engine::GameObject::Create("Gloves");
        auto* gloves = go->AddComponent<BoxGloves>();
        gloves->playerStats = engine::AssetDatabase::Find<PlayerStats>("PlayerStats");
        for (const char* name : {"Left", "Right"})
            gloves->triggers.emplace_back(
                engine::GameObject::Create(name, go->transform())->AddComponent<SimpleTrigger>());
        go->AddComponent<BoxGlovesMovement>();
        return gloves;
    });
    return prefab;
}

} // namespace powertest

/// FightFixture with the skill assets and a tally.
struct PowerWeaponFixture : FightFixture {
    PowerWeaponTally* tally = nullptr;

    /// A skill asset with the given values (a negative value leaves its pack out).
    SkillDataHolder* MakeSkill(const std::string& name, float duration, float cooldown = -1) {
        auto* skill = engine::AssetDatabase::Create<SkillDataHolder>(name);
        skill->skillName = name;
        if (duration >= 0) skill->skillDataPacks.push_back({"Duration", duration});
        if (cooldown >= 0) skill->skillDataPacks.push_back({"Cooldown", cooldown});
        return skill;
    }
    /// Sets one value of a skill and tells its listeners.
    static void SetSkillValue(SkillDataHolder* skill, const std::string& key, float value) {
        for (auto& pack : skill->skillDataPacks)
            if (pack.referenceKey == key) pack.Value = value;
        skill->ValueChangedEvent.Raise();
    }
    /// Adds the scene's tally of weapon uses.
    PowerWeaponTally* AddTally() {
        engine::BuildScope scope;
        tally = engine::GameObject::Create("Tally")->AddComponent<PowerWeaponTally>();
        return tally;
    }
};
