#pragma once

// How clip events reach the game: when playback passes an event, every component of the
// animated object (the object carrying the Animator or Animation) that implements
// AnimationEventListener is told, enabled or not. A listener looks at the event's function
// name and ignores the names it does not handle, so an event nobody handles does nothing.
//
// Two ways to listen:
//   * derive a component from AnimationEventListener and override OnAnimationEvent;
//   * register named callbacks on the object's AnimationEventHandlers component:
//       AnimationEventHandlers::On(*gameObject()).Register("CallEvent",
//           [this](const std::string& arg) { CallEvent(arg); });

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Implemented by components that want the events of their object's clips.
class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    /// Called when playback passes an event of a clip playing on this object.
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

/// Named callbacks for clip events, kept on the animated object.
class AnimationEventHandlers : public Component, public AnimationEventListener {
public:
    /// A handler receives the event's text argument.
    using Handler = std::function<void(const std::string& argument)>;

    /// The handlers component of an object, added when it has none yet.
    static AnimationEventHandlers& On(GameObject& go);

    /// Adds a handler for events with this function name (several handlers of one name all run, in order).
    void Register(std::string functionName, Handler handler);
    /// Removes every handler of this function name.
    void Unregister(std::string_view functionName);
    /// Number of handlers registered under a name.
    int HandlerCount(std::string_view functionName) const;

    /// Runs the handlers registered under the event's function name.
    void OnAnimationEvent(const AnimationEvent& event) override;

private:
    struct Entry {
        std::string name;
        Handler handler;
    };
    std::vector<Entry> handlers_;
};

namespace detail {
/// Delivers one event to every listener on the object.
void DispatchAnimationEvent(GameObject& go, const AnimationEvent& event);
} // namespace detail

} // namespace engine
