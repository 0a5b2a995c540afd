#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

/// Whether the daily reward panel is open (opening, waiting for its tap, or closing).
bool DailyPanelOpen();
/// Whether the daily reward panel's touch block is up (the panel is opening or closing): it covers
/// the cards, so no tap reaches one.
bool DailyPanelBlocked();
/// The tap area of the day card to collect while the panel waits for it; null otherwise.
engine::GameObject* DailyCardToTap();
/// The claim buttons of the vault's producers that can be claimed now.
std::vector<engine::GameObject*> VaultClaimButtons();
/// The claim buttons of the challenge cards whose step can be claimed now.
std::vector<engine::GameObject*> ChallengeClaimButtons();

} // namespace content
