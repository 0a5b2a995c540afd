/*
 * Checks, pays and displays a cost held in one resource. Load fills in the icon, text and colour,
 * while Start subscribes Show, so that later value changes recolour the cost.
 */
#include "game/economy/ResourceCostPack.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"

#include <string>

namespace Vantor::MultiResourceUpdateSystem {

bool ResourceCostPack::CanUpgrade() const {
    return resource && resource->Value() >= static_cast<float>(Cost());
}

void ResourceCostPack::Upgrade() {
    if (CanUpgrade()) resource->SetValue(resource->Value() - static_cast<float>(Cost()));
}

// Reads Cost(), so the cost must be set before this call; a later SetCost leaves the text as it
// was.
void ResourceCostPack::Load(float) {
    if (auto* image = icon.get(); image && resource && resource->resourceSprite)
        image->sprite = resource->resourceSprite;
    if (auto* text = txtValue.get()) text->SetText(std::to_string(Cost()));
    // A missing resource counts as holding 0, so any positive cost shows as short.
    Show(resource ? resource->Value() : 0);
}

void ResourceCostPack::Start() {
    if (!resource) return;
    // Heard until the pack is destroyed: the event drops a destroyed owner by itself.
    resource->ValueChangedEvent.Add(this, &ResourceCostPack::Show);
}

void ResourceCostPack::Show(float value) {
    if (auto* text = txtValue.get())
        text->color = value >= static_cast<float>(Cost()) ? coveredColor : shortColor;
}

} // namespace Vantor::MultiResourceUpdateSystem
