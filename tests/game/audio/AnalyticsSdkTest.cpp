/*
 * Checks the time stamps and the fields of the JSON lines the analytics client writes. Conversion
 * to UTC depends on the process's time zone, so a scope object sets the zone for a block and
 * restores it afterwards. The line test also fixes the clock, makes two sessions on the same
 * preferences, writes two events and parses the file again to compare each field.
 */
#include "game/audio/AnalyticsSdk.h"
#include "engine/core/Clock.h"
#include "engine/core/Guid.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

// Runs a check with the process's time zone set, and puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The value is copied at once, since the pointer from getenv may no longer be valid after
        // setenv changes the variable.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so local time conversions use the new zone.
        tzset();
    }
    ~ZoneScope() {
        // An unset TZ and an empty one can mean different zones, so the flag decides between
        // restoring the text and removing the variable.
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

} // namespace

TEST(AnalyticsSdk, IsoUtcTurnsTheLocalClockIntoUtcWithMilliseconds) {
    const engine::DateTime local(2026, 12, 24, 4, 54, 23, 123);
    {
        ZoneScope zone("UTC0");
        EXPECT_EQ(AnalyticsSdk::IsoUtc(local), "2026-12-24T04:54:23.123Z");
    }
    {
        // In POSIX zone strings a positive number lies west of UTC: EST5 is five hours behind, so
        // 04:54 local becomes 09:54 UTC.
        ZoneScope zone("EST5");
        EXPECT_EQ(AnalyticsSdk::IsoUtc(local), "2026-12-24T09:54:23.123Z");
    }
    {
        ZoneScope zone("JST-9"); // ahead of UTC: the day goes back
        // 03:00 minus nine hours is 18:00 on the day before, which also takes the year back to
        // 2026. The 5 ms are padded to three digits.
        EXPECT_EQ(AnalyticsSdk::IsoUtc(engine::DateTime(2027, 1, 1, 3, 0, 0, 5)), "2026-12-31T18:00:00.005Z");
    }
}

TEST(JsonLinesAnalyticsSdk, EachLineCarriesUtcTimeInstallSessionSequenceVersionAndEvent) {
    engine::testing::World world;
    ZoneScope zone("UTC0");
    engine::Clock::SetFake(engine::DateTime(2026, 12, 24, 9, 54, 23, 123));
    const std::string dir = ::testing::TempDir() + "analytics_sdk_test";
    std::filesystem::remove_all(dir);
    const AnalyticsSession first = AnalyticsSession::ForThisRun();
    const AnalyticsSession second = AnalyticsSession::ForThisRun(); // a later run on the same save
    // The first call stores the install id in the preferences and the second reads it back, while
    // the session id is made anew by both.
    EXPECT_EQ(first.installId, second.installId);
    EXPECT_EQ(engine::PlayerPrefs::GetString("AnalyticsInstallId", ""), first.installId);
    EXPECT_NE(first.sessionId, second.sessionId);
    EXPECT_FALSE(first.version.empty());

    JsonLinesAnalyticsSdk sdk(dir + "/a.jsonl", first);
    sdk.NewDesignEvent("Progression:Mailroom:0_start");
    // 23.123 s plus 1.5 s gives the 24.623 expected in the second line, so the time is read at
    // each event and not when the client is made.
    engine::Clock::Advance(1.5);
    sdk.NewDesignEvent("Progression:Mailroom:0_complete");
    // The fake clock is global and would otherwise stay in force for later tests.
    engine::Clock::ClearFake();

    std::ifstream in(dir + "/a.jsonl");
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line))
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], "2026-12-24T09:54:23.123Z");
    EXPECT_EQ(lines[1]["time"], "2026-12-24T09:54:24.623Z");
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[1]["seq"], 2);
    for (const auto& j : lines) {
        EXPECT_EQ(j["install"], first.installId);
        EXPECT_EQ(j["session"], first.sessionId);
        EXPECT_EQ(j["version"], first.version);
        EXPECT_TRUE(engine::Guid::Parse(j["install"].get<std::string>()).has_value()) << j["install"];
    }
    EXPECT_EQ(lines[1]["event"], "Progression:Mailroom:0_complete");
}
