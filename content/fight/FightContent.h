#pragma once

// Start-up registration of the fight's content: its asset types and the move templates that the
// move assets name.

namespace content {

/// Registers the fight's asset types and its move templates by name ("SimplePunch", "KneeAttack",
/// "FlyAttack", "EPonchAttack"); call before the data assets load. Safe to call again.
void RegisterFightContent();

} // namespace content
