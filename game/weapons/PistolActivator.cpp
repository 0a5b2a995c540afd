/*
 * Finds the object tagged "PistolManager" in the running scene and activates its weapon, doing
 * nothing when the runtime, object or component is absent.
 */
#include "game/weapons/CollectAndActivateItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/weapons/HeadWepaonManager.h"

void PistolActivator::Activate() {
    engine::Runtime* rt = engine::Runtime::Current();
    engine::GameObject* go = rt ? rt->FindWithTag("PistolManager") : nullptr;
    if (auto* manager = go ? go->GetComponent<HeadWepaonManager>() : nullptr) manager->ActivateWeapon();
}
