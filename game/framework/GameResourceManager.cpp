/*
 * Gathers the scene's value assets into one list, loads their stored values in order and serves
 * lookups by type. Awake must run before any lookup, since it sets Instance and fills the list
 * that FindEventByType searches.
 */
#include "game/framework/GameResourceManager.h"

#include "engine/core/Debug.h"
#include "game/framework/Cash.h"
#include "game/framework/LevelNumber.h"

#include <algorithm>
#include <set>
#include <string>

GameResource<>* FindGameResourceByType(const std::type_info& type) {
    return GameResourceManager::FindEventByType(type);
}

void ReportMissingResource(const std::type_info& type) {
    engine::Debug::LogErrorOnce(std::string("GameResourceManager.missing.") + type.name(),
                                std::string("No value manager in this scene holds a resource of type ") +
                                    type.name());
}

GameResource<>* GameResourceManager::FindEventByType(const std::type_info& type) {
    if (!Instance) return nullptr;
    // typeid compares exact types, so asking for a base class finds nothing.
    for (GameResource<>* r : Instance->dataSources)
        if (typeid(*r) == type) return r;
    return nullptr;
}

std::vector<engine::ScriptableObject*> GameResourceManager::PublicFields() const {
    return {cash, levelNumber};
}

void GameResourceManager::Awake() {
    Instance = this;
    // The cast gives null for an unassigned field, so the list never holds null.
    for (engine::ScriptableObject* field : PublicFields())
        if (auto* r = dynamic_cast<GameResource<>*>(field)) dataSources.push_back(r);
    // Stable, so resources with equal keys keep their declaration order.
    std::stable_sort(dataSources.begin(), dataSources.end(),
                     [](GameResource<>* a, GameResource<>* b) { return a->InitOrder() < b->InitOrder(); });
    for (GameResource<>* r : dataSources)
        r->OnAwake();
}

void GameResourceManager::OnDestroy() {
    // Listeners belong to the scene that is ending, while the assets may be used again.
    for (GameResource<>* r : dataSources)
        r->ClearEvents();
    if (Instance == this) Instance = nullptr;
}
