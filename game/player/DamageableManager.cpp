#include "game/player/DamageableManager.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace {
engine::Ref<DamageableManager>& Cached() {
    static engine::Ref<DamageableManager> cached;
    return cached;
}
const DamageableList& EmptyList() {
    static const DamageableList empty;
    return empty;
}
} // namespace

DamageableManager* DamageableManager::Instance() {
    auto& cached = Cached();
    if (!cached) cached = engine::FindObjectOfType<DamageableManager>(true);
    return cached.get();
}

void DamageableManager::Prune(DamageableList& list) {
    // An object torn down without leaving the registry (a scene change, a direct destroy) leaves an
    // empty reference behind; drop those so the list only names live damageables.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
}

void DamageableManager::AddDamageble(IDamageable* damageable) {
    if (!damageable) return;
    auto& list = _loadedDamageables[damageable->Type()];
    // Squeezing only when the list reaches a power of two keeps registering constant-time on average,
    // however many register; readers skip the empty entries in between.
    if ((list.size() & (list.size() - 1)) == 0) Prune(list);
    list.emplace_back(damageable);
    AddDamageableEvent.Raise(damageable);
}

void DamageableManager::RemoveDamageble(IDamageable* damageable) {
    if (!damageable) return;
    auto it = _loadedDamageables.find(damageable->Type());
    if (it == _loadedDamageables.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == damageable; });
    if (found != list.end()) list.erase(found);
    Prune(list);
    RemoveDamageableEvent.Raise(damageable);
}

bool DamageableManager::HaveDamageable(const std::string& type, const DamageableList*& list) const {
    auto it = _loadedDamageables.find(type);
    if (it == _loadedDamageables.end()) {
        list = &EmptyList();
        return false;
    }
    list = &it->second;
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const auto& r) { return static_cast<bool>(r); });
}

void DamageableManager::OnDestroy() {
    if (Cached().get() == this) Cached().Reset();
}
