/*
 * Wraps a line sink so that passing a result line through it also sends one line built from the
 * shared weapon tally.
 */
#include "content/power/PowerWeaponReport.h"

#include "game/weapons/PowerWeaponSupport.h"

#include <cstdio>

namespace content {

std::function<void(const std::string&)> WithPowerWeaponsLine(std::function<void(const std::string&)> next) {
    auto say = [next](const std::string& line) {
        if (next) {
            next(line);
            return;
        }
        std::puts(line.c_str());
        std::fflush(stdout);
    };
    return [say](const std::string& line) {
        say(line);
        // Tests position 0, so "result: " further along a line adds nothing.
        if (line.rfind("result: ", 0) != 0) return;
        say(PowerWeaponTally::Line(PowerWeaponTally::Instance()));
    };
}

} // namespace content
