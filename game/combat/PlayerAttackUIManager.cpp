/*
 * Builds attack icons under a layout container and gives other code one shared manager, looked up
 * on demand and cached.
 */
#include "game/combat/PlayerAttackUIManager.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/AttackUI.h"

namespace {
engine::Ref<PlayerAttackUIManager>& Cached() {
    static engine::Ref<PlayerAttackUIManager> cached;
    return cached;
}
} // namespace

PlayerAttackUIManager* PlayerAttackUIManager::Instance() {
    auto& cached = Cached();
    // The search runs again only while the cached reference is empty or its object is gone.
    if (!cached) cached = engine::FindObjectOfType<PlayerAttackUIManager>(true);
    return cached.get();
}

AttackUI* PlayerAttackUIManager::AddAttack(Attack* attack) {
    if (!attackUI) return nullptr;
    // Without a holder the icons go under this component's own transform.
    engine::Transform* parent = attackUIHolder ? attackUIHolder.get() : transform();
    AttackUI* icon = engine::Instantiate(*attackUI, parent);
    if (!icon) return nullptr;
    icon->LoadAttack(attack);
    _loadedAttacks.emplace_back(icon);
    if (auto* rect = parent->gameObject()->GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
    return icon;
}

void PlayerAttackUIManager::OnDestroy() {
    // A manager that is not the cached one must leave the cache alone.
    if (Cached().get() == this) Cached().Reset();
}
