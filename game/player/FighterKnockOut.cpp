/*
 * Waits for the player's death event, then moves the model and the knocked-out body to a new
 * object, where a GraphicsChanger swaps them.
 */
#include "game/player/FighterKnockOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/GraphicsChanger.h"
#include "game/player/Player.h"

void FighterKnockOut::Start() {
    if (knockedOutBody) knockedOutBody->SetActive(false);
    if (!player) return;
    player->DamageableDestroyEvent().Add(this, &FighterKnockOut::OnDeath);
    // Keeps the hub that was subscribed to, so OnDestroy unsubscribes from that one even if the
    // public field changes.
    _subscribed = player;
}

void FighterKnockOut::OnDestroy() {
    if (Player* hub = _subscribed.get())
        hub->DamageableDestroyEvent().Remove(this, &FighterKnockOut::OnDeath);
}

void FighterKnockOut::OnDeath(IDamageable*, IDamageable*) {
    // A second death event would otherwise create another object and move the bodies again.
    if (_fallen) return;
    // The fighter's object goes at its death: the two bodies move to an object of their own first.
    engine::GameObject* fallen = engine::GameObject::Create("FallenFighter");
    fallen->transform()->SetPosition(transform()->position());
    fallen->transform()->SetRotation(transform()->rotation());
    if (model) model->transform()->SetParent(fallen->transform(), true);
    if (knockedOutBody) knockedOutBody->transform()->SetParent(fallen->transform(), true);
    auto* changer = fallen->AddComponent<GraphicsChanger>();
    changer->mainGraphics = model;
    changer->boneBody = knockedOutBody;
    _fallen = fallen;
}
