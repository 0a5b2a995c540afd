/*
 * Keeps the level ring and the prestige offer in step with the fighter's experience. Start
 * converts pending experience, subscribes to level and experience changes and draws everything
 * once; after that, experience moves only the ring's fill, while a level change redraws the offer
 * and price too. Without a feed or its leveling, nothing is shown or subscribed.
 */
#include "game/menus/FighterLevelPanel.h"

#include "engine/core/GameObject.h"
#include "game/economy/AResource.h"
#include "game/economy/ExperienceLeveling.h"
#include "game/economy/LevelingSystem.h"
#include "game/economy/UpgradePackLoader.h"
#include "game/menus/LevelProgress_Circle.h"

void FighterLevelPanel::Start() {
    if (!feed || !feed->leveling) return;
    feed->ConvertExperience(); // experience earned while the level data changed turns into levels
    // Heard until the panel is destroyed: the events drop a destroyed owner by themselves.
    feed->leveling->LevelNumberChangedEvent.Add(this, &FighterLevelPanel::OnLevelChanged);
    if (feed->experience)
        feed->experience->ValueChangedEvent.Add(this, &FighterLevelPanel::OnExperienceChanged);
    Refresh();
}

void FighterLevelPanel::OnExperienceChanged(float) {
    if (LevelProgress_Circle* circle = ring.get(); circle && feed) circle->Fill_Change(feed->LevelProgress());
}

void FighterLevelPanel::OnLevelChanged(int) {
    Refresh();
}

void FighterLevelPanel::Refresh() {
    const Vantor::LevelingSystem::LevelingSystem* leveling = feed ? feed->leveling : nullptr;
    if (!leveling) return;
    if (LevelProgress_Circle* circle = ring.get()) {
        circle->RefreshAll(leveling->LevelNumber());
        circle->Fill_Change(feed->LevelProgress());
    }
    const bool atCap = leveling->CanPrestige();
    if (engine::GameObject* offer = prestigeOffer.get()) offer->SetActive(atCap);
    if (auto* loader = price.get()) {
        // Unloaded in both cases, so a price shown at the cap does not stay once the levels
        // restart.
        loader->UnloadUI();
        // The number of prestiges made picks the row: after two prestiges, row 2 is requested.
        if (atCap && prices) loader->LoadUI(prices, leveling->PrestigeNumber());
    }
}

bool FighterLevelPanel::OnPrestigeClick() {
    Vantor::LevelingSystem::LevelingSystem* leveling = feed ? feed->leveling : nullptr;
    auto* loader = price.get();
    // Every condition is checked before anything is spent, so a refused click changes nothing.
    if (!leveling || !leveling->CanPrestige() || !loader || !loader->CanUpgrade()) return false;
    // Paid before Prestige, while the loader still holds the price for the current prestige
    // number; Refresh loads the next one.
    loader->Upgrade();
    leveling->Prestige();
    // Converts experience again after the restart, so that Refresh shows the resulting level.
    feed->ConvertExperience();
    Refresh();
    return true;
}
