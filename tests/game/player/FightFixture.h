#pragma once

// A small fight world for tests: the registry, a fighter and enemies built from the game's own
// components, with an animator whose parameters hold what the game writes (no transitions, so a
// trigger stays set until a test looks at it).

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"
#include "game/combat/AAnimationEventTrigger.h"
#include "game/combat/PlayerAttacker.h"
#include "game/combat/SimpleTrigger.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttacker.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/FresnelEffectManager.h"
#include "game/meta/TalentTreeStats.h"
#include "game/player/DamageableManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAutoMovement.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerStats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fighttest {

/// A controller with every parameter the fight writes, two layers and no transitions.
inline std::shared_ptr<const engine::AnimatorController> TestController() {
    using engine::AnimatorParameterType;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "FightTest";
    auto add = [&](const char* name, AnimatorParameterType type) {
        c->parameters.push_back({name, type, 0});
    };
    add("Running", AnimatorParameterType::Bool);
    add("FightIdleDirection", AnimatorParameterType::Float);
    add("FightScale", AnimatorParameterType::Float);
    add("TakeDamageRange", AnimatorParameterType::Float);
    for (const char* t : {"Punch", "KneeAttack", "FlyAttack", "TakeDamage"})
        add(t, AnimatorParameterType::Trigger);
    for (const char* layerName : {"Base", "Attack"}) {
        engine::AnimatorLayer layer;
        layer.name = layerName;
        layer.defaultWeight = layer.name == "Base" ? 1.0f : 0.0f;
        engine::AnimatorState empty;
        empty.name = "Empty";
        layer.states.push_back(empty);
        c->layers.push_back(layer);
    }
    c->Finish();
    return c;
}

} // namespace fighttest

/// A test world with the fight's data assets made in code and helpers that build fighters and enemies.
struct FightFixture : ::testing::Test {
    engine::testing::World world;
    TalentTreeStats* talents = nullptr;
    PlayerStats* stats = nullptr;
    DamageableManager* registry = nullptr;

    void SetUp() override {
        engine::AssetDatabase::Clear();
        talents = engine::AssetDatabase::Create<TalentTreeStats>("TalentTreeStats");
        talents->prefKey = "Talent";
        stats = engine::AssetDatabase::Create<PlayerStats>("PlayerStats");
        stats->talentTreeStats = talents;
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        engine::AssetDatabase::Clear();
    }

    /// Seconds of game time since the world started.
    static float Now() { return engine::Time::time(); }

    /// Adds the scene's damageable registry.
    DamageableManager* AddRegistry() {
        registry = engine::GameObject::Create("DamageableManager")->AddComponent<DamageableManager>();
        return registry;
    }

    /// An animator with the test controller on an object.
    static engine::Animator* AddAnimator(engine::GameObject* go) {
        auto* anim = go->AddComponent<engine::Animator>();
        anim->SetController(fighttest::TestController());
        return anim;
    }

    /// A bare fighter hub at a position (registers on its first frame).
    Player* MakeBarePlayer(engine::Vector3 at = {0, 0, 0}) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Fighter");
        go->tag = "Player";
        go->transform()->SetPosition(at);
        return go->AddComponent<Player>();
    }

    /// A fighter with movement (and optionally health), the way the game's template wires them.
    struct Fighter {
        Player* player = nullptr;
        PlayerAutoMovement* movement = nullptr;
        PlayerHealth* health = nullptr;
        engine::Animator* anim = nullptr;
        engine::Transform* graphics = nullptr;
        engine::Transform* lookPoint = nullptr;
        engine::Rigidbody* body = nullptr;
    };
    Fighter MakeFighter(engine::Vector3 at = {0, 0, 0}, float stopDistance = 1.0f) {
        engine::BuildScope scope;
        Fighter f;
        auto* go = engine::GameObject::Create("Fighter");
        go->tag = "Player";
        go->transform()->SetPosition(at);
        f.graphics = engine::GameObject::Create("Graphics", go->transform())->transform();
        f.lookPoint = engine::GameObject::Create("LookPoint", go->transform())->transform();
        f.anim = AddAnimator(go);
        f.player = go->AddComponent<Player>();
        f.body = go->AddComponent<engine::Rigidbody>();
        f.body->useGravity = false;
        f.movement = go->AddComponent<PlayerAutoMovement>();
        f.movement->player = f.player;
        f.movement->anim = f.anim;
        f.movement->body = f.body;
        f.movement->graphics = f.graphics;
        f.movement->lookPoint = f.lookPoint;
        f.movement->stopDistance = stopDistance;
        f.movement->knockBackCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        f.health = go->AddComponent<PlayerHealth>();
        f.health->playerStats = stats;
        f.health->player = f.player;
        f.health->anim = f.anim;
        return f;
    }

    /// An enemy: hub, health, tagged collider, optionally loaded with health and damage before it wakes.
    struct Foe {
        Enemy* enemy = nullptr;
        EnemyHealth* health = nullptr;
        engine::Animator* anim = nullptr;
        engine::BoxCollider* collider = nullptr;
    };
    Foe MakeEnemy(engine::Vector3 at, float health = 30, float damage = 5, bool load = true) {
        engine::BuildScope scope;
        Foe e;
        auto* go = engine::GameObject::Create("Enemy");
        go->tag = "Enemy";
        go->transform()->SetPosition(at);
        e.anim = AddAnimator(go);
        e.enemy = go->AddComponent<Enemy>();
        e.collider = go->AddComponent<engine::BoxCollider>();
        e.health = go->AddComponent<EnemyHealth>();
        e.health->enemy = e.enemy;
        e.health->anim = e.anim;
        e.health->baseHealth = 999;
        if (load) e.enemy->LoadData(health, damage);
        return e;
    }
};
