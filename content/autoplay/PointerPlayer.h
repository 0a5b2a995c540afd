#pragma once

// What the automatic players share: they act only by tapping the real buttons with the simulated
// pointer (a press, a frame, a release), so their play goes through the input like a person's and a
// recording of it replays.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

#include <string>

namespace content {

// Human-like pauses before the players' taps, in game seconds.
inline constexpr float kLookPause = 0.6f;
inline constexpr float kTapPause = 0.3f;
inline constexpr float kStartPause = 0.4f;
inline constexpr float kPickPause = 0.6f;
inline constexpr float kContinuePause = 1.0f;

/// Adds a component to a new object of this name that is kept across scene loads.
template <typename T> T* CreateKept(const char* name) {
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}

/// A resource's value rounded to a whole number (0 when the resource is missing).
int ResourceAmount(const char* resource);

/// A vault producer claimed by a tap.
struct VaultClaim {
    /// The producer's stored key ("VaultCoins").
    std::string producer;
    /// What it paid, and in which resource.
    int amount = 0;
    std::string resource;
    /// Coins and meat gained by the tap.
    int coinsGained = 0;
    int meatGained = 0;
};

/// A player that taps the game's buttons.
class PointerPlayer : public engine::Behaviour {
protected:
    /// Taps the middle of an element once it is shown and on top; with giveWayToResult, a level
    /// result that comes first cancels the tap. A button that stays hidden or covered fails the player.
    engine::Routine TapObject(engine::GameObject* target, std::string what, bool giveWayToResult = false);
    /// Drags the list under an element with the pointer until the element can be tapped (a few
    /// strokes at the most).
    engine::Routine DragIntoView(engine::GameObject* target);
    /// Taps the object with this name.
    engine::Routine Tap(std::string name);
    /// In the menu: taps the day's reward card, then claims the vault's production and the challenge
    /// steps reached on their pages, and goes back home.
    engine::Routine CollectMenuRewards();

    /// Whether the last tap was made.
    bool tapOk_ = false;

    /// Ends the play with a reason.
    virtual void Fail(const std::string& why) = 0;
    /// Whether the play has failed.
    virtual bool Failed() const = 0;
    /// Told about each payout collected in the menu.
    virtual void OnDailyCollected(int day) = 0;
    virtual void OnVaultClaimed(const VaultClaim& claim) = 0;
    virtual void OnChallengeClaimed(const std::string& info) = 0;
};

} // namespace content
