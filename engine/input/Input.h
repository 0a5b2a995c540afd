#pragma once

#include "engine/core/Types.h"

#include <functional>
#include <vector>

// The platform's raw input event; only the input system looks inside it.
union SDL_Event;

namespace engine {

/// Keys the game and its tools read.
enum class KeyCode {
    None,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    /// A phone's back key (Android's "back"; SDL's AC Back).
    Back,
    Count
};

/// Where a touch is in its life.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen, in screen pixels (origin bottom-left, y up).
struct Touch {
    /// Stable id of the finger for the length of the touch.
    long long fingerId = 0;
    /// Current position.
    Vector2 position{0, 0};
    /// Movement since the last frame.
    Vector2 deltaPosition{0, 0};
    /// Phase in this frame.
    TouchPhase phase = TouchPhase::Began;
};

/// One raw input event as it reaches the game, before the frame applies it: a press, release or
/// move of a mouse button, a key or a finger (positions in screen pixels, origin bottom-left).
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, FingerDown, FingerUp, FingerMove };
    Kind kind = Kind::PointerMove;
    /// The mouse button (0 primary, 1 right, 2 middle) or the KeyCode.
    int code = 0;
    /// The finger's id (fingers only).
    long long finger = 0;
    Vector2 position{0, 0};
    /// Whether `position` is set (a release "where the pointer is" has none).
    bool hasPosition = false;
};

/// The player's input as the game reads it: the primary pointer (left mouse button or the first
/// touch), the other mouse buttons, touches and keys. Edges (down / up) hold for exactly one frame;
/// raw events (from SDL or simulated by tests) are queued and applied at the start of a frame, at
/// most one press or release per button and key per frame, so a tap that begins and ends between
/// two frames is still seen as a press in one frame and a release in the next.
class Input {
public:
    /// Whether the mouse button (0 primary, 1 right, 2 middle) went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Whether the mouse button is held this frame.
    static bool GetMouseButton(int button);
    /// Whether the mouse button was released this frame.
    static bool GetMouseButtonUp(int button);
    /// Position of the primary pointer in screen pixels (origin bottom-left, y up, z 0).
    static Vector3 mousePosition();
    /// Movement of the primary pointer since the previous frame, screen pixels.
    static Vector2 mouseDelta();
    /// Number of fingers on the screen this frame.
    static int touchCount();
    /// The i-th touch of this frame (0 ≤ i < touchCount()); a default touch when out of range.
    static Touch GetTouch(int index);

    /// Whether the key went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// Whether the key is held this frame.
    static bool GetKey(KeyCode key);
    /// Whether the key was released this frame.
    static bool GetKeyUp(KeyCode key);
    /// Whether any key or mouse button went down this frame.
    static bool anyKeyDown();

    /// Feeds one SDL event (mouse, finger, key); the platform's event hook calls this. Window
    /// coordinates (top-down, in window points) become drawable pixels with y up.
    static void HandleEvent(const SDL_Event& event);

    /// Queues a press of the primary pointer at a screen position (tests, automated play).
    static void SimulatePointerDown(Vector2 position);
    /// Queues a release of the primary pointer at a screen position.
    static void SimulatePointerUp(Vector2 position);
    /// Queues a release of the primary pointer where it is.
    static void SimulatePointerUp();
    /// Queues a move of the primary pointer.
    static void SimulatePointerMove(Vector2 position);
    /// Queues a key press.
    static void SimulateKeyDown(KeyCode key);
    /// Queues a key release.
    static void SimulateKeyUp(KeyCode key);

    /// Sees the events that arrived since the last frame, before the frame applies them, and may
    /// change them (recording and playing back runs); an empty hook removes it. Process-wide.
    static void SetArrivalHook(std::function<void(std::vector<InputEvent>& arrived)> hook);

    /// Applies the queued events to this frame's state (frame step 1; the input system calls it).
    static void BeginFrame();
    /// Forgets every state and queued event (start of a run).
    static void Reset();
    /// Hooks the input system into the running engine and takes the platform's SDL events
    /// (safe to call repeatedly).
    static void Install();
};

} // namespace engine
