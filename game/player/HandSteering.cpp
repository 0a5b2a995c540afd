/*
 * Checks each frame whether the fighter should be steered by hand and calls Begin or End only when
 * that changes. Begin adds the hand-movement components and switches the automatic movement off;
 * End removes them and switches it on again. The reference to the added component doubles as the
 * mode flag, so Begin must set it and End must clear it. The menu toggle only writes the stored
 * setting, which Update reads.
 */
#include "game/player/HandSteering.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/player/DamageableManager.h"
#include "game/player/PlayerAutoMovement.h"
#include "game/player/PlayerColliderScaler.h"
#include "game/player/PlayerHandMovement.h"

bool HandSteering::IsOn() {
    return engine::PlayerPrefs::GetInt(prefKey, 0) == 1;
}

void HandSteering::SetOn(bool on) {
    engine::PlayerPrefs::SetInt(prefKey, on ? 1 : 0);
}

bool HandSteering::FloorInPlay() const {
    const DamageableManager* registry = DamageableManager::Instance();
    const DamageableList* enemies = nullptr;
    // The list itself is not used; the result is true only while at least one enemy entry is live.
    return registry && registry->HaveDamageable("Enemy", enemies);
}

void HandSteering::Update() {
    const bool alive = autoMovement && !autoMovement->IsFighterDead();
    // Losing a single condition, such as the last live enemy or the switch in mid-fight, ends the
    // steering.
    const bool steer = alive && IsOn() && FloorInPlay() && inputProvider;
    if (steer && !_hand)
        Begin();
    else if (!steer && _hand)
        End();
}

void HandSteering::Begin() {
    engine::BuildScope scope;
    PlayerHandMovement* hand = gameObject()->AddComponent<PlayerHandMovement>();
    hand->anim = anim;
    hand->body = body;
    hand->graphics = graphics;
    hand->lookPoint = lookPoint;
    hand->inputProvider = inputProvider;
    hand->moveSpeed = moveSpeed;
    hand->lookPointSpeed = lookPointSpeed;
    _hand = hand;
    if (runCollider) {
        PlayerColliderScaler* scaler = gameObject()->AddComponent<PlayerColliderScaler>();
        scaler->playerHandMovement = hand;
        scaler->boxCollider = runCollider;
        _scaler = scaler;
    }
    if (autoMovement) {
        autoMovement->MovingState(false);
        autoMovement->SetEnabled(false);
    }
    using C = engine::RigidbodyConstraints;
    // Replaces the whole set of constraints, so position y stays free as well as x.
    if (body) body->constraints = C::FreezePositionZ | C::FreezeRotation; // the drag runs it along x
}

void HandSteering::End() {
    if (PlayerHandMovement* hand = _hand.get()) {
        hand->OnTouch(false); // stands still, faces the camera, the collider shrinks back
        engine::Destroy(hand);
    }
    if (PlayerColliderScaler* scaler = _scaler.get()) engine::Destroy(scaler);
    // Cleared here so that IsSteering turns false without depending on when the destroyed
    // component goes.
    _hand.Reset();
    _scaler.Reset();
    if (runCollider) {
        // These are fixed values, not ones saved by Begin, so the unstretched box must be a unit
        // cube centred on its origin.
        runCollider->size = engine::Vector3(1, 1, 1);
        runCollider->center = engine::Vector3(0, 0, 0);
    }
    if (autoMovement) {
        autoMovement->UnFreezeRigidbody();
        autoMovement->SetEnabled(true);
    }
}

void HandSteeringToggle::Awake() {
    Show();
}

void HandSteeringToggle::OnClick() {
    HandSteering::SetOn(!HandSteering::IsOn());
    Show();
}

void HandSteeringToggle::Show() {
    if (icon) icon->sprite = HandSteering::IsOn() ? onSprite : offSprite;
}
