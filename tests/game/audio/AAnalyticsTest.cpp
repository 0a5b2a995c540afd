/*
 * Checks how analytics events reach the installed client and how the file client writes them. The
 * first test puts a capturing client behind the game component and compares what it received with
 * the log and the stored once-per-install marks. The second writes to a real file, reads the lines
 * back, and then tries a path that cannot be created.
 */
#include "game/audio/AAnalytics.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

TEST(AAnalytics, UniqueEventsGoOncePerInstallAndPlainEventsEveryTime) {
    engine::testing::World world;
    auto sdk = std::make_shared<CapturingAnalyticsSdk>();
    AnalyticsSdk::Install(sdk);
    engine::GameObject::Create("analytics")->AddComponent<AAnalytics>()->gameObject()->SetActive(false);
    AAnalytics* a = AAnalytics::Instance(); // found on an inactive object
    ASSERT_NE(a, nullptr);
    engine::Debug::Capture log;
    a->UniqueDesignEvent("UniqueProgression:Rooftops:0_start");
    a->UniqueDesignEvent("UniqueProgression:Rooftops:0_start");
    a->UniqueDesignEvent("UniqueProgression:Rooftops:1_start");
    a->DesignEvent("UniqueProgression:Rooftops:0_start");
    // Four calls give three events: the repeated unique one is dropped, while the plain one passes
    // although its name is already marked as sent.
    EXPECT_EQ(sdk->events, (std::vector<std::string>{"UniqueProgression:Rooftops:0_start",
                                                     "UniqueProgression:Rooftops:1_start",
                                                     "UniqueProgression:Rooftops:0_start"}));
    // Two lines match the two sends of this name, so the dropped repeat is not logged either.
    EXPECT_EQ(log.Count("UniqueProgression:Rooftops:0_start"), 2);
    // The key is "Unique" put before the whole event name, hence the doubled word.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UniqueUniqueProgression:Rooftops:0_start", 0), 1);
    // Clearing the preferences removes the mark, as a new install would, so the same event goes
    // out a fourth time.
    engine::PlayerPrefs::DeleteAll();
    a->UniqueDesignEvent("UniqueProgression:Rooftops:0_start");
    EXPECT_EQ(sdk->events.size(), 4u);
    AnalyticsSdk::Install(nullptr);
}

TEST(AAnalytics, JsonLinesClientAppendsOneLinePerEventAndSurvivesAnUnwritablePath) {
    engine::testing::World world;
    const std::string path = ::testing::TempDir() + "analytics_test/analytics.jsonl";
    // The client appends, so lines left by an earlier run would break the count. Removing the
    // folder also makes the client create it again.
    std::filesystem::remove_all(::testing::TempDir() + "analytics_test");
    JsonLinesAnalyticsSdk sdk(path);
    sdk.NewDesignEvent("Progression:Rooftops:0_start");
    sdk.NewDesignEvent("Talent\"Tree");
    std::ifstream in(path);
    std::string l1, l2, l3;
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_FALSE(std::getline(in, l3));
    EXPECT_NE(l1.find("\"event\":\"Progression:Rooftops:0_start\""), std::string::npos) << l1;
    EXPECT_NE(l1.find("\"time\":\""), std::string::npos);
    EXPECT_NE(l2.find("Talent\\\"Tree"), std::string::npos) << l2;

    engine::Debug::Capture log;
    JsonLinesAnalyticsSdk broken("/proc/no-such-dir/analytics.jsonl");
    broken.NewDesignEvent("a");
    broken.NewDesignEvent("b");
    // Two failed writes give one message: the failure is reported once per client, not once per
    // event.
    EXPECT_EQ(log.Count("cannot be written"), 1);
}
