/*
 * Turns SDL events and simulated ones into mouse, key and touch state that holds for a frame.
 * HandleEvent and the Simulate calls only append to arrived; BeginFrame, run through
 * InputSystem::PollInput, clears the last frame's edges, shows the arrivals to the hook, moves
 * them to the queue and applies them in order. The getters read the result. A button or key
 * changes at most once per frame, so a press and release that arrive together show on successive
 * frames. The state belongs to the current Runtime.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <deque>

namespace engine {

namespace {

constexpr int kMouseButtons = 3;
// Sizes the key table, which is indexed by KeyCode value. Slot 0 stays unused, since Apply and the
// getters accept only codes above 0.
constexpr int kKeys = static_cast<int>(KeyCode::Count);

using RawKind = InputEvent::Kind;
using RawEvent = InputEvent;

// held lasts until the opposite event; down and up are true only in the frame in which Apply
// changed held.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct TouchState {
    Touch touch;
    // Marks a finger that has lifted. The entry stays in the list for the rest of the frame so
    // that the Ended phase can be read, and BeginFrame then erases it.
    bool ended = false;
};

struct State {
    std::array<ButtonState, kMouseButtons> mouse{};
    std::array<ButtonState, kKeys> keys{};
    Vector2 pointer{0, 0};
    Vector2 previousPointer{0, 0};
    Vector2 delta{0, 0};
    std::vector<TouchState> touches;
    // Events not applied yet; between frames, those held back by an earlier BeginFrame.
    std::deque<RawEvent> queue;
    std::vector<RawEvent> arrived; // queued since the last frame
};

// The hook lives outside State, so it stays set across runs and through Input::Reset.
std::function<void(std::vector<InputEvent>&)>& ArrivalHook() {
    static std::function<void(std::vector<InputEvent>&)> hook;
    return hook;
}

// The input system of a runtime: its state, and frame step 1.
class InputSystem final : public System {
public:
    void PollInput() override { Input::BeginFrame(); }
    State state;
};

// The state of the running engine. With none running, reads see nothing held and writes go nowhere.
State& S() {
    if (Runtime* rt = Runtime::Current()) return rt->Get<InputSystem>().state;
    static State none;
    // Wiped on each call, so an event queued without a runtime is gone by the next access.
    none = State{};
    return none;
}

// Leaves queue and arrived alone, so events sent before the first frame are still applied in it.
// Input::Reset empties those two itself.
void ClearFrameState(State& s) {
    for (auto& b : s.mouse)
        b = ButtonState{};
    for (auto& k : s.keys)
        k = ButtonState{};
    s.touches.clear();
    s.delta = s.pointer = s.previousPointer = Vector2(0, 0);
}

// Applies one event; false when it would be a second edge of the same button or key this frame.
bool Apply(State& s, const RawEvent& e, std::array<bool, kMouseButtons>& mouseEdged,
           std::array<bool, kKeys>& keyEdged) {
    switch (e.kind) {
    case RawKind::PointerDown:
    case RawKind::PointerUp: {
        const int b = e.code;
        // True means the event is used up: an unknown button is dropped, where false would keep it
        // waiting frame after frame.
        if (b < 0 || b >= kMouseButtons) return true;
        const bool press = e.kind == RawKind::PointerDown;
        if (s.mouse[b].held == press) {
            if (e.hasPosition) s.pointer = e.position;
            return true; // no change of state (a repeated press or a release without press)
        }
        // Refuses before anything changes, position included, so the event can be replayed whole.
        // Down, up, down arriving together become a press in frame 1, a release in frame 2 and a
        // press in frame 3.
        if (mouseEdged[b]) return false;
        mouseEdged[b] = true;
        if (e.hasPosition) s.pointer = e.position;
        s.mouse[b].held = press;
        (press ? s.mouse[b].down : s.mouse[b].up) = true;
        return true;
    }
    case RawKind::PointerMove:
        s.pointer = e.position;
        return true;
    case RawKind::KeyDown:
    case RawKind::KeyUp: {
        const int k = e.code;
        if (k <= 0 || k >= kKeys) return true;
        const bool press = e.kind == RawKind::KeyDown;
        if (s.keys[k].held == press) return true; // key repeat
        if (keyEdged[k]) return false;
        keyEdged[k] = true;
        s.keys[k].held = press;
        (press ? s.keys[k].down : s.keys[k].up) = true;
        return true;
    }
    case RawKind::FingerDown: {
        // Ended entries do not count here, so a finger id reused in the frame of its release
        // starts a new touch.
        for (auto& t : s.touches)
            if (t.touch.fingerId == e.finger && !t.ended) return true;
        TouchState t;
        t.touch.fingerId = e.finger;
        t.touch.position = e.position;
        t.touch.phase = TouchPhase::Began;
        s.touches.push_back(t);
        return true;
    }
    case RawKind::FingerMove:
    case RawKind::FingerUp:
        for (auto& t : s.touches) {
            if (t.touch.fingerId != e.finger || t.ended) continue;
            // Applying the release now would overwrite Began, and the game would never see the
            // touch start. By the next frame BeginFrame has made the phase Stationary, so the
            // release goes through.
            if (e.kind == RawKind::FingerUp && t.touch.phase == TouchPhase::Began) return false; // next frame
            // Adds up all moves of the frame and must run before position is overwritten: going
            // from 10 to 14 to 20 gives 4 + 6 = 10.
            t.touch.deltaPosition += e.position - t.touch.position;
            t.touch.position = e.position;
            if (e.kind == RawKind::FingerUp) {
                t.touch.phase = TouchPhase::Ended;
                t.ended = true;
            } else if (t.touch.phase != TouchPhase::Began) {
                // A touch that began this frame keeps the Began phase, though its position and
                // delta have already followed the move.
                t.touch.phase = TouchPhase::Moved;
            }
        }
        return true;
    }
    return true;
}

void Queue(RawEvent e) {
    // Makes sure the input system is registered with the current runtime, as otherwise nothing
    // would poll the event.
    Input::Install();
    S().arrived.push_back(e);
}

// Window points (top-down) to drawable pixels (bottom-up); HiDPI windows have more pixels than points.
Vector2 FromWindow(Uint32 windowId, float x, float y) {
    float sx = 1.0f;
    float sy = 1.0f;
    // An unknown window id, or a window of size 0, leaves both factors at 1.
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
            sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
        }
    }
    // With an 800 by 600 point window and a 1600 by 1200 pixel screen both factors are 2, so (100,
    // 50) becomes (200, 1100).
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

} // namespace

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && S().mouse[static_cast<size_t>(button)].down;
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kMouseButtons && S().mouse[static_cast<size_t>(button)].held;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && S().mouse[static_cast<size_t>(button)].up;
}
Vector3 Input::mousePosition() {
    return {S().pointer, 0.0f};
}
Vector2 Input::mouseDelta() {
    return S().delta;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // A bad index gives a default Touch, so a caller may ask without checking touchCount first.
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<size_t>(index)].touch;
}

bool Input::GetKeyDown(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeys && S().keys[static_cast<size_t>(k)].down;
}
bool Input::GetKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeys && S().keys[static_cast<size_t>(k)].held;
}
bool Input::GetKeyUp(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeys && S().keys[static_cast<size_t>(k)].up;
}
bool Input::anyKeyDown() {
    const State& s = S();
    return std::any_of(s.mouse.begin(), s.mouse.end(), [](const ButtonState& b) { return b.down; }) ||
           std::any_of(s.keys.begin(), s.keys.end(), [](const ButtonState& b) { return b.down; });
}

namespace {

// The key for an SDL key code (KeyCode::None when the game does not use it).
KeyCode FromSDLKey(SDL_Keycode key) {
    // The range mappings need letters, digits and function keys to be consecutive in KeyCode as
    // they are in SDL; a value inserted among them would shift the keys after it.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_AC_BACK:
        return KeyCode::Back;
    default:
        return KeyCode::None;
    }
}

} // namespace

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = -1;
        // The game counts left, right, middle as 0, 1, 2, while SDL puts middle before right.
        // Other buttons keep -1 and are ignored.
        if (event.button.button == SDL_BUTTON_LEFT) b = 0;
        if (event.button.button == SDL_BUTTON_RIGHT) b = 1;
        if (event.button.button == SDL_BUTTON_MIDDLE) b = 2;
        if (b < 0) return;
        RawEvent e{event.type == SDL_MOUSEBUTTONDOWN ? RawKind::PointerDown : RawKind::PointerUp, b};
        e.position = FromWindow(event.button.windowID, static_cast<float>(event.button.x),
                                static_cast<float>(event.button.y));
        e.hasPosition = true;
        Queue(e);
        return;
    }
    case SDL_MOUSEMOTION: {
        RawEvent e{RawKind::PointerMove};
        e.position = FromWindow(event.motion.windowID, static_cast<float>(event.motion.x),
                                static_cast<float>(event.motion.y));
        e.hasPosition = true;
        Queue(e);
        return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // SDL reports fingers normalised to the window, top-down. It also synthesises mouse events for
        // the first finger, which drive the primary pointer; fingers here only feed the touch list.
        RawKind kind = event.type == SDL_FINGERDOWN ? RawKind::FingerDown
                       : event.type == SDL_FINGERUP ? RawKind::FingerUp
                                                    : RawKind::FingerMove;
        RawEvent e{kind};
        e.finger = static_cast<long long>(event.tfinger.fingerId);
        // Flips y to bottom-up pixels: y = 0.25 on a screen 800 pixels high gives 600.
        e.position = {event.tfinger.x * static_cast<float>(Screen::width()),
                      (1.0f - event.tfinger.y) * static_cast<float>(Screen::height())};
        e.hasPosition = true;
        Queue(e);
        return;
    }
    case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus never arrive: let go of all.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // These releases carry no position, so the pointer stays where it was, and Apply
            // ignores the ones for buttons and keys that are not held.
            for (int b = 0; b < kMouseButtons; ++b)
                Queue(RawEvent{RawKind::PointerUp, b});
            for (int k = 1; k < kKeys; ++k)
                Queue(RawEvent{RawKind::KeyUp, k});
        }
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode k = FromSDLKey(event.key.keysym.sym);
        if (k == KeyCode::None) return;
        // Auto-repeated key presses are queued as well; Apply drops them because the key is
        // already held.
        Queue(RawEvent{event.type == SDL_KEYDOWN ? RawKind::KeyDown : RawKind::KeyUp, static_cast<int>(k)});
        return;
    }
    default:
        return;
    }
}

void Input::SimulatePointerDown(Vector2 position) {
    // Simulated positions skip FromWindow, so they must already be in drawable pixels with y
    // pointing up.
    RawEvent e{RawKind::PointerDown, 0};
    e.position = position;
    e.hasPosition = true;
    Queue(e);
}
void Input::SimulatePointerUp(Vector2 position) {
    RawEvent e{RawKind::PointerUp, 0};
    e.position = position;
    e.hasPosition = true;
    Queue(e);
}
void Input::SimulatePointerUp() {
    // Without a position the release happens wherever the pointer is by then.
    Queue(RawEvent{RawKind::PointerUp, 0});
}
void Input::SimulatePointerMove(Vector2 position) {
    RawEvent e{RawKind::PointerMove};
    e.position = position;
    e.hasPosition = true;
    Queue(e);
}
void Input::SimulateKeyDown(KeyCode key) {
    Queue(RawEvent{RawKind::KeyDown, static_cast<int>(key)});
}
void Input::SimulateKeyUp(KeyCode key) {
    Queue(RawEvent{RawKind::KeyUp, static_cast<int>(key)});
}

void Input::BeginFrame() {
    State& s = S();
    // The first frame of a run starts from nothing held (an earlier run may have left state).
    if (Time::frameCount() <= 1) ClearFrameState(s);
    // Edges are cleared before new events are applied, while held carries over to this frame.
    for (auto& b : s.mouse)
        b.down = b.up = false;
    for (auto& k : s.keys)
        k.down = k.up = false;
    s.touches.erase(
        std::remove_if(s.touches.begin(), s.touches.end(), [](const TouchState& t) { return t.ended; }),
        s.touches.end());
    // Phases and deltas start fresh, so a finger without events this frame reads as Stationary
    // with no movement. Ended touches are already gone at this point.
    for (auto& t : s.touches) {
        t.touch.deltaPosition = Vector2(0, 0);
        if (t.touch.phase == TouchPhase::Began || t.touch.phase == TouchPhase::Moved)
            t.touch.phase = TouchPhase::Stationary;
    }
    s.previousPointer = s.pointer;

    // The hook gets the list itself and can change, add or remove events before they are queued.
    // Events held back from earlier frames are not shown to it again.
    if (ArrivalHook()) ArrivalHook()(s.arrived);
    // New arrivals go behind the held-back events, which keeps the order in which things happened.
    s.queue.insert(s.queue.end(), s.arrived.begin(), s.arrived.end());
    s.arrived.clear();

    // Apply the queued events in order, except that an event which would be a second press or
    // release of the same thing this frame waits for the next frame, together with the later events
    // of that thing (the mouse, one key, one finger); other devices go on.
    std::array<bool, kMouseButtons> mouseEdged{};
    std::array<bool, kKeys> keyEdged{};
    bool mouseBlocked = false;
    std::vector<int> keysBlocked;
    std::vector<long long> fingersBlocked;
    std::deque<RawEvent> waiting;
    for (const RawEvent& e : s.queue) {
        const bool isMouse =
            e.kind == RawKind::PointerDown || e.kind == RawKind::PointerUp || e.kind == RawKind::PointerMove;
        const bool isKey = e.kind == RawKind::KeyDown || e.kind == RawKind::KeyUp;
        // The mouse is blocked as a whole, moves included, so the pointer cannot run ahead of a
        // waiting click. Keys are blocked by code and fingers by id, so pressing one key twice
        // does not delay another.
        const bool blocked =
            isMouse ? mouseBlocked
            : isKey
                ? std::find(keysBlocked.begin(), keysBlocked.end(), e.code) != keysBlocked.end()
                : std::find(fingersBlocked.begin(), fingersBlocked.end(), e.finger) != fingersBlocked.end();
        if (!blocked && Apply(s, e, mouseEdged, keyEdged)) continue;
        waiting.push_back(e);
        if (isMouse)
            mouseBlocked = true;
        else if (isKey)
            keysBlocked.push_back(e.code);
        else
            fingersBlocked.push_back(e.finger);
    }
    // The held-back events become the start of the next frame's queue; they are collected apart
    // because the loop is still reading the old one.
    s.queue.swap(waiting);
    // Taken after all events of the frame, so it is the net movement: from x = 10 to 15 and back
    // to 12 gives 2.
    s.delta = s.pointer - s.previousPointer;
}

// Also drops events that are still waiting, so nothing sent before the call shows up in a later
// frame.
void Input::Reset() {
    State& s = S();
    ClearFrameState(s);
    s.queue.clear();
    s.arrived.clear();
}

void Input::SetArrivalHook(std::function<void(std::vector<InputEvent>& arrived)> hook) {
    ArrivalHook() = std::move(hook);
}

// Queue calls this for every event, so AddSystem is handed the same system repeatedly and has to
// cope with one it already holds. Without a runtime nothing happens.
void Input::Install() {
    Runtime* rt = Runtime::Current();
    if (rt) rt->AddSystem(&rt->Get<InputSystem>()); // safe at any point of the frame
}

} // namespace engine
