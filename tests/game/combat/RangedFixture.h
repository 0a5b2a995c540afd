/*
 * Builds the scene in one call and gives the tests simple ways to feed and observe it.
 * MakeFighterWith must come first, since it fills the pointers that Enter and Leave use. A test
 * then steps the world, makes foes targets through Enter, and either waits on the move itself or
 * lets StepRecording turn animator triggers into a timed log that FiredNames reduces to its order.
 */
#pragma once

// The fighter with an attacker whose range volume the tests fill by hand, a gun, and an animator
// that knows the ranged moves' parameters; plus a bullet template and trigger recording.

#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerProjectile.h"
#include "tests/game/player/FightFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace rangedtest {

inline std::shared_ptr<const engine::AnimatorController> RangedController() {
    using engine::AnimatorParameterType;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "RangedTest";
    for (const char* f : {"FightScale", "FightIdleDirection", "TakeDamageRange"})
        c->parameters.push_back({f, AnimatorParameterType::Float, 0});
    c->parameters.push_back({"Running", AnimatorParameterType::Bool, 0});
    for (const char* t : {"Draw", "Shooting", "Disarm", "Shoot", "StopShooting", "TakeDamage", "Punch"})
        c->parameters.push_back({t, AnimatorParameterType::Trigger, 0});
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.defaultWeight = 1;
    for (const char* s : {"Idle", "ThrowGrenade"}) {
        engine::AnimatorState st;
        st.name = s;
        layer.states.push_back(st);
    }
    c->layers.push_back(layer);
    // Called last, once the parameters and the layer are all in place.
    c->Finish();
    return c;
}

// inline makes this one object shared by all sources that include the header, rather than a copy
// in each.
inline const engine::Prefab<PlayerProjectile> kBullet("TestBullet", [] {
    auto* go = engine::GameObject::Create("TestBullet");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.1f;
    auto* bullet = go->AddComponent<PlayerProjectile>();
    bullet->attackingType = "Enemy";
    bullet->speed = 10;
    bullet->lifeTime = 1;
    return bullet;
});

} // namespace rangedtest

struct RangedFixture : FightFixture {
    Fighter hero;
    PlayerAttacker* attacker = nullptr;
    SimpleTrigger* range = nullptr;
    engine::GameObject* handGun = nullptr;
    std::vector<std::pair<std::string, float>> fired; // triggers seen, with the time

    /// The fighter at the origin with one move of type M (returned, not started yet).
    template <typename M> M* MakeFighterWith() {
        AddRegistry();
        hero = MakeFighter({0, 0, 0});
        engine::BuildScope scope;
        engine::GameObject* go = hero.player->gameObject();
        hero.anim->SetController(rangedtest::RangedController());
        go->AddComponent<AAnimationEventTrigger>();
        handGun = engine::GameObject::Create("Gun", go->transform());
        handGun->transform()->SetLocalPosition({0.3f, 1.2f, 0});
        hero.player->gun = handGun;
        attacker = go->AddComponent<PlayerAttacker>();
        attacker->anim = hero.anim;
        attacker->loadUI = false;
        range = engine::GameObject::Create("Range", go->transform())->AddComponent<SimpleTrigger>();
        attacker->rangeTrigger = range;
        auto* move = engine::GameObject::Create("Move", go->transform())->AddComponent<M>();
        // As the sole entry in the list, the move follows itself in the rotation and starts again
        // whenever a target is still in range.
        attacker->attacks.emplace_back(move);
        return move;
    }

    // Raises the volume's event directly, so the foe's position plays no part in whether it counts
    // as entered. The position still matters to code that measures distance or direction.
    void Enter(const Foe& f) { range->EnterTriggerEvent.Raise(f.collider); }
    void Leave(const Foe& f) { range->ExitTriggerEvent.Raise(f.collider); }

    /// Steps frame by frame, noting (and clearing) every listed trigger the animator has set.
    void StepRecording(engine::Animator* anim, const std::vector<std::string>& triggers, float seconds) {
        // Adding a half rounds to the nearest frame count; plain truncation could lose a frame
        // when the division gives 5.9999 instead of 6.
        const int frames = static_cast<int>(seconds / world.frameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world.Step();
            // Triggers set in the same frame are noted in the order of this list, not in the order
            // they were set, and share one time.
            for (const std::string& t : triggers)
                if (anim->IsTriggerSet(t)) {
                    fired.emplace_back(t, Now());
                    // The test controller has no transitions to consume a trigger, so without the
                    // reset one firing would be noted again on each later frame.
                    anim->ResetTrigger(t);
                }
        }
    }
    std::vector<std::string> FiredNames() const {
        std::vector<std::string> out;
        for (const auto& f : fired)
            out.push_back(f.first);
        return out;
    }
    static int Bullets() { return static_cast<int>(engine::FindObjectsOfType<PlayerProjectile>().size()); }
};
