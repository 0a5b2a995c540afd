/*
 * Turns the primary pointer's state into handler calls, one step per call of Process. A press
 * raycasts the UI and stores which object holds the press and which one would be dragged; releases
 * and drags then go to those stored objects, whatever lies under the pointer by then. Both are
 * kept in the runtime's PointerState, next to the event data that handlers receive by reference.
 * Raycasts walk the drawn elements through UISystem and test each graphic in its own local space.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {

struct PointerState {
    bool pressed = false;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    PointerEventData data;
};

// The pointer of one runtime.
struct PointerSystem final : Subsystem {
    PointerState state;
};

// With no engine running there is no pointer: reads see nothing pressed, writes go nowhere.
PointerState& P() {
    if (Runtime* rt = Runtime::Current()) return rt->Get<PointerSystem>().state;
    static PointerState none;
    none = PointerState{};
    return none;
}

template <typename I> std::vector<I*> HandlersOn(GameObject* go) {
    std::vector<I*> out;
    if (!go || !go->IsAlive()) return out;
    for (Component* c : go->AllComponents())
        if (auto* h = dynamic_cast<I*>(c); h && c->isActiveAndEnabled()) out.push_back(h);
    return out;
}

// The first object from `go` up its parents with a live handler of kind I.
template <typename I> GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g;) {
        if (!HandlersOn<I>(g).empty()) return g;
        Transform* p = g->transform()->parent();
        g = p ? p->gameObject() : nullptr;
    }
    return nullptr;
}

void Fill(PointerEventData& d) {
    PointerState& p = P();
    d.pointerPress = p.press.get();
    d.pointerDrag = p.drag.get();
}

// Handlers on one object share the same event data, so a change made by one is seen by the next;
// the press and drag pointers are refreshed before each call.
template <typename I, typename F> void Execute(GameObject* go, F&& call) {
    PointerEventData& d = P().data;
    for (I* h : HandlersOn<I>(go)) {
        Fill(d);
        call(*h, d);
    }
}

} // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> hits; // in drawing order; reversed at the end
    UISystem::Instance().Traverse([&](Graphic& g, const UINodeState& st) {
        if (!g.raycastTarget || !st.blocksRaycasts) return;
        if (st.clipped && !st.clip.Contains(screenPosition)) return;
        // The clip is tested in screen pixels but HitTest takes local units, so the inverse of the
        // element's matrix brings the point back.
        const glm::vec4 local = glm::inverse(st.matrix) * glm::vec4(screenPosition, 0, 1);
        if (!g.HitTest({local.x, local.y})) return;
        hits.push_back(RaycastResult{g.gameObject(), &g, st.layer});
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPosition) {
    const auto hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() {
    const Vector3 p = Input::mousePosition();
    return Raycast({p.x, p.y}) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int /*pointerId*/) {
    return IsPointerOverGameObject();
}

// Null also comes back while the button is held if the press found no handler, or once a drag has
// taken the press away.
GameObject* EventSystem::currentPressed() {
    const PointerState& p = P();
    return p.pressed ? p.press.get() : nullptr;
}

// Handlers are not told: neither a release nor a drag end is sent.
void EventSystem::Reset() {
    P() = PointerState{};
}

void EventSystem::Process() {
    PointerState& p = P();
    PointerEventData& d = p.data;
    const Vector3 mp = Input::mousePosition();
    d.position = {mp.x, mp.y};
    d.delta = Input::mouseDelta();
    d.button = 0;

    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    // A press in progress carries on without a button change, since drags and lost releases are
    // dealt with further down.
    if (!down && !up && !p.pressed) return; // nothing to do while the pointer is up

    GameObject* hit = Raycast(d.position);
    d.pointerCurrentRaycast = hit;

    if (down) {
        // d refers to p.data, so this clears it too, and position, delta and raycast have to be
        // filled in again.
        p = PointerState{};
        p.pressed = true;
        d.position = {mp.x, mp.y};
        d.delta = Input::mouseDelta();
        d.pressPosition = d.position;
        d.pointerCurrentRaycast = hit;
        d.eligibleForClick = true;
        d.dragging = false;
        GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
        // Without a down handler up the chain, the click handler's object holds the press, so that
        // the release can match it.
        p.press = downTarget ? downTarget : FindHandler<IPointerClickHandler>(hit);
        p.drag = FindHandler<IDragHandler>(hit);
        if (downTarget)
            Execute<IPointerDownHandler>(
                downTarget, [](IPointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); });
    }

    // A press and release within one frame run both blocks in the same call, so a quick tap still
    // clicks.
    if (up && p.pressed) {
        GameObject* press = p.press.get();
        if (press)
            Execute<IPointerUpHandler>(press,
                                       [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
        // Looked up afresh from what is under the pointer now; if that leads to another object
        // than the press, no click is sent.
        GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
        if (press && press == clickTarget && d.eligibleForClick)
            Execute<IPointerClickHandler>(
                press, [](IPointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); });
        if (GameObject* drag = p.drag.get(); drag && d.dragging)
            Execute<IEndDragHandler>(drag, [](IEndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); });
        p = PointerState{};
        return;
    }

    if (!held) { // the release was lost (input reset): drop the press quietly
        p = PointerState{};
        return;
    }

    GameObject* drag = p.drag.get();
    if (!drag) return;
    // With the default threshold of 10, a press at (100, 100) and a pointer at (106, 108) are
    // exactly 10 apart, which starts the drag.
    if (!d.dragging && glm::length(d.position - d.pressPosition) >= pixelDragThreshold) {
        Execute<IBeginDragHandler>(drag, [](IBeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    if (!d.dragging) return;
    // A drag takes the press away from a different object (a button inside a scroller).
    if (GameObject* press = p.press.get(); press && press != drag) {
        Execute<IPointerUpHandler>(press,
                                   [](IPointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); });
        d.eligibleForClick = false;
        // Forgetting the press keeps a second OnPointerUp from being sent at the real release.
        p.press.Reset();
    }
    if (d.delta != Vector2(0, 0))
        Execute<IDragHandler>(drag, [](IDragHandler& h, PointerEventData& e) { h.OnDrag(e); });
}

} // namespace engine
