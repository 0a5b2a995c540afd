/*
 * Splits each rise of a resource's value into icons and lets the displayed value catch up as they
 * land. OnValueChanged adds the rise to pending_ and spawns the icons; each icon's callback enters
 * Land, which takes its share off again. What is displayed is the stored value less pending_, and
 * the text is written only in OnShowValueChanged.
 */
#include "game/economy/FlyingResourceCounter.h"

#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceSimpleUI.h"
#include "game/economy/FlyingResourceManager.h"

#include <algorithm>
#include <cmath>

std::optional<engine::Vector3> FlyingResourceCounter::origin_;

// Saves the current origin before replacing it, so nested scopes hand back the outer one. The
// origin is static and therefore applies to every counter while the scope lives.
FlyingResourceCounter::Origin::Origin(engine::Vector3 position) : previous_(origin_) {
    origin_ = position;
}

FlyingResourceCounter::Origin::~Origin() {
    origin_ = previous_;
}

void FlyingResourceCounter::Start() {
    if (!resource) return;
    if (icon) icon->sprite = resource->resourceSprite;
    lastValue_ = resource->Value();
    resource->ValueChangedEvent.Add(this, &FlyingResourceCounter::OnValueChanged);
    resource->ShowValueChangedEvent.Add(this, &FlyingResourceCounter::OnShowValueChanged);
    listening_ = true;
    // Icons still in the air when the game closed have landed by now.
    resource->SetShowValue(lastValue_);
}

void FlyingResourceCounter::OnDestroy() {
    if (!listening_ || !resource) return;
    resource->ValueChangedEvent.Remove(this, &FlyingResourceCounter::OnValueChanged);
    resource->ShowValueChangedEvent.Remove(this, &FlyingResourceCounter::OnShowValueChanged);
    listening_ = false;
}

void FlyingResourceCounter::OnShowValueChanged(float value) {
    if (txtValue) txtValue->SetText(FormatResourceValue(value));
}

void FlyingResourceCounter::OnValueChanged(float value) {
    const float rise = value - lastValue_;
    lastValue_ = value;
    FlyingResourceManager* manager = FlyingResourceManager::Instance();
    if (rise <= 0 || !manager || !manager->Find(type)) {
        // A fall during a flight keeps the airborne amount hidden: with 90 stored and 20 pending,
        // 70 is shown.
        resource->SetShowValue(value - pending_);
        return;
    }
    // One icon per started unit up to the limit: with a limit of 8, a rise of 20 gives 8 icons
    // worth 2.5 each, and a rise of 0.5 gives one.
    const int icons = std::clamp(static_cast<int>(std::ceil(rise)), 1, std::max(1, iconsPerPayout));
    const float part = rise / static_cast<float>(icons);
    // Counted before the first spawn, because a collect point that cannot make an icon runs the
    // callback at once, inside the loop below.
    pending_ += rise;
    iconsInFlight_ += icons;
    // An icon may land after this counter is gone, so the callbacks go through a reference they
    // can test.
    engine::Ref<FlyingResourceCounter> self(this);
    for (int i = 0; i < icons; ++i) {
        auto landed = [self, part] {
            if (self) self->Land(part);
        };
        if (origin_)
            manager->Spawn(type, *origin_, landed);
        else
            manager->Spawn(type, landed);
    }
}

void FlyingResourceCounter::Land(float part) {
    iconsInFlight_ = std::max(0, iconsInFlight_ - 1);
    // The last icon clears the whole remainder, so rounding in the shares leaves nothing pending.
    pending_ = iconsInFlight_ == 0 ? 0.0f : std::max(0.0f, pending_ - part);
    resource->SetShowValue(resource->Value() - pending_);
    if (anim) {
        anim->Rewind("CollectedResource");
        anim->Play("CollectedResource");
    }
}
