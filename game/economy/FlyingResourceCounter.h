#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "game/economy/CollectPointType.h"

#include <optional>

class AResource;
namespace engine {
class Animation;
class Image;
class Text;
} // namespace engine

/// A balance counter that shows a resource's displayed value (ShowValue). The stored value is paid
/// at once; every rise of it launches icons towards the counter's collect point, and the displayed
/// value rises as each icon lands, so closing the game mid-flight loses nothing (the next start
/// shows the full balance). A fall (a purchase) shows at once.
class FlyingResourceCounter : public engine::Component {
public:
    /// The resource shown.
    AResource* resource = nullptr;
    /// Shows the displayed value.
    engine::Ref<engine::Text> txtValue;
    /// Shows the resource's icon.
    engine::Ref<engine::Image> icon;
    /// Pulses ("CollectedResource") as each icon lands.
    engine::Ref<engine::Animation> anim;
    /// The kind of icon launched.
    CollectPointType type = CollectPointType::Coin;
    /// Icons launched per payout (fewer for a small payout: at most one per unit).
    int iconsPerPayout = 8;

    /// Where the next payouts' icons start (screen position of the button that paid), until the
    /// returned scope ends; without one they start at the flying manager's default point.
    class Origin {
    public:
        explicit Origin(engine::Vector3 position);
        ~Origin();
        Origin(const Origin&) = delete;
        Origin& operator=(const Origin&) = delete;

    private:
        std::optional<engine::Vector3> previous_;
    };

    /// Amount still in flight.
    float Pending() const { return pending_; }
    /// Icons still in flight.
    int IconsInFlight() const { return iconsInFlight_; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnValueChanged(float value);
    void OnShowValueChanged(float value);
    void Land(float part);

    float lastValue_ = 0;
    float pending_ = 0;
    int iconsInFlight_ = 0;
    bool listening_ = false;
    static std::optional<engine::Vector3> origin_;
};
