#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class AResource;
class TalentTreeUpgrade;
namespace engine {
class Animation;
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

/// One entry of the talent chain: its kind, its price and its state (0 locked, 1 the next to buy,
/// 2 bought); the buy button pays the price and applies the upgrade.
class TalentTreeUpgradeUI : public engine::Behaviour {
public:
    /// Raised after a purchase of this entry.
    engine::Event<> UpgradeEvent;
    /// The resource that pays for entries.
    AResource* upgradeResource = nullptr;
    /// Name.
    engine::Ref<engine::Text> txtUpgradeName;
    /// Price.
    engine::Ref<engine::Text> txtUpgradeCost;
    /// Gain of one purchase.
    engine::Ref<engine::Text> txtCurrentValue;
    /// Icon of the paying resource.
    engine::Ref<engine::Image> resourceIcon;
    /// Fill bar, 0..1.
    engine::Ref<engine::Image> progressValue;
    /// Background behind the gain.
    engine::Ref<engine::Image> currentValueBackground;
    const engine::Sprite* activeCurrentValueBackground = nullptr;
    const engine::Sprite* inactiveCurrentValueBackground = nullptr;
    const engine::Sprite* completedCurrentValueBackground = nullptr;
    /// Entry background.
    engine::Ref<engine::Image> backgroundImage;
    const engine::Sprite* activeBackground = nullptr;
    const engine::Sprite* inactiveBackground = nullptr;
    const engine::Sprite* completedBackground = nullptr;
    /// Image of the buy button.
    engine::Ref<engine::Image> upgradeButtonImage;
    /// Buy button when affordable.
    const engine::Sprite* activeButton = nullptr;
    /// Buy button when not affordable.
    const engine::Sprite* inactiveButton = nullptr;
    /// Plays "UpgradeAppear", "UpgradeUnlocked", "UpgradeComplete".
    engine::Ref<engine::Animation> anim;
    /// The buy button, shown only on the active entry.
    engine::Ref<engine::GameObject> upgradeButton;
    /// Icon of the kind.
    engine::Ref<engine::Image> upgradeIcon;

    /// Fills the entry with a kind and a price and starts following the resource.
    void LoadData(TalentTreeUpgrade* talentTreeUpgrade, int price);
    /// Price colour and buy-button look for a balance.
    void OnValueChanged(float value);
    /// Stores the state and shows its look (1 also plays "UpgradeUnlocked").
    void UpdateButtonState(int state);
    /// The buy button: when affordable and active, pays, applies the upgrade and raises UpgradeEvent.
    void OnClicked();
    /// Plays "UpgradeAppear".
    void Appear();
    /// Shows or hides the buy button.
    void ActivateUpgrade(bool isActive);
    /// Sets the fill bar.
    void ChangeProgressBar(float value);

    /// Whether the balance covers the price.
    bool CanUpgrade() const;
    /// The price.
    int Price() const { return _price; }
    /// 0 locked, 1 active, 2 bought.
    int State() const { return _state; }
    /// The kind.
    TalentTreeUpgrade* Upgrade() const { return _talentTreeUpgrade; }

    void OnDestroy() override;

private:
    TalentTreeUpgrade* _talentTreeUpgrade = nullptr;
    int _price = 0;
    int _state = 0;
    AResource* subscribed_ = nullptr;
};
