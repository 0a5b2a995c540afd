/*
 * Turns analytics lines into counts per chapter and prints them as a table. FromFile loads the
 * whole text and hands it to FromText, which takes the event name out of each line with
 * EventOfLine and passes it to Add. Add files the name under talent purchases or, through
 * SplitProgression, under a chapter's starts, wins or losses. ToText only reads these counts and
 * derives losses and win rate while printing.
 */
#include "game/audio/AnalyticsReport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// "Progression:<chapter>:<wins>_<what>" with what "start", "complete" or "lose_<floor>".
bool SplitProgression(const std::string& name, std::string& chapter, std::string& what) {
    const std::string prefix = "Progression:";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    // The last colon ends the chapter, so a chapter name may itself contain colons.
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string tail = rest.substr(colon + 1);
    // The first underscore ends the wins number: "Progression:Mailroom:3_lose_2" has the tail
    // "3_lose_2", which leaves "lose_2" as what.
    const auto underscore = tail.find('_');
    if (underscore == std::string::npos) return false;
    chapter = rest.substr(0, colon);
    what = tail.substr(underscore + 1);
    return !chapter.empty();
}

// The "event" string of one line written by the JSON-lines client (which escapes it as JSON does);
// false for a line that has none.
bool EventOfLine(const std::string& line, std::string& event) {
    // Must match the client's output exactly, without spaces. Quotes inside the earlier values are
    // escaped, so their text cannot be mistaken for this key.
    const std::string key = "\"event\":\"";
    auto at = line.find(key);
    if (at == std::string::npos) return false;
    event.clear();
    for (at += key.size(); at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') return true;
        if (c != '\\') {
            event += c;
            continue;
        }
        if (++at >= line.size()) return false;
        switch (line[at]) {
        case 'n':
            event += '\n';
            break;
        case 'r':
            event += '\r';
            break;
        case 't':
            event += '\t';
            break;
        case 'u': { // the client writes \u00XX for control characters only
            // All four digits must lie inside the line before they are cut out.
            if (at + 4 >= line.size()) return false;
            const std::string hex = line.substr(at + 1, 4);
            char* end = nullptr;
            const long code = std::strtol(hex.c_str(), &end, 16);
            if (end != hex.c_str() + 4) return false;
            event += static_cast<char>(code);
            at += 4;
            break;
        }
        default: // \" and \\ and the rest stand for themselves
            event += line[at];
        }
    }
    return false; // no closing quote
}

} // namespace

int AnalyticsReport::Chapter::Losses() const {
    int n = 0;
    for (const auto& [floor, count] : lossesByFloor)
        n += count;
    return n;
}

double AnalyticsReport::Chapter::WinRate() const {
    // Starts are left out, so a level begun but never finished does not lower the rate: 3 wins and
    // 1 loss give 0.75 however many starts there were.
    const int finished = wins + Losses();
    return finished == 0 ? 0.0 : static_cast<double>(wins) / finished;
}

void AnalyticsReport::Add(const std::string& eventName) {
    // Counted before the name is examined, so a name of no known kind still raises the total.
    ++events;
    if (eventName.rfind("TalentTree:", 0) == 0) {
        ++talentPurchases;
        return;
    }
    std::string chapterName, what;
    if (!SplitProgression(eventName, chapterName, what)) return;
    // A linear search over a vector keeps the chapters in order of first appearance, which a map
    // would lose. The pointer is used only within this call, because a later emplace_back may move
    // the elements.
    Chapter* c = nullptr;
    for (auto& [name, figures] : chapters)
        if (name == chapterName) c = &figures;
    if (!c) c = &chapters.emplace_back(chapterName, Chapter{}).second;
    if (what == "start") {
        ++c->starts;
    } else if (what == "complete") {
        ++c->wins;
    } else if (what.rfind("lose_", 0) == 0) {
        // stoi throws when no number follows "lose_" or it is too large; such a loss goes under
        // floor 0, so Losses still includes it.
        try {
            ++c->lossesByFloor[std::stoi(what.substr(5))];
        } catch (const std::exception&) {
            ++c->lossesByFloor[0];
        }
    }
}

AnalyticsReport AnalyticsReport::FromText(const std::string& text) {
    AnalyticsReport r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::string event;
        // The blank-line check above makes front and back valid here. Requiring both braces
        // rejects a line that was cut off while being written.
        if (line.front() != '{' || line.back() != '}' || !EventOfLine(line, event)) {
            ++r.unreadableLines;
            continue;
        }
        r.Add(event);
    }
    return r;
}

engine::Result<AnalyticsReport> AnalyticsReport::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Result<AnalyticsReport>::Fail("analytics file '" + path + "' cannot be read");
    std::ostringstream text;
    // An empty file adds no text and so gives an empty report, not a failure.
    text << in.rdbuf();
    return engine::Result<AnalyticsReport>::Ok(FromText(text.str()));
}

std::string AnalyticsReport::ToText() const {
    std::string s;
    char buf[256];
    std::snprintf(buf, sizeof buf, "%-24s %7s %6s %7s %9s  %s\n", "chapter", "starts", "wins", "losses",
                  "win rate", "losses by floor");
    s += buf;
    for (const auto& [name, c] : chapters) {
        std::string floors;
        for (const auto& [floor, count] : c.lossesByFloor)
            floors += (floors.empty() ? "" : ", ") + std::string("floor ") + std::to_string(floor) + ": " +
                      std::to_string(count);
        // The column widths repeat those of the header; the rate takes 8 places plus the percent
        // sign to fill its 9. A rate of 0.75 prints as 75.0%.
        std::snprintf(buf, sizeof buf, "%-24s %7d %6d %7d %8.1f%%  %s\n", name.c_str(), c.starts, c.wins,
                      c.Losses(), 100.0 * c.WinRate(), floors.empty() ? "-" : floors.c_str());
        s += buf;
    }
    std::snprintf(buf, sizeof buf, "talent purchases: %d\nevents: %d", talentPurchases, events);
    s += buf;
    if (unreadableLines > 0) s += ", unreadable lines: " + std::to_string(unreadableLines);
    s += "\n";
    return s;
}
