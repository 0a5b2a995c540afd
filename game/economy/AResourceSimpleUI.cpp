/*
 * Binds a label and icon to a resource's stored value through its change event, from Start until
 * OnDestroy.
 */
#include "game/economy/AResourceSimpleUI.h"

#include "engine/animation/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"

#include <cmath>
#include <cstdio>

std::string FormatResourceValue(float value) {
    // Midpoints round away from zero; whole numbers only.
    double rounded = std::round(static_cast<double>(value));
    // Rounding -0.3 gives -0, which equals 0 and is replaced by plain 0.
    if (rounded == 0) rounded = 0; // no "-0"
    // The largest float has 39 digits, so sign and terminator still fit.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", rounded);
    return buf;
}

void AResourceSimpleUI::Start() {
    if (!resource) return;
    resource->ValueChangedEvent.Add(this, &AResourceSimpleUI::OnValueChanged);
    if (icon) icon->sprite = resource->resourceSprite;
    // The event reports only later changes, so the current value is pushed once here.
    OnValueChanged(resource->Value());
}

void AResourceSimpleUI::OnValueChanged(float value) {
    if (txtValue) txtValue->SetText(FormatResourceValue(value));
}

void AResourceSimpleUI::OnDestroy() {
    if (resource) resource->ValueChangedEvent.Remove(this, &AResourceSimpleUI::OnValueChanged);
}
