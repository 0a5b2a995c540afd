/*
 * Destroys enemies that enter the linked triggers, passing the player to DestroyDamageable. Start
 * subscribes to the triggers; with a floor in watchWhileActive it also follows that floor's events
 * and begins with the trigger colliders off, otherwise they keep their state. LateUpdate carries
 * out a pending switch-off.
 */
#include "game/level/BuildingEnemyKiller.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/SimpleTrigger.h"
#include "game/enemies/Enemy.h"
#include "game/level/BuildingFloor.h"
#include "game/player/Player.h"

void BuildingEnemyKiller::Start() {
    for (const auto& trigger : simpleTriggers)
        if (SimpleTrigger* t = trigger.get()) {
            t->EnterTriggerEvent.Add(this, &BuildingEnemyKiller::OnEnter);
            // Remembered so SetWatching and OnDestroy act on exactly the triggers subscribed here,
            // even if simpleTriggers changes.
            subscribed_.emplace_back(t);
        }
    if (BuildingFloor* floor = watchWhileActive.get()) {
        floor->BuildingActivateEvent.Add(this, &BuildingEnemyKiller::OnFloorActivated);
        floor->FloorCompletedEvent.Add(this, &BuildingEnemyKiller::OnFloorCompleted);
        subscribedFloor_ = floor;
        SetWatching(false);
    }
}

void BuildingEnemyKiller::LateUpdate() {
    if (!switchOffPending_) return;
    switchOffPending_ = false;
    SetWatching(false);
}

void BuildingEnemyKiller::SetWatching(bool on) {
    // Switching on cancels a pending switch-off, which LateUpdate would otherwise apply over it.
    if (on) switchOffPending_ = false;
    watching_ = on;
    // Only trigger colliders are toggled, so solid colliders on the same object keep working.
    for (const auto& trigger : subscribed_)
        if (SimpleTrigger* t = trigger.get())
            for (engine::Collider* c : t->gameObject()->GetComponents<engine::Collider>())
                if (c->isTrigger) c->SetEnabled(on);
}

void BuildingEnemyKiller::OnDestroy() {
    for (const auto& trigger : subscribed_)
        if (SimpleTrigger* t = trigger.get())
            t->EnterTriggerEvent.Remove(this, &BuildingEnemyKiller::OnEnter);
    subscribed_.clear();
    if (BuildingFloor* floor = subscribedFloor_.get()) {
        floor->BuildingActivateEvent.Remove(this, &BuildingEnemyKiller::OnFloorActivated);
        floor->FloorCompletedEvent.Remove(this, &BuildingEnemyKiller::OnFloorCompleted);
    }
}

void BuildingEnemyKiller::OnEnter(engine::Collider* other) {
    // The tag must be on the collider's own object; one on a parent does not count.
    if (!other || other->gameObject()->tag != "Enemy") return;
    // The enemy's collider may sit on a part of its body: the hub is on that object or above it.
    Enemy* enemy = other->gameObject()->GetComponentInParent<Enemy>();
    if (enemy) enemy->DestroyDamageable(Player::Instance());
}
