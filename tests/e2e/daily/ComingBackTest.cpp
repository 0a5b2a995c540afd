// Coming back on later days, each start its own process of the game on one stored-settings file,
// with the simulated clock of seeded headless runs: the daily reward follows the calendar and the
// vault pays for the time that passed.

#include "engine/core/PlayerPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

namespace fs = std::filesystem;

struct ComingBack : ::testing::Test {
    fs::path dir;
    std::string prefs;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("hb-daily-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        prefs = (dir / "prefs.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    /// One start of the game: a seeded headless run that plays a level from the menu and quits.
    std::string Start(const std::string& startTime, const std::string& extra = "") {
        const std::string command = std::string(HB_GAME_BINARY) + " --headless --seed 5 --prefs '" + prefs +
                                    "' --analytics '" + (dir / "a.jsonl").string() + "' --start-time '" +
                                    startTime + "' " + extra + " 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            EXPECT_EQ(::pclose(pipe), 0) << out;
        }
        return out;
    }
    template <typename F> auto Stored(F read) {
        EXPECT_TRUE(engine::PlayerPrefs::Open(prefs));
        auto value = read();
        engine::PlayerPrefs::Close();
        return value;
    }
    static float CoinsEarned(const std::string& out) {
        const std::string marker = "coins earned ";
        const size_t at = out.find(marker);
        return at == std::string::npos ? -1 : std::stof(out.substr(at + marker.size()));
    }
};

} // namespace

TEST_F(ComingBack, DailyRewardOnceADayAndDayTwoTheNextDay) {
    std::string out = Start("12/1/2026 9:00:00 AM");
    EXPECT_THAT(out, HasSubstr("daily reward: day 1 collected"));
    const float day1Level = CoinsEarned(out);
    ASSERT_GT(day1Level, 0) << out;
    EXPECT_EQ(Stored([] { return engine::PlayerPrefs::GetString("LastLoginTime", ""); }),
              "12/1/2026 12:00:00 AM");
    EXPECT_EQ(Stored([] { return engine::PlayerPrefs::GetInt("DailyRewardIndex", 0); }), 1);
    EXPECT_FLOAT_EQ(Stored([] { return engine::PlayerPrefs::GetFloat("Coins", 0); }), 100 + day1Level);

    out = Start("12/1/2026 11:55:00 PM"); // the same day: the panel stays closed
    EXPECT_THAT(out, Not(HasSubstr("daily reward")));
    EXPECT_EQ(Stored([] { return engine::PlayerPrefs::GetInt("DailyRewardIndex", 0); }), 1);

    const float before = Stored([] { return engine::PlayerPrefs::GetFloat("Coins", 0); });
    out = Start("12/2/2026 8:00:00 AM"); // the next day: day 2
    EXPECT_THAT(out, HasSubstr("daily reward: day 2 collected"));
    EXPECT_EQ(Stored([] { return engine::PlayerPrefs::GetInt("DailyRewardIndex", 0); }), 2);
    // Three levels won by now, with 27 enemies down: two challenge steps are claimed as well, and
    // the chapter may pay a reward step; the day's 200 coins come on top of all that.
    EXPECT_THAT(out, HasSubstr("challenge: \"Win 3 levels\" claimed"));
    EXPECT_THAT(out, HasSubstr("challenge: \"Defeat 25 enemies\" claimed"));
    EXPECT_GE(Stored([] { return engine::PlayerPrefs::GetFloat("Coins", 0); }),
              before + 200 + CoinsEarned(out) + 200 + 150);
}

TEST_F(ComingBack, VaultClaimedAfterTwoSimulatedHoursPaysIntoTheStoredCoins) {
    Stored([] {
        engine::PlayerPrefs::SetFloat("Level", 1); // the second chapter: the coin press runs
        engine::PlayerPrefs::SetString("LastLoginTime", "12/1/2026 12:00:00 AM"); // no daily reward today
        return 0;
    });
    // The first visit starts the press; the level is played, the clock jumps two hours after it and
    // back in the menu the press is claimed: 300 coins for 4 h, so 150 for 2 h (and the level's
    // few seconds, which do not reach the next coin).
    const std::string out = Start("12/1/2026 9:00:00 AM", "--hours-per-level 2");
    EXPECT_THAT(out, HasSubstr("vault: VaultCoins paid 150 Coins")) << out;
    EXPECT_THAT(out, Not(HasSubstr("VaultMeat"))) << "the meat locker opens in the third chapter";
    EXPECT_FLOAT_EQ(Stored([] { return engine::PlayerPrefs::GetFloat("Coins", 0); }), 150 + CoinsEarned(out));
    const std::string claimedAt = Stored([] { return engine::PlayerPrefs::GetString("VaultCoins", ""); });
    EXPECT_THAT(claimedAt, ::testing::StartsWith("12/1/2026 11:00:")) << "the clock restarted at the claim";
}

TEST_F(ComingBack, ACareerOfTappingCollectsTheDayTheVaultAndTheChallengesAsTheClockRuns) {
    // Twelve simulated hours after each level: a new day every second level.
    const std::string out = Start("12/1/2026 9:00:00 AM", "--career 6 --hours-per-level 12");
    EXPECT_THAT(out, HasSubstr("career done")) << out;
    EXPECT_THAT(out, Not(HasSubstr("career error"))) << out;
    size_t days = 0;
    for (size_t at = out.find("career daily reward collected"); at != std::string::npos;
         at = out.find("career daily reward collected", at + 1))
        ++days;
    EXPECT_EQ(days, 3u) << out; // 12/1, 12/2 and 12/3 (the first level ends on the evening of 12/1)
    EXPECT_EQ(Stored([] { return engine::PlayerPrefs::GetInt("DailyRewardIndex", 0); }), 3);
    EXPECT_THAT(out, HasSubstr("career challenge step claimed")) << out;
    EXPECT_THAT(out, HasSubstr("career vault claimed coins=+")) << out;
}

TEST_F(ComingBack, ABadStartTimeIsRefusedWithAMessage) {
    const std::string command = std::string(HB_GAME_BINARY) + " --headless --start-time 'tomorrow' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 2);
    EXPECT_THAT(out, HasSubstr("--start-time needs a local date and time"));
}
