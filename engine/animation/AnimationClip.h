#pragma once

// An animation clip: named curves that drive properties of an object and of its descendants,
// plus timed events. Clips are shared, read-only data; the Animator and Animation components
// hold their own playback state.
//
// Clip file (assets/animation/<Name>.clip, JSON; the data-asset loader leaves these alone):
//
//   {
//     "type": "AnimationClip",
//     "name": "Fighter_Punch",
//     "length": 0.45,                  // seconds; optional, defaults to the last key time
//     "wrapMode": "Once",              // Once | Loop | PingPong | ClampForever (default Once)
//     "curves": [
//       { "path": "Body/Hips/Spine/Chest/UpperArmR",   // "/"-separated, "" = the animated root
//         "property": "localEulerAngles.x",
//         "interpolation": "smooth",   // smooth (default) | linear | flat | constant
//         "keys": [[0, 0], [0.12, 20], [0.2, -90, 0, 0]] }   // [time, value(, inSlope, outSlope)]
//     ],
//     "events": [ { "time": 0.2, "function": "CallEvent", "string": "PunchHit" } ]
//   }
//
// Properties: localPosition.x|y|z, localEulerAngles.x|y|z (degrees), localScale.x|y|z,
// active (>= 0.5 is active), and every name registered with AnimatedProperties
// (for instance "CanvasGroup.alpha"), which drives the first component of that type on the
// target object. Keys given with two numbers get their slopes from "interpolation": smooth
// eases through the keys without overshooting them, flat eases in and out of every key,
// linear joins keys by straight lines, constant holds each key until the next.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct ClipReader;
}

/// What a clip does when its playback time runs past its length.
enum class WrapMode : std::uint8_t { Once, Loop, PingPong, ClampForever };

/// Which value of its target a curve drives.
enum class AnimatedChannel : std::uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
    Custom
};

/// A call that a clip makes when its playback passes the event's time.
struct AnimationEvent {
    /// Time of the event within the clip, seconds.
    float time = 0;
    /// Name of the handler to call on the animated object's components.
    std::string functionName;
    /// Text handed to the handler (may be empty).
    std::string stringParameter;
};

/// One curve of a clip and the property it drives.
struct AnimationCurveBinding {
    /// Path of the target below the animated root ("" for the root itself).
    std::string path;
    /// Property name as written in the clip ("localPosition.y", "CanvasGroup.alpha", ...).
    std::string property;
    /// The decoded kind of property.
    AnimatedChannel channel = AnimatedChannel::Custom;
    /// The values over the clip's time.
    AnimationCurve curve;
};

/// A named, shareable animation: curves on properties of a rig plus timed events.
class AnimationClip {
public:
    AnimationClip() = default;
    /// A clip with a name, wrap mode and (optionally) an explicit length in seconds.
    explicit AnimationClip(std::string clipName, WrapMode mode = WrapMode::Once, float lengthSeconds = -1.0f);

    /// Name the components and controllers use to find the clip.
    std::string name;
    /// What happens after the end of the clip.
    WrapMode wrapMode = WrapMode::Once;

    /// Length in seconds: the explicit length when set, else the time of the last key or event.
    float length() const { return length_ >= 0.0f ? length_ : contentLength_; }
    /// Sets an explicit length in seconds (a negative value goes back to the last key's time).
    void SetLength(float seconds) { length_ = seconds; }

    /// Adds (or replaces) the curve driving a property of the target at path.
    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    /// Adds an event; events are kept in time order (equal times keep the order added).
    void AddEvent(AnimationEvent event);
    /// Every curve with its target.
    const std::vector<AnimationCurveBinding>& curves() const { return curves_; }
    /// Every event, in time order.
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// Whether playback goes on for ever by repeating (Loop, PingPong).
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    /// The time within the clip at which a playback time (seconds since the start, >= 0) samples.
    float WrapTime(double playbackTime) const;

    /// Calls fn(index) for every event the playhead passes while playback time moves from `from`
    /// to `to` (seconds since the start, to >= from): once per pass, in the order passed. An event
    /// exactly at `from` is included only when includeFrom is set (the first step of a playback).
    template <typename F> void ForEachEventCrossed(double from, double to, bool includeFrom, F&& fn) const;

    /// Decodes a property name; false when it is neither built in nor registered.
    static bool ParseProperty(const std::string& property, AnimatedChannel& channel);

    /// Builds a clip from the text of a clip file; source names the file in error messages.
    static Result<std::shared_ptr<AnimationClip>> FromText(std::string_view text, const std::string& source);
    /// Reads a clip file.
    static Result<std::shared_ptr<AnimationClip>> LoadFile(const std::string& path);

private:
    friend struct detail::ClipReader;
    std::vector<AnimationCurveBinding> curves_;
    std::vector<AnimationEvent> events_;
    void Measure();

    float length_ = -1.0f;
    float contentLength_ = 0.0f; // time of the last key or event
};

template <typename F>
void AnimationClip::ForEachEventCrossed(double from, double to, bool includeFrom, F&& fn) const {
    if (events_.empty() || to < from) return;
    if (to == from && !includeFrom) return;
    const double len = length();
    const int n = static_cast<int>(events_.size());
    auto passed = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (len <= 0.0 || !isLooping()) {
        for (int i = 0; i < n; ++i) {
            double at = events_[static_cast<size_t>(i)].time;
            if (len > 0.0 && at > len) at = len;
            if (passed(at)) fn(i);
        }
        return;
    }
    // Repeating clips: pass k covers [k * len, (k + 1) * len]; a ping-pong pass runs backwards when k is odd.
    long long firstPass = static_cast<long long>(from / len) - 1;
    if (firstPass < 0) firstPass = 0;
    long long lastPass = static_cast<long long>(to / len);
    if (lastPass - firstPass > 10000) firstPass = lastPass - 10000;
    for (long long k = firstPass; k <= lastPass; ++k) {
        const double base = static_cast<double>(k) * len;
        const bool backwards = wrapMode == WrapMode::PingPong && (k % 2) == 1;
        for (int j = 0; j < n; ++j) {
            const int i = backwards ? n - 1 - j : j;
            double e = events_[static_cast<size_t>(i)].time;
            if (e > len) e = len;
            const double at = backwards ? base + (len - e) : base + e;
            if (passed(at)) fn(i);
        }
    }
}

} // namespace engine
