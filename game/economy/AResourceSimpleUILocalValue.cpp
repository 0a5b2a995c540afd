/*
 * Shows a resource's in-memory value and replays an animation each time it is notified. Start
 * calls the same handler for the first display, so the animation also plays then.
 */
#include "game/economy/AResourceSimpleUILocalValue.h"

#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/economy/AResourceSimpleUI.h"

void AResourceSimpleUILocalValue::Start() {
    if (!resource) return;
    resource->LocalValueChangedEvent.Add(this, &AResourceSimpleUILocalValue::OnValueChanged);
    if (icon) icon->sprite = resource->resourceSprite;
    OnValueChanged(resource->LocalValue());
}

void AResourceSimpleUILocalValue::OnValueChanged(float value) {
    if (txtValue) txtValue->SetText(FormatResourceValue(value));
    if (anim) {
        // Rewinding makes a change that arrives mid-pulse start the pulse over.
        anim->Rewind();
        anim->Play("CollectedResource");
    }
}

void AResourceSimpleUILocalValue::OnClicked() {
    // The label isn't touched here: going from 100 to 150 raises the event, which calls
    // OnValueChanged.
    if (resource) resource->SetLocalValue(resource->LocalValue() + 50);
}

void AResourceSimpleUILocalValue::OnDestroy() {
    if (resource) resource->LocalValueChangedEvent.Remove(this, &AResourceSimpleUILocalValue::OnValueChanged);
}
