#include "content/level/KillExperienceSetup.h"

#include "content/GameDataCheck.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/economy/ExperienceLeveling.h"
#include "game/economy/KillExperience.h"
#include "game/player/DamageableManager.h"

namespace content {

void AddKillExperience() {
    auto* pay = engine::GameObject::Create("KillExperience")->AddComponent<KillExperience>();
    pay->registry = DamageableManager::Instance();
    pay->leveling = RequiredAsset<ExperienceLeveling>("ExperienceLeveling");
}

} // namespace content
