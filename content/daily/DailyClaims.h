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

} // namespace content
