/*
 * Turns taps and drags into simulated pointer events spread over frames, and builds the collecting
 * of menu payouts on top of them. Every tap goes through TapObject, which waits until a raycast at
 * the element's middle really hits it. When that takes too long it calls the subclass's Fail and
 * returns normally, so callers must check Failed() after each awaited tap. CollectMenuRewards
 * takes the daily card first, then the vault, then the challenges, and reports each payout through
 * the On... hooks.
 */
#include "content/autoplay/PointerPlayer.h"

#include "content/GameDataCheck.h"
#include "content/daily/DailyClaims.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/AResource.h"
#include "game/economy/AReward.h"
#include "game/level/GameFinishedPanel.h"
#include "game/menus/AMiniBarButton.h"
#include "game/meta/ChallengeData.h"
#include "game/meta/ChallengeDataUI.h"
#include "game/meta/DailyRewardPanel.h"
#include "game/meta/ResourceVaultProducer.h"

#include <cmath>

namespace content {

namespace {

// How long a button may stay hidden or covered before the player gives up on it.
constexpr float kTapPatience = 3.0f;

// The raycast may hit a label or image inside a button, so the walk goes from the hit object up
// through its parents. The target itself counts, and no hit gives false.
bool IsUnder(const engine::GameObject* hit, const engine::GameObject* target) {
    for (const engine::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == target) return true;
    return false;
}

} // namespace

int ResourceAmount(const char* resource) {
    auto* r = RequiredAsset<AResource>(resource);
    return r ? static_cast<int>(std::lround(r->Value())) : 0;
}

engine::Routine PointerPlayer::TapObject(engine::GameObject* target, std::string what, bool giveWayToResult) {
    // Stays false on both early exits, which tells a tap given up for a level result apart from
    // one that was made; Failed() is not set in the first case.
    tapOk_ = false;
    // The object can be destroyed while frames pass, so the loop reads it through this reference
    // each time. A target that was null from the start takes the same path and ends as "(gone)".
    engine::Ref<engine::GameObject> ref(target);
    // A button may still be popping in or sliding into view: wait for it to be visible and on top.
    float waited = 0;
    engine::Vector2 at{0, 0};
    for (;;) {
        engine::GameObject* go = ref.get();
        if (go && go->activeInHierarchy()) {
            // Measured anew every frame because the element may be moving; the press below uses
            // the position from the very frame in which the raycast succeeded.
            at = engine::RectTransform::Of(go)->screenRect().center();
            if (IsUnder(engine::EventSystem::Raycast(at), go)) break;
        }
        // A level that ends while a card flies in: the result panel comes first, no tap is missed.
        if (GameFinishedPanel* finished = GameFinishedPanel::Instance;
            giveWayToResult && finished && finished->HasResult())
            co_return;
        // The tap test above runs first, so an element that becomes free in the last frame is
        // still tapped. At 60 frames a second the patience lasts about 180 frames.
        if (waited >= kTapPatience) {
            // Cast again only to name the covering object in the message.
            const engine::GameObject* top =
                go && go->activeInHierarchy() ? engine::EventSystem::Raycast(at) : nullptr;
            Fail("cannot tap " + what +
                 (!go                        ? " (gone)"
                  : !go->activeInHierarchy() ? " (hidden)"
                  : top                      ? " (covered by \"" + top->name + "\")"
                                             : " (nothing takes a tap there)"));
            co_return;
        }
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    engine::Input::SimulatePointerDown(at);
    // Press and release fall in separate frames so that the input sees both states. The frame
    // after the release lets the button's handlers run before the caller reads their effect, such
    // as a changed coin count.
    co_await engine::NextFrame();
    engine::Input::SimulatePointerUp(at);
    co_await engine::NextFrame();
    tapOk_ = true;
}

engine::Routine PointerPlayer::DragIntoView(engine::GameObject* target) {
    engine::Ref<engine::GameObject> ref(target);
    // Running out of strokes is not a failure here; the TapObject that follows waits and reports
    // an element still out of reach.
    for (int stroke = 0; stroke < 12; ++stroke) {
        engine::GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) co_return;
        const engine::Vector2 at = engine::RectTransform::Of(go)->screenRect().center();
        // Tested before each stroke, so an element that can already be tapped is not moved.
        if (IsUnder(engine::EventSystem::Raycast(at), go)) co_return;
        // A stroke on the page's margin, a third of the screen long: up to bring a lower element up,
        // down for one above.
        const float middle = static_cast<float>(engine::Screen::height()) * 0.5f;
        // Screen y grows upwards, so an element below the middle needs an upward stroke.
        const float direction = at.y < middle ? 1.0f : -1.0f;
        const engine::Vector2 from{static_cast<float>(engine::Screen::width()) * 0.02f, middle};
        engine::Input::SimulatePointerDown(from);
        co_await engine::NextFrame();
        for (int step = 1; step <= 4; ++step) {
            // On a screen 1000 high, middle is 500 and each step moves 80, so an upward stroke
            // passes 580, 660, 740 and 820. The frame after each move makes the input see a drag
            // instead of a jump.
            const float along = direction * static_cast<float>(step) * middle * 0.16f;
            engine::Input::SimulatePointerMove(from + engine::Vector2(0, along));
            co_await engine::NextFrame();
        }
        engine::Input::SimulatePointerUp();
        co_await engine::NextFrame();
    }
}

engine::Routine PointerPlayer::Tap(std::string name) {
    engine::GameObject* target = nullptr;
    // Looked up once, before any waiting: an object that only comes into being later is not found,
    // and TapObject then fails with "(gone)".
    if (engine::Runtime* runtime = engine::Runtime::Current()) target = runtime->FindByName(name);
    co_await TapObject(target, name);
}

engine::Routine PointerPlayer::CollectMenuRewards() {
    if (engine::GameObject* card = DailyCardToTap()) {
        const auto* panel = engine::FindObjectOfType<DailyRewardPanel>(true);
        // Read before the tap, which may move the index on. An index of 0 means day 1; 0 is passed
        // on when there is no panel.
        const int day = panel ? panel->CollectedRewardsIndex() + 1 : 0;
        // The cards are covered while the panel opens: looking for the card under the pointer starts
        // once the cover is gone (the first frame a tap could land on it).
        if (DailyPanelBlocked()) {
            // The wait spans frames, so the card is kept as a reference and read back afterwards;
            // if it was destroyed, TapObject receives null.
            engine::Ref<engine::GameObject> waitingCard(card);
            co_await engine::WaitWhile([] { return DailyPanelBlocked(); });
            card = waitingCard.get();
        }
        co_await TapObject(card, "the day's reward card");
        if (Failed()) co_return;
        // The buttons tapped next may lie under the panel, so it has to be closed first.
        co_await engine::WaitUntil([] { return !DailyPanelOpen(); });
        OnDailyCollected(day);
    }
    bool awayFromHome = false;
    const auto* vaultButton = engine::FindObjectOfType<LockableMiniBarButton>();
    // The page is visited only when something can be claimed, which spares the taps there and
    // back.
    if (vaultButton && vaultButton->IsUnlocked() && !VaultClaimButtons().empty()) {
        co_await Tap("NavButton_Vault");
        if (Failed()) co_return;
        awayFromHome = true;
        co_await engine::WaitForSeconds(kLookPause);
        // The list is asked for again after each claim, as a claimed producer should drop out. The
        // bound of 8 ends the loop even if one stays listed.
        for (int i = 0; i < 8 && !VaultClaimButtons().empty(); ++i) {
            engine::GameObject* button = VaultClaimButtons().front();
            VaultClaim claim;
            // Filled in before the tap, because claiming can change the claimable amount.
            if (auto* producer = button->GetComponentInParent<ResourceVaultProducer>()) {
                claim.producer = producer->prefKey;
                claim.amount = producer->ClaimableAmount();
                const AResource* paid = producer->reward ? producer->reward->resource : nullptr;
                claim.resource = paid ? paid->resourceName : std::string("nothing");
            }
            const int coins = ResourceAmount("Coins"), meat = ResourceAmount("Meat");
            co_await TapObject(button, "a vault claim button");
            if (Failed()) co_return;
            // Compares the totals before and after the tap, so it holds what really arrived,
            // whatever the producer announced.
            claim.coinsGained = ResourceAmount("Coins") - coins;
            claim.meatGained = ResourceAmount("Meat") - meat;
            OnVaultClaimed(claim);
            co_await engine::WaitForSeconds(kTapPause);
        }
    }
    if (!ChallengeClaimButtons().empty()) {
        co_await Tap("NavButton_Challenges");
        if (Failed()) co_return;
        awayFromHome = true;
        co_await engine::WaitForSeconds(kLookPause);
        for (int i = 0; i < 32 && !ChallengeClaimButtons().empty(); ++i) {
            co_await DragIntoView(ChallengeClaimButtons().front());
            // Dragging takes frames in which the list can change, so it is queried again; front()
            // on an empty list would be undefined behaviour.
            if (ChallengeClaimButtons().empty()) break;
            engine::GameObject* button = ChallengeClaimButtons().front();
            const auto* card = button->GetComponentInParent<Vantor::ChallengeSystem::ChallengeDataUI>();
            const auto* challenge = card ? card->LoadedChallenge() : nullptr;
            // Copied before the tap, since the card may show another step once this one is
            // claimed.
            const std::string info = challenge ? challenge->Info() : std::string();
            co_await TapObject(button, "a challenge claim button");
            if (Failed()) co_return;
            OnChallengeClaimed(info);
            co_await engine::WaitForSeconds(kTapPause);
        }
    }
    // One trip home serves both pages. It leaves the menu where the callers' next taps expect it.
    if (awayFromHome) {
        co_await Tap("NavButton_Home");
        if (Failed()) co_return;
        co_await engine::WaitForSeconds(kLookPause);
    }
}

} // namespace content
