/*
 * Checks that a recorded run survives being written as text and read back, that broken text is
 * refused with its line number, and that the assets hash and the save comparison notice changes.
 * The text is one header line followed by one line per entry: ReplayHeaderLine and ReplayEntryLine
 * write it, ParseReplay reads it whole. The parse result holds either a Replay or an error
 * message, so the tests check it before taking one or the other. The hash test works on real files
 * in a temp folder; the others stay in memory.
 */
#include "engine/platform/Replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

// The values are chosen to be awkward: the seed is above 2147483647 and so does not fit a signed
// 32-bit int, and the save mixes a float, an int and a string whose quotes and newline must be
// escaped to stay on one line.
ReplayHeader SomeHeader() {
    ReplayHeader h;
    h.gameVersion = "1.2.3";
    h.assetsHash = "00ff00ff00ff00ff";
    h.options = {"--chapter", "2"};
    h.seed = 4000000000u;
    h.clockStart = "12/1/2026 9:00:00 AM";
    h.screenWidth = 540;
    h.screenHeight = 960;
    h.fixedStep = false;
    h.save = {{"Coins", 12.5f}, {"LN", 3}, {"Name", std::string("a \"quoted\"\n line")}};
    return h;
}

// Fields the kind does not use keep their defaults, which lets the read-back test compare the same
// fields for every entry.
ReplayEntry Entry(ReplayEntry::Kind kind, long long frame) {
    ReplayEntry e;
    e.kind = kind;
    e.frame = frame;
    return e;
}

} // namespace

TEST(ReplayTest, EveryLineReadsBackAsWritten) {
    // Frame times and positions that are not short decimals must come back to the last bit, or a
    // replay drifts away from its run.
    std::vector<ReplayEntry> entries;
    auto frameTime = Entry(ReplayEntry::Kind::FrameTime, 0);
    frameTime.frameTime = 1.0f / 60.0f;
    entries.push_back(frameTime);
    // The finger id -(2^62 - 1) needs more bits than a double holds, so reading it through one
    // would change it. The events without a position check that hasPosition comes back false.
    const InputEvent inputs[] = {
        {InputEvent::Kind::PointerDown, 0, 0, {1.0f / 3.0f, 959.99994f}, true},
        {InputEvent::Kind::PointerUp, 2, 0, {0, 0}, false},
        {InputEvent::Kind::PointerMove, 0, 0, {-7.25f, 1e-7f}, true},
        {InputEvent::Kind::KeyDown, static_cast<int>(KeyCode::Escape), 0, {0, 0}, false},
        {InputEvent::Kind::KeyUp, static_cast<int>(KeyCode::F12), 0, {0, 0}, false},
        {InputEvent::Kind::FingerDown, 0, -4611686018427387903LL, {10, 20}, true},
        {InputEvent::Kind::FingerMove, 0, 7, {11, 21}, true},
        {InputEvent::Kind::FingerUp, 0, 7, {12, 22}, true},
    };
    for (const InputEvent& input : inputs) {
        auto e = Entry(ReplayEntry::Kind::Input, 1);
        e.input = input;
        entries.push_back(e);
    }
    // Five hours and a third of a second, 18000.333..., has no exact binary form, so this checks
    // the precision of a double where the frame time checks that of a float.
    auto jump = Entry(ReplayEntry::Kind::ClockJump, 1);
    jump.clockSeconds = 5 * 3600.0 + 1.0 / 3.0;
    entries.push_back(jump);
    auto end = Entry(ReplayEntry::Kind::End, 2);
    end.save = {{"Coins", 0.1f}};
    entries.push_back(end);

    std::string text = ReplayHeaderLine(SomeHeader()) + "\n";
    for (const ReplayEntry& e : entries)
        text += ReplayEntryLine(e) + "\n";
    const auto read = ParseReplay(text);
    ASSERT_TRUE(read) << read.error();
    const Replay& replay = read.value();
    const ReplayHeader want = SomeHeader();
    EXPECT_EQ(replay.header.gameVersion, want.gameVersion);
    EXPECT_EQ(replay.header.assetsHash, want.assetsHash);
    EXPECT_EQ(replay.header.options, want.options);
    EXPECT_EQ(replay.header.seed, want.seed);
    EXPECT_EQ(replay.header.clockStart, want.clockStart);
    EXPECT_EQ(replay.header.screenWidth, 540);
    EXPECT_EQ(replay.header.screenHeight, 960);
    EXPECT_FALSE(replay.header.fixedStep);
    EXPECT_EQ(FirstSaveDifference(want.save, replay.header.save), "");
    ASSERT_EQ(replay.entries.size(), entries.size());
    // Comparisons are exact, with no tolerance. Fields that a kind does not use are compared too
    // and must come back at their defaults.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ReplayEntry& a = entries[i];
        const ReplayEntry& b = replay.entries[i];
        SCOPED_TRACE(ReplayEntryLine(a));
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.frame, a.frame);
        EXPECT_EQ(b.frameTime, a.frameTime);
        EXPECT_EQ(b.clockSeconds, a.clockSeconds);
        EXPECT_EQ(b.input.kind, a.input.kind);
        EXPECT_EQ(b.input.code, a.input.code);
        EXPECT_EQ(b.input.finger, a.input.finger);
        EXPECT_EQ(b.input.hasPosition, a.input.hasPosition);
        EXPECT_EQ(b.input.position.x, a.input.position.x);
        EXPECT_EQ(b.input.position.y, a.input.position.y);
    }
    // End() gives a pointer, so it must be known to be non-null before the save is read through
    // it.
    ASSERT_NE(replay.End(), nullptr);
    EXPECT_EQ(replay.End()->save, end.save);
}

