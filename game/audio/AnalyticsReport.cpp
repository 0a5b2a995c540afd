#include "game/audio/AnalyticsReport.h"

#include "engine/core/JsonText.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// "Progression:<chapter>:<wins>_<what>" with what "start", "complete" or "lose_<floor>".
bool SplitProgression(const std::string& name, std::string& chapter, std::string& what) {
    const std::string prefix = "Progression:";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string tail = rest.substr(colon + 1);
    const auto underscore = tail.find('_');
    if (underscore == std::string::npos) return false;
    chapter = rest.substr(0, colon);
    what = tail.substr(underscore + 1);
    return !chapter.empty();
}

} // namespace

int AnalyticsReport::Chapter::Losses() const {
    int n = 0;
    for (const auto& [floor, count] : lossesByFloor)
        n += count;
    return n;
}

double AnalyticsReport::Chapter::WinRate() const {
    const int finished = wins + Losses();
    return finished == 0 ? 0.0 : static_cast<double>(wins) / finished;
}

void AnalyticsReport::Add(const std::string& eventName) {
    ++events;
    if (eventName.rfind("TalentTree:", 0) == 0) {
        ++talentPurchases;
        return;
    }
    std::string chapterName, what;
    if (!SplitProgression(eventName, chapterName, what)) return;
    Chapter* c = nullptr;
    for (auto& [name, figures] : chapters)
        if (name == chapterName) c = &figures;
    if (!c) c = &chapters.emplace_back(chapterName, Chapter{}).second;
    if (what == "start") {
        ++c->starts;
    } else if (what == "complete") {
        ++c->wins;
    } else if (what.rfind("lose_", 0) == 0) {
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
        const std::optional<std::string> event = engine::JsonStringField(line, "event");
        if (!event) {
            ++r.unreadableLines;
            continue;
        }
        r.Add(*event);
    }
    return r;
}

bool AnalyticsReport::FromFile(const std::string& path, AnalyticsReport& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "analytics file '" + path + "' cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    out = FromText(text.str());
    return true;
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
