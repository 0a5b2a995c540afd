/*
 * Shows one talent entry and handles its purchase. LoadData fills in the texts and subscribes to
 * the paying resource, whose changes recolour the price and swap the button image. The owner then
 * sets the state (0 locked, 1 active, 2 bought) and separately shows or hides the button. A click
 * passes only in state 1 with enough balance; it deducts the price, raises the stat and then
 * raises UpgradeEvent, leaving the change of state to the listener.
 */
#include "game/meta/TalentTreeUpgradeUI.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/AResource.h"
#include "game/meta/TalentTreeUpgrade.h"

void TalentTreeUpgradeUI::LoadData(TalentTreeUpgrade* talentTreeUpgrade, int price) {
    if (auto* i = resourceIcon.get()) i->sprite = upgradeResource ? upgradeResource->resourceSprite : nullptr;
    if (auto* p = progressValue.get()) p->SetFillAmount(0);
    // Has to be set before the OnValueChanged call below, which compares the balance with it.
    _price = price;
    _talentTreeUpgrade = talentTreeUpgrade;
    if (talentTreeUpgrade) {
        if (auto* t = txtUpgradeName.get()) t->SetText(talentTreeUpgrade->UpgradeName());
        if (auto* i = upgradeIcon.get()) i->sprite = talentTreeUpgrade->UpgradeActiveIcon();
        if (auto* t = txtCurrentValue.get()) t->SetText(talentTreeUpgrade->UpgradeValue());
    }
    if (auto* t = txtUpgradeCost.get()) t->SetText(std::to_string(price));
    // Skipped when already subscribed to this resource, so loading an entry again does not add the
    // handler twice.
    if (upgradeResource && subscribed_ != upgradeResource) {
        if (subscribed_) subscribed_->ValueChangedEvent.Remove(this, &TalentTreeUpgradeUI::OnValueChanged);
        subscribed_ = upgradeResource;
        subscribed_->ValueChangedEvent.Add(this, &TalentTreeUpgradeUI::OnValueChanged);
    }
    // Sets the price colour and button image at once, without waiting for the balance to change.
    OnValueChanged(upgradeResource ? upgradeResource->Value() : 0.0f);
    if (auto* b = upgradeButton.get()) b->SetActive(false);
}

bool TalentTreeUpgradeUI::CanUpgrade() const {
    // A balance equal to the price is enough: 150 buys an entry costing 150. Without a resource
    // nothing can be bought.
    return upgradeResource && upgradeResource->Value() >= static_cast<float>(_price);
}

// Ignores the value passed in and reads the balance again through CanUpgrade, the same test a
// click uses.
void TalentTreeUpgradeUI::OnValueChanged(float) {
    const bool can = CanUpgrade();
    if (auto* t = txtUpgradeCost.get())
        t->color = can ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1);
    if (auto* b = upgradeButtonImage.get()) b->sprite = can ? activeButton : inactiveButton;
}

void TalentTreeUpgradeUI::UpdateButtonState(int state) {
    _state = state;
    auto* bg = backgroundImage.get();
    auto* valueBg = currentValueBackground.get();
    auto* i = upgradeIcon.get();
    switch (state) {
    case 0:
        if (bg) bg->sprite = inactiveBackground;
        if (valueBg) valueBg->sprite = inactiveCurrentValueBackground;
        if (i && _talentTreeUpgrade) i->sprite = _talentTreeUpgrade->UpgradeInativeIcon();
        break;
    case 1:
        if (bg) bg->sprite = activeBackground;
        if (valueBg) valueBg->sprite = activeCurrentValueBackground;
        if (i && _talentTreeUpgrade) i->sprite = _talentTreeUpgrade->UpgradeActiveIcon();
        if (auto* a = anim.get()) a->Play("UpgradeUnlocked");
        break;
    case 2:
        if (bg) bg->sprite = completedBackground;
        if (i && _talentTreeUpgrade) i->sprite = _talentTreeUpgrade->UpgradeActiveIcon();
        if (valueBg) valueBg->sprite = completedCurrentValueBackground;
        break;
    default:
        // An unlisted state is still stored, which blocks clicks, but the pictures stay as they
        // were.
        break;
    }
}

void TalentTreeUpgradeUI::OnClicked() {
    // CanUpgrade also guarantees that upgradeResource is set for the deduction below.
    if (!CanUpgrade() || _state != 1) return;
    // The price, the stat level and the tree's count (written by the tree on UpgradeEvent) are saved
    // together or not at all.
    engine::PlayerPrefs::Scope purchase;
    if (auto* a = anim.get()) a->Play("UpgradeComplete");
    upgradeResource->SetValue(upgradeResource->Value() - static_cast<float>(_price));
    // Comes before UpgradeEvent because the tree refreshes its current-value widgets in that
    // event, and they must read the raised level.
    if (_talentTreeUpgrade) _talentTreeUpgrade->ActivateUpgrade();
    UpgradeEvent.Raise();
}

void TalentTreeUpgradeUI::Appear() {
    if (auto* a = anim.get()) a->Play("UpgradeAppear");
}

void TalentTreeUpgradeUI::ActivateUpgrade(bool isActive) {
    if (auto* b = upgradeButton.get()) b->SetActive(isActive);
}

void TalentTreeUpgradeUI::ChangeProgressBar(float value) {
    if (auto* p = progressValue.get()) p->SetFillAmount(value);
}

void TalentTreeUpgradeUI::OnDestroy() {
    // Uses the remembered resource, since upgradeResource may have changed after subscribing.
    if (subscribed_) subscribed_->ValueChangedEvent.Remove(this, &TalentTreeUpgradeUI::OnValueChanged);
    subscribed_ = nullptr;
}
