/*
 * Deactivates all the variants that are set before activating one picked at random, so at most one
 * is left showing; with none set, nothing happens.
 */
#include "game/level/BuildingDecoration.h"

#include "engine/core/GameObject.h"
#include "game/extensions/EnumerableExtension.h"

void BuildingDecoration::Start() {
    std::vector<engine::GameObject*> variants;
    for (const auto& variant : buildingDecotation)
        if (engine::GameObject* go = variant.get()) {
            go->SetActive(false);
            variants.push_back(go);
        }
    if (variants.empty()) return;
    if (engine::GameObject* chosen = EnumerableExtension::PickRandom(variants)) chosen->SetActive(true);
}
