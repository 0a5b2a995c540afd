/*
 * Runs the fighter's moves one after another and tracks who stands in the two trigger volumes.
 * Start hands the moves this attacker, subscribes to the triggers and launches PlayAttacks, which
 * awaits one move's routine before taking the next. The trigger and death callbacks keep the two
 * target lists current, and the moves query those lists through HaveMeleeTarget and
 * HaveRangeRarget. The lists also drive the animator's "FightScale": 1 when a target enters, 0
 * once both are empty.
 */
#include "game/combat/PlayerAttacker.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/combat/Attack.h"
#include "game/combat/PlayerAttackUIManager.h"
#include "game/combat/SimpleTrigger.h"

#include <algorithm>

using engine::Mathf;
using TargetList = std::vector<engine::Ref<IDamageable>>;

namespace {
constexpr float kLayerBlendTime = 0.05f;

// Removes one match and keeps the order of the rest, which the tie rule in Nearest relies on. A
// missing item changes nothing.
template <typename T> void EraseFirst(std::vector<engine::Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == item; });
    if (it != list.end()) list.erase(it);
}
} // namespace

void PlayerAttacker::Start() {
    for (auto& attack : attacks) {
        Attack* move = attack.get();
        // An empty slot is skipped here but stays in the list; PlayAttacks copes with it.
        if (!move) continue;
        move->LoadAttackManager(this);
        if (loadUI)
            if (auto* ui = PlayerAttackUIManager::Instance()) ui->AddAttack(move);
    }
    if (auto* melee = meleeTrigger.get()) {
        melee->EnterTriggerEvent.Add(this, &PlayerAttacker::OnMeleeEnter);
        melee->ExitTriggerEvent.Add(this, &PlayerAttacker::OnMeleeExit);
    }
    if (auto* range = rangeTrigger.get()) {
        range->EnterTriggerEvent.Add(this, &PlayerAttacker::OnRangeEnter);
        range->ExitTriggerEvent.Add(this, &PlayerAttacker::OnRangeExit);
    }
    // Started last, when the moves already know their attacker and the triggers are connected.
    StartCoroutine(PlayAttacks());
}

// ---- The rotation -----------------------------------------------------------------------------

Attack* PlayerAttacker::AddAttack(const engine::Prefab<Attack>& attack) {
    Attack* move = engine::Instantiate(attack, attackParent ? attackParent.get() : transform());
    if (!move) return nullptr;
    attacks.emplace_back(move);
    move->LoadAttackManager(this);
    // loadUI is not consulted here: it covers the moves present at start.
    if (auto* ui = PlayerAttackUIManager::Instance()) ui->AddAttack(move);
    return move;
}

engine::Routine PlayerAttacker::PlayAttacks() {
    co_await engine::WaitUntil([this] { return !attacks.empty(); });
    for (;;) {
        const int count = static_cast<int>(attacks.size());
        if (_attackIndex >= count) _attackIndex = 0;
        Attack* move = attacks[static_cast<size_t>(_attackIndex)].get();
        // Advanced before the move plays, so AttackIndex already names the next one during the
        // wait. The wrap uses the count from before the wait: with three moves, one added while
        // the third plays gets its turn after the next full lap.
        ++_attackIndex;
        if (_attackIndex >= count) _attackIndex = 0;
        if (move) {
            co_await move->AttackAsync();
        } else {
            // Without this wait a list of nothing but dead moves would spin forever inside one
            // frame.
            co_await engine::NextFrame(); // a move that is gone loses its turn
        }
        // Raised when the previous move has finished, just before this one begins its own wait for
        // a target.
        if (Attack* next = attacks[static_cast<size_t>(_attackIndex)].get()) next->NextUpEvent.Raise();
    }
}

