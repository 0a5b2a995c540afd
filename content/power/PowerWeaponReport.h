#pragma once

// The headless run's power-weapons line: after the level's result line, one line with the uses of
// each power weapon in that level.

#include <functional>
#include <string>

namespace content {

/// Wraps where the automatic player's lines go (standard output when `next` is empty) so that each
/// "result: ..." line is followed by "power weapons: blades N, gloves N, rockets N, head gun N,
/// body gun N" for the level just played.
std::function<void(const std::string&)>
WithPowerWeaponsLine(std::function<void(const std::string&)> next = {});

} // namespace content
