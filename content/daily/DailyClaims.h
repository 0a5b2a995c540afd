#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

/// Whether the daily reward panel is open (opening, waiting for its tap, or closing).
bool DailyPanelOpen();
/// The tap area of the day card to collect while the panel waits for it; null otherwise.
engine::GameObject* DailyCardToTap();
/// The claim buttons of the vault's producers that can be claimed now.
std::vector<engine::GameObject*> VaultClaimButtons();
/// The claim buttons of the challenge cards whose step can be claimed now.
std::vector<engine::GameObject*> ChallengeClaimButtons();
/// Scrolls the challenge list so that the card holding this button is at the top of the page.
void ScrollChallengeIntoView(engine::GameObject* button);

/// What automated play collects in the menu: the daily reward when its panel is open, every vault
/// producer that can be claimed and every challenge step reached. Returns one line per payout.
std::vector<std::string> ClaimDailyExtras();

} // namespace content