engine::Routine PlayerAttacker::LerpAnimationLayer(int layerIndex, float value) {
    if (!anim) co_return;
    const float start = anim->GetLayerWeight(layerIndex);
    float timer = 0;
    while (timer < kLayerBlendTime) {
        timer = Mathf::Clamp(timer + engine::Time::deltaTime(), 0.0f, kLayerBlendTime);
        // With 0.02 s frames a blend from 0 to 1 writes 0.4, 0.8 and then 1. The last step takes
        // value itself, free of rounding.
        const float weight =
            timer >= kLayerBlendTime ? value : Mathf::Lerp(start, value, timer / kLayerBlendTime);
        // Checked again because the animator may be destroyed during the wait between frames.
        if (anim) anim->SetLayerWeight(layerIndex, weight);
        co_await engine::WaitForEndOfFrame();
    }
}

// ---- Targets ----------------------------------------------------------------------------------

bool PlayerAttacker::Nearest(const TargetList& list, IDamageable*& target) const {
    target = nullptr;
    const engine::Vector3 here = transform()->position();
    // The starting 0 is never compared, since the first live entry is taken whatever its distance.
    float best = 0;
    for (const auto& entry : list) {
        IDamageable* d = entry.get();
        // The object behind an entry may already be gone.
        if (!d) continue;
        const float distance = Mathf::Distance(here, d->Transform()->position());
        if (!target || distance < best) {
            target = d;
            best = distance;
        }
    }
    return target != nullptr;
}

bool PlayerAttacker::HaveMeleeTarget(IDamageable*& target) const {
    return Nearest(_meleeRangeTargets, target);
}

bool PlayerAttacker::HaveRangeRarget(IDamageable*& target) const {
    return Nearest(_RangeTargets, target);
}

IDamageable* PlayerAttacker::TargetOf(engine::Collider* other) const {
    if (!other || !other->gameObject() || other->gameObject()->tag != attackTag) return nullptr;
    return other->gameObject()->GetComponent<IDamageable>();
}

void PlayerAttacker::SetFightScale(float value) {
    if (anim) anim->SetFloat("FightScale", value);
}

void PlayerAttacker::OnMeleeEnter(engine::Collider* other) {
    IDamageable* d = TargetOf(other);
    if (!d || d->IsDead()) return;
    _meleeRangeTargets.emplace_back(d);
    debugMelee.emplace_back(d->SceneObject());
    // Death inside the volume must also remove the entry, without relying on an exit callback. The
    // range list has its own handler, so a target in both volumes is dropped from each separately.
    d->DamageableDestroyEvent().Add(this, &PlayerAttacker::OnMeleeTargetDestroyed);
    SetFightScale(1);
}

void PlayerAttacker::OnRangeEnter(engine::Collider* other) {
    IDamageable* d = TargetOf(other);
    if (!d || d->IsDead()) return;
    _RangeTargets.emplace_back(d);
    debugRange.emplace_back(d->SceneObject());
    d->DamageableDestroyEvent().Add(this, &PlayerAttacker::OnRangeTargetDestroyed);
    SetFightScale(1);
}

void PlayerAttacker::OnMeleeExit(engine::Collider* other) {
    // Leaving takes the same path as dying; the handler ignores the killer, so null will do.
    if (IDamageable* d = TargetOf(other)) OnMeleeTargetDestroyed(d, nullptr);
}

void PlayerAttacker::OnRangeExit(engine::Collider* other) {
    if (IDamageable* d = TargetOf(other)) OnRangeTargetDestroyed(d, nullptr);
}

void PlayerAttacker::OnMeleeTargetDestroyed(IDamageable* damageable, IDamageable*) {
    damageable->DamageableDestroyEvent().Remove(this, &PlayerAttacker::OnMeleeTargetDestroyed);
    EraseFirst(_meleeRangeTargets, damageable);
    EraseFirst(debugMelee, damageable->SceneObject());
    // Both lists count: a target that steps out of melee but remains in range keeps the scale at
    // 1.
    if (_meleeRangeTargets.empty() && _RangeTargets.empty()) SetFightScale(0);
}

void PlayerAttacker::OnRangeTargetDestroyed(IDamageable* damageable, IDamageable*) {
    damageable->DamageableDestroyEvent().Remove(this, &PlayerAttacker::OnRangeTargetDestroyed);
    EraseFirst(_RangeTargets, damageable);
    EraseFirst(debugRange, damageable->SceneObject());
    if (_meleeRangeTargets.empty() && _RangeTargets.empty()) SetFightScale(0);
}
