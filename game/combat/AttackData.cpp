#include "game/combat/AttackData.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/Attack.h"

const engine::Sprite* AttackData::MoveIcon() const {
    if (!Attack) return nullptr;
    const engine::Sprite* active = nullptr;
    const engine::Sprite* base = nullptr;
    TemplateIcons(*Attack, active, base);
    return active;
}

void AttackData::TemplateIcons(const engine::Prefab<::Attack>& attack, const engine::Sprite*& activeIcon,
                               const engine::Sprite*& baseIcon) {
    activeIcon = baseIcon = nullptr;
    if (!engine::Runtime::Current()) return;
    // The icons are set by the template's factory: build a copy under an inactive holder (so nothing
    // of it wakes), read them and let the copy go at the end of the frame.
    engine::GameObject* holder = nullptr;
    {
        engine::BuildScope scope;
        holder = engine::GameObject::Create("MoveIconProbe");
        holder->SetActive(false);
        if (::Attack* probe = attack.Build()) {
            probe->transform()->SetParent(holder->transform(), false);
            activeIcon = probe->ActiveIcon();
            baseIcon = probe->BaseIcon();
        }
    }
    engine::Destroy(holder);
}

void AttackData::Deserialize(engine::AssetReader& reader) {
    ScriptableObject_AutoUnload::Deserialize(reader);
    reader.Field("MoveName", MoveName);
    reader.Field("Description", Description);
    reader.FieldNamed("Attack", Attack);
}

REGISTER_ASSET(AttackData)
