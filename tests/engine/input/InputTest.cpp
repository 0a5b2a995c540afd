#include "engine/input/Input.h"
#include "engine/core/Screen.h"
#include "engine/testing/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct Edges {
    bool down, held, up;
};

Edges Pointer() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
}
Edges Key(KeyCode k) {
    return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)};
}

void ExpectEdges(const Edges& got, const Edges& want, int frame) {
    EXPECT_EQ(got.down, want.down) << "down, frame " << frame;
    EXPECT_EQ(got.held, want.held) << "held, frame " << frame;
    EXPECT_EQ(got.up, want.up) << "up, frame " << frame;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { Input::Reset(); }
};

} // namespace

// A press held for two frames then released: down, held and up each show for exactly one frame.
TEST_F(InputTest, PointerAndKeyEdgesLastExactlyOneFrame) {
    engine::testing::World world;
    const Edges expected[] = {
        {true, true, false},   // pressed
        {false, true, false},  // held
        {false, true, false},  // held
        {false, false, true},  // released
        {false, false, false}, // idle
    };
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 0) {
            Input::SimulatePointerDown({100, 200});
            Input::SimulateKeyDown(KeyCode::Space);
        }
        if (frame == 3) {
            Input::SimulatePointerUp({110, 210});
            Input::SimulateKeyUp(KeyCode::Space);
        }
        world.Step();
        ExpectEdges(Pointer(), expected[frame], frame);
        ExpectEdges(Key(KeyCode::Space), expected[frame], frame);
        EXPECT_FALSE(Input::GetKey(KeyCode::H)) << "an untouched key, frame " << frame;
    }
    EXPECT_EQ(Input::mousePosition(), Vector3(110, 210, 0));
}

// A tap that begins and ends between two frames is not lost: the press shows in one frame and the
// release in the next.
TEST_F(InputTest, TapBetweenFramesIsSplitOverTwoFrames) {
    engine::testing::World world;
    Input::SimulatePointerDown({50, 60});
    Input::SimulatePointerUp({50, 60});
    Input::SimulateKeyDown(KeyCode::Q);
    Input::SimulateKeyUp(KeyCode::Q);
    world.Step();
    ExpectEdges(Pointer(), {true, true, false}, 1);
    ExpectEdges(Key(KeyCode::Q), {true, true, false}, 1);
    world.Step();
    ExpectEdges(Pointer(), {false, false, true}, 2);
    ExpectEdges(Key(KeyCode::Q), {false, false, true}, 2);
    world.Step();
    ExpectEdges(Pointer(), {false, false, false}, 3);
}

// Moves accumulate into the frame's delta; the position is in screen pixels with y up.
TEST_F(InputTest, PointerMovesGiveThePositionAndTheFrameDelta) {
    engine::testing::World world;
    Input::SimulatePointerMove({10, 10});
    world.Step();
    Input::SimulatePointerMove({30, 15});
    Input::SimulatePointerMove({40, 25});
    world.Step();
    EXPECT_EQ(Input::mousePosition(), Vector3(40, 25, 0));
    EXPECT_EQ(Input::mouseDelta(), Vector2(30, 15));
    world.Step();
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
}

// SDL's top-down coordinates become y-up drawable pixels; fingers fill the touch list; key repeats
// do not press again.
TEST_F(InputTest, SdlEventsAreConvertedToScreenPixels) {
    engine::testing::World world;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    Input::HandleEvent(e);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    Input::HandleEvent(f);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_h;
    Input::HandleEvent(k);
    world.Step();

    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 1720, 0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(540, 1440));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));

    Input::HandleEvent(k); // key repeat
    f.type = SDL_FINGERUP;
    Input::HandleEvent(f);
    world.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::H));
    EXPECT_TRUE(Input::GetKey(KeyCode::H));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A new run starts with nothing held, whatever the previous run left behind.
TEST_F(InputTest, NewRunStartsWithNothingHeld) {
    {
        engine::testing::World world;
        Input::SimulatePointerDown({1, 1});
        Input::SimulateKeyDown(KeyCode::Escape);
        world.Step(3);
        ASSERT_TRUE(Input::GetMouseButton(0));
    }
    engine::testing::World world;
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}
