/*
 * Builds a second humanoid in the fighter's look beside its "Model" child, lays it on the floor
 * inactive, and hands both to a FighterKnockOut on the fighter.
 */
#include "content/fight/KnockOutBody.h"

#include "content/rigs/HumanoidRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/player/FighterKnockOut.h"
#include "game/player/Player.h"

namespace content {

void AddKnockOutBody(Player* fighter) {
    engine::Transform* model = fighter->transform()->Find("Model");
    HumanoidRig lying = BuildHumanoidRig(fighter->transform(), FighterLook(), "KnockedOut");
    // On its side along the floor, still facing the camera.
    lying.root->SetLocalRotation(engine::Mathf::Euler(0, 180, 90));
    lying.root->SetLocalPosition(engine::Vector3(0, 0.18f, 0));
    lying.root->gameObject()->SetActive(false);
    auto* knockOut = fighter->gameObject()->AddComponent<FighterKnockOut>();
    knockOut->player = fighter;
    // Stays null when the fighter has no "Model" child yet, so the model has to be built before
    // this call.
    knockOut->model = model ? model->gameObject() : nullptr;
    knockOut->knockedOutBody = lying.root->gameObject();
}

} // namespace content
