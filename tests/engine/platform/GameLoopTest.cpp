#include "engine/platform/GameLoop.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchOptionsTest, SizeIsReadAsWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"x960", false, 0, 0},
        {"540x", false, 0, 0},       {"540*960", false, 0, 0},        {"0x960", false, 0, 0},
        {"-5x10", false, 0, 0},      {"12x34x5", false, 0, 0},        {"99999x10", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(engine::ParseSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
}

// Counts frames and remembers the frame times it saw.
class FrameCounter : public engine::Behaviour {
public:
    int frames = 0;
    float lastDelta = 0;
    int quitAt = -1;
    void Update() override {
        ++frames;
        lastDelta = engine::Time::unscaledDeltaTime();
        if (frames == quitAt) engine::Application::Quit();
    }
};

TEST(GameLoopTest, HeadlessRunStepsFixedFramesWithoutARendererAndStopsOnQuit) {
    engine::testing::World world;
    auto* counter = world.Create("Counter")->AddComponent<FrameCounter>();
    engine::LaunchOptions options;
    options.headless = true;
    options.frames = 12;
    options.width = 720;
    options.height = 1280;
    {
        engine::GameLoop loop(options);
        const auto opened = loop.Open(world.runtime());
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_EQ(loop.renderer(), nullptr);
        EXPECT_FALSE(loop.windowed());
        EXPECT_TRUE(engine::Application::isHeadless);
        EXPECT_EQ(engine::Screen::width(), 720);
        EXPECT_EQ(engine::Screen::height(), 1280);
        EXPECT_EQ(loop.Run(world.runtime()), 0);
        EXPECT_EQ(counter->frames, 12);
        EXPECT_FLOAT_EQ(counter->lastDelta, 1.0f / 60.0f);

        counter->quitAt = 15;
        EXPECT_EQ(loop.Run(world.runtime()), 0);
        EXPECT_EQ(counter->frames, 15);
    }
    engine::Application::quitRequested = false;

    // Without a size a headless run pretends to be a 1080x1920 phone.
    engine::LaunchOptions defaults;
    defaults.headless = true;
    engine::GameLoop plain(defaults);
    ASSERT_TRUE(plain.Open(world.runtime()).ok());
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
}

TEST(GameLoopTest, PngThatCannotBeWrittenIsAnErrorNamingTheFile) {
    const auto unwritable =
        engine::WritePng("/no/such/folder/shot.png", 1, 1, std::vector<std::uint8_t>(4, 255));
    EXPECT_FALSE(unwritable.ok());
    EXPECT_NE(unwritable.error().find("/no/such/folder/shot.png"), std::string::npos) << unwritable.error();
    const auto empty = engine::WritePng("/tmp/empty.png", 2, 2, {});
    EXPECT_FALSE(empty.ok());
    EXPECT_NE(empty.error().find("no pixels"), std::string::npos) << empty.error();
}

TEST(FramePacerTest, AScreenLeftAloneSlowsToItsIdleOrRestingRateAndInputRestoresTheRateAtOnce) {
    using engine::FramePacer;
    constexpr int kIdle = FramePacer::kIdleFrameRate;
    constexpr double kAfter = FramePacer::kIdleAfterSeconds;
    constexpr double kLater = 2 * kAfter + 2;
    struct Step {
        double now;
        bool input, moved;
        int expected;
        int resting = 0; // the screen's resting rate
    };
    // One pacer through a session at a target of 60: frames are noted in order.
    const Step steps[] = {
        {0.0, false, false, 60},           // the first frame counts as activity
        {kAfter - 0.01, false, false, 60}, // not left alone long enough
        {kAfter, false, false, kIdle},     // left alone: slow
        {kAfter + 1, false, true, 60},     // something in the scene moves: full rate for the next frame
        {kAfter + 1.1, false, false, kIdle},
        {kAfter + 2, true, false, 60}, // a tap
        {2 * kAfter + 1.9, false, false, 60},
        {kLater, false, false, kIdle},
        // A screen whose scene moves in gentle loops (a menu's glow sweep) says so with a resting rate.
        {kLater + 1, false, true, 20, 20},       // left alone while it moves: the resting rate
        {kLater + 1.5, false, false, kIdle, 20}, // the sweep is over: still, slower yet
        {kLater + 2, false, true, 60, 90},       // a resting rate above the target is no slower
        {kLater + 3, true, true, 60, 20},        // a tap: the target for the very next frame
        {kLater + 3 + kAfter - 0.01, false, true, 60, 20},
        {kLater + 3 + kAfter, false, true, 20, 20},
    };
    FramePacer pacer;
    for (const Step& s : steps)
        EXPECT_EQ(pacer.Next(s.now, s.input, s.moved, 60, s.resting), s.expected) << "at " << s.now << " s";

    // A target already as slow, or none at all, is kept.
    FramePacer slow;
    EXPECT_EQ(slow.Next(0, false, false, 10), 10);
    EXPECT_EQ(slow.Next(10, false, false, 10), 10);
    FramePacer unpaced;
    EXPECT_EQ(unpaced.Next(0, false, false, 0), 0);
    EXPECT_EQ(unpaced.Next(10, false, false, 0), kIdle);
}

} // namespace