TEST(ReplayTest, ABrokenFileIsRefusedNamingTheLine) {
    const std::string header = ReplayHeaderLine(SomeHeader());
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "line 1: the header is missing (the file is empty)"},
        {"\n", "line 1: the header is missing"},
        {"[1, 2]\n", "line 1: a replay line is a JSON object"},
        {R"({"formatVersion":2})", "line 1: the format version is 2, this game reads 1"},
        {header.substr(0, header.find(",\"seed\"")) + "}", "line 1: the field \"seed\" is missing"},
        {R"({"formatVersion":1,"gameVersion":"1","assetsHash":"0","options":[],"seed":1,"clockStart":"soon",)"
         R"("screenWidth":5,"screenHeight":5,"fixedStep":true,"save":[]})",
         "line 1: \"clockStart\" is not a date and time: \"soon\""},
        {header + "\n{\"frame\":1,\"dt\":-1}", "line 2: \"dt\" must be a number from 0 to 3600, got -1"},
        {header + "\n{\"frame\":1.5,\"dt\":0.1}", "line 2: \"frame\" must be a whole number"},
        {header + "\n{\"frame\":1,\"input\":{\"kind\":\"pointerDown\",\"button\":3}}",
         "line 2: input: \"button\" must be a whole number from 0 to 2, got 3"},
        {header + "\n{\"frame\":1,\"input\":{\"kind\":\"fingerDown\",\"finger\":1}}",
         "line 2: input: the field \"x\" is missing"},
        {header + "\n{\"frame\":1,\"clock\":1e999}",
         "line 2: field 'clock': the number 1e999 is out of range"},
        {header + "\n\n{\"frame\":1,\"dt\":0.1,\"dt\":0.2}",
         "line 3: field 'dt': the key 'dt' is given twice"},
    };
    for (const Case& c : cases) {
        const auto read = ParseReplay(c.text);
        ASSERT_FALSE(read) << c.text;
        // The message only has to occur within the error, so the parser may put more text around
        // it.
        EXPECT_NE(read.error().find(c.message), std::string::npos) << read.error() << "\n  for: " << c.text;
    }
}

TEST(ReplayTest, AssetsHashFollowsEveryFileNameAndByte) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder;
    // remove_all then clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("hb-replay-hash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "level");
    const auto write = [&](const fs::path& file, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before AssetsHash reads it.
        std::ofstream(dir / file) << text;
    };
    write("level/a.json", "{\"floors\": 4}");
    write("b.json", "{}");
    const std::string first = AssetsHash(dir.string());
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(AssetsHash(dir.string()), first);
    // The new text is as long as the old one, so only the content can give the change away, not
    // the file size.
    write("level/a.json", "{\"floors\": 5}");
    const std::string edited = AssetsHash(dir.string());
    EXPECT_NE(edited, first) << "one byte changed";
    fs::rename(dir / "b.json", dir / "c.json");
    // Compared with the hash after the edit, not the first one, so that the rename alone has to
    // account for the difference.
    EXPECT_NE(AssetsHash(dir.string()), edited) << "a file renamed";
    fs::remove_all(dir);
}

TEST(ReplayTest, FirstSaveDifferenceNamesTheKey) {
    using Save = std::vector<std::pair<std::string, PlayerPrefs::StoredValue>>;
    // The lists here keep their keys in alphabetical order, also where \"Extra\" is put between
    // the other two.
    const Save base = {{"Coins", 10.0f}, {"LN", 2}};
    EXPECT_EQ(FirstSaveDifference(base, base), "");
    EXPECT_EQ(FirstSaveDifference(base, {{"Coins", 10.0f}, {"LN", 3}}),
              "\"LN\" should be 2 (int) but is 3 (int)");
    EXPECT_EQ(FirstSaveDifference(base, {{"LN", 2}}), "\"Coins\" should be 10 (float) but is not stored");
    EXPECT_EQ(FirstSaveDifference(base, {{"Coins", 10.0f}, {"Extra", std::string("x")}, {"LN", 2}}),
              "\"Extra\" is \"x\" (string) but should not be stored");
    // The type counts as well as the value: 10 stored as an int is not the same as 10 stored as a
    // float.
    EXPECT_EQ(FirstSaveDifference(base, {{"Coins", 10}, {"LN", 2}}),
              "\"Coins\" should be 10 (float) but is 10 (int)");
}
