/*
 * Listens to the registry's removals and adds one kill for each removed damageable whose type is
 * "Enemy".
 */
#include "game/economy/KillExperience.h"

#include "game/economy/ExperienceLeveling.h"
#include "game/player/DamageableManager.h"
#include "game/player/IDamageable.h"

void KillExperience::Start() {
    if (!registry) return;
    registry->RemoveDamageableEvent.Add(this, &KillExperience::OnRemoved);
    // Remembers which registry was subscribed to, so OnDestroy unsubscribes from that one even if
    // the public field has changed since.
    _subscribed = registry;
}

void KillExperience::OnDestroy() {
    if (DamageableManager* manager = _subscribed.get())
        manager->RemoveDamageableEvent.Remove(this, &KillExperience::OnRemoved);
}

void KillExperience::OnRemoved(IDamageable* damageable) {
    if (leveling && damageable && damageable->Type() == "Enemy") leveling->AddKill();
}
