#pragma once

#include "engine/core/Types.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

/// What a pointer handler is told.
struct PointerEventData {
    /// Pointer position in screen pixels (origin bottom-left, y up).
    Vector2 position{0, 0};
    /// Movement since the last frame, screen pixels.
    Vector2 delta{0, 0};
    /// Where the pointer went down.
    Vector2 pressPosition{0, 0};
    /// Mouse button (0 primary).
    int button = 0;
    /// Object that received the press (the one a click goes to), if any.
    GameObject* pointerPress = nullptr;
    /// Object that receives drag events, if any.
    GameObject* pointerDrag = nullptr;
    /// Topmost UI object under the pointer now, if any.
    GameObject* pointerCurrentRaycast = nullptr;
    /// Whether a drag is under way.
    bool dragging = false;
    /// Whether releasing now would still count as a click.
    bool eligibleForClick = false;
};

/// Told when the pointer goes down on the object (or on a child without its own handler).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down.
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

/// Told when the pointer that went down on the object is released (anywhere).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// The pointer was released.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Told when the pointer is pressed and released on the object without dragging away.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// The object was clicked or tapped.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// Told once when a drag starts on the object.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    /// The pointer moved far enough to start a drag.
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// Told on every frame of a drag in which the pointer moved.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// The pointer moved while dragging.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

/// Told once when a drag ends.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// The pointer was released after dragging.
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// One UI element under a screen point.
struct RaycastResult {
    /// The object hit.
    GameObject* gameObject = nullptr;
    /// The graphic hit.
    Graphic* graphic = nullptr;
    /// Canvas layer it was drawn in.
    Canvas* canvas = nullptr;
};

/// Sends the primary pointer's presses, releases, clicks and drags to UI elements. The target is
/// the topmost raycast-target graphic under the pointer (drawing order: canvas sorting order, then
/// the hierarchy, later siblings on top); inactive objects, disabled graphics and subtrees under a
/// CanvasGroup with blocksRaycasts off are skipped. Each event goes to the first object from the
/// target up its parents that has a handler for it, and to every enabled handler on that object.
class EventSystem {
public:
    /// Whether the primary pointer is over a UI element.
    static bool IsPointerOverGameObject();
    /// Same, for a touch id (one pointer is tracked, so the id is not used).
    static bool IsPointerOverGameObject(int pointerId);
    /// Every UI element under a screen point, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    /// The topmost UI object under a screen point, nullptr when none.
    static GameObject* Raycast(Vector2 screenPosition);
    /// How far (screen pixels) the pointer must move from the press before a drag starts.
    static inline float pixelDragThreshold = 10.0f;
    /// The object holding the current press, nullptr when the pointer is up.
    static GameObject* currentPressed();
    /// Processes this frame's pointer input (the UI system calls it in frame step 1).
    static void Process();
    /// Forgets any press in progress.
    static void Reset();
};

} // namespace engine
