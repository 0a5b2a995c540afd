/*
 * Restarts the pop clip on every value change of the followed resource, subscribed from Start
 * until OnDestroy.
 */
#include "content/menu/WalletPop.h"

#include "engine/animation/Animation.h"
#include "game/economy/AResource.h"

namespace content::menu {

void WalletPop::Start() {
    // Kept apart so that OnDestroy unsubscribes from this same resource even if the public field
    // changes.
    subscribed_ = resource;
    if (subscribed_) subscribed_->ValueChangedEvent.Add(this, &WalletPop::OnValueChanged);
}

void WalletPop::OnDestroy() {
    if (subscribed_) subscribed_->ValueChangedEvent.Remove(this, &WalletPop::OnValueChanged);
    subscribed_ = nullptr;
}

void WalletPop::OnValueChanged(float) {
    if (auto* a = anim.get()) {
        a->Rewind();
        a->Play("ValueChanged");
    }
}

} // namespace content::menu
