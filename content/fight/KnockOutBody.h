#pragma once

// The body the fighter leaves lying on the floor when it falls.

class Player;

namespace content {

/// Gives the fighter a knocked-out body that takes the model's place after its death.
void AddKnockOutBody(Player* fighter);

} // namespace content
