/*
 * Checks the summary built from a recorded event file, from raw lines to chapter figures and
 * printed text. The main test writes a file that mixes normal progress, once-per-install copies,
 * talent purchases, escaped names and damaged lines, then reads it back through the report. A
 * second test covers a file that does not exist.
 */
#include "game/audio/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
// The event goes into the JSON as it stands, so a caller must escape quotes and backslashes
// beforehand.
std::string Line(const std::string& event) {
    return R"({"time":"2026-12-24T09:54:23.123Z","install":"i","session":"s","seq":1,"version":"0.9.0","event":")" +
           event + "\"}\n";
}
} // namespace

TEST(AnalyticsReport, CountsStartsWinsAndLossesPerFloorPerChapterFromARecordedFile) {
    std::string text;
    for (const char* e : {"Progression:Mailroom:0_start", "UniqueProgression:Mailroom:0_start",
                          "Progression:Mailroom:0_complete", "UniqueProgression:Mailroom:0_complete",
                          "Progression:Mailroom:1_start", "Progression:Mailroom:1_lose_2",
                          "Progression:Sky Lobby: East:0_start", "Progression:Sky Lobby: East:0_lose_3",
                          "Progression:Sky Lobby: East:0_start", "Progression:Sky Lobby: East:0_lose_3",
                          "Progression:Sky Lobby: East:0_start", "Progression:Sky Lobby: East:0_complete",
                          "TalentTree:0_complete", "TalentTree:1_complete"})
        text += Line(e);
    text += Line(R"(Progression:Say \"Hi\"\u0021:0_start)"); // escaped as the client writes them
    text += "not json\n{\"time\":\"x\"}\n{\"event\":\"broken \\u00zz\"}\n\n";

    const std::string path = ::testing::TempDir() + "analytics_report_test.jsonl";
    std::ofstream(path) << text;
    const auto read = AnalyticsReport::FromFile(path);
    ASSERT_TRUE(read.ok()) << read.error();
    const AnalyticsReport& r = read.value();

    ASSERT_EQ(r.chapters.size(), 3u);
    EXPECT_EQ(r.chapters[2].first, "Say \"Hi\"!");
    EXPECT_EQ(r.chapters[0].first, "Mailroom");
    const auto& mail = r.chapters[0].second;
    EXPECT_EQ(mail.starts, 2);
    EXPECT_EQ(mail.wins, 1); // the once-per-install copy is not counted again
    // In "1_lose_2" the last number is the floor and the first is not, so the loss is filed under
    // floor 2.
    EXPECT_EQ(mail.lossesByFloor, (std::map<int, int>{{2, 1}}));
    // One win out of two starts, 1 / 2 = 0.5. The rate is taken over starts, which is also where
    // the 50.0% in the table comes from.
    EXPECT_DOUBLE_EQ(mail.WinRate(), 0.5);
    EXPECT_EQ(r.chapters[1].first, "Sky Lobby: East"); // a name with a colon keeps it
    const auto& sky = r.chapters[1].second;
    EXPECT_EQ(sky.starts, 3);
    EXPECT_EQ(sky.Losses(), 2);
    EXPECT_EQ(sky.lossesByFloor.at(3), 2);
    // Talent events end in "_complete" just like wins, yet they are counted here and add no
    // chapter.
    EXPECT_EQ(r.talentPurchases, 2);
    EXPECT_EQ(r.unreadableLines, 3);

    const std::string table = r.ToText();
    EXPECT_NE(table.find("Mailroom"), std::string::npos) << table;
    EXPECT_NE(table.find("50.0%"), std::string::npos) << table;
    EXPECT_NE(table.find("floor 3: 2"), std::string::npos) << table;
    EXPECT_NE(table.find("talent purchases: 2"), std::string::npos) << table;
}

TEST(AnalyticsReport, AMissingFileIsAnErrorNamingIt) {
    const auto read = AnalyticsReport::FromFile("/nonexistent/analytics.jsonl");
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error().find("/nonexistent/analytics.jsonl"), std::string::npos) << read.error();
}
