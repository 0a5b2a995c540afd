/*
 * Stores a clip's curves and events, maps playback time to clip time and reads clips from JSON.
 * FromText and LoadFile parse a document and pass it to ClipFromDocument; ReadClip checks its type
 * and ClipReader::Read fills the clip. Reading stops at the first problem, which the FieldReader
 * holds, so a caller gets a whole clip or an error. The order of reading matters: the wrap mode
 * decides how curve slopes are filled, and the length limits event times.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationReaders.h"
#include "engine/core/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

struct BuiltIn {
    const char* name;
    AnimatedChannel channel;
};

// Properties handled through a channel of their own. ParseProperty gives every other name the
// Custom channel.
constexpr BuiltIn kBuiltIns[] = {
    {"localPosition.x", AnimatedChannel::PositionX}, {"localPosition.y", AnimatedChannel::PositionY},
    {"localPosition.z", AnimatedChannel::PositionZ}, {"localEulerAngles.x", AnimatedChannel::EulerX},
    {"localEulerAngles.y", AnimatedChannel::EulerY}, {"localEulerAngles.z", AnimatedChannel::EulerZ},
    {"localScale.x", AnimatedChannel::ScaleX},       {"localScale.y", AnimatedChannel::ScaleY},
    {"localScale.z", AnimatedChannel::ScaleZ},       {"active", AnimatedChannel::Active},
};

// Catches misspelt built-in names. "localPosition.w" contains a dot and would otherwise pass as a
// Component.field name; the prefix test makes it an error instead.
bool LooksBuiltIn(const std::string& p) {
    return p.rfind("local", 0) == 0 || p == "active" || p == "Active";
}

// Ways to fill in the slopes of keys written without them. The clip does not keep the mode, just
// the slopes it produced.
enum class Interpolation { Smooth, Linear, Flat, Constant };

// A slope through a key that never overshoots its neighbours: flat at a peak or a valley,
// else the centred slope limited as monotone cubic interpolation requires.
float SmoothSlope(float left, float right, float centred) {
    // A product of zero or less means that the curve turns round at this key or is level on one
    // side.
    if (left * right <= 0) return 0.0f;
    // For keys (0, 0), (1, 1) and (6, 21) the slopes beside the middle key are 1 and 4 and the
    // centred slope is 21 / 6 = 3.5. The limit is 3 times the smaller, so the result is 3.
    const float limit = 3.0f * std::min(std::fabs(left), std::fabs(right));
    return std::clamp(centred, -limit, limit);
}

// Slopes for keys written without them. Explicit slopes (flags set) are left alone. A looping
// curve whose last key repeats the first (period = its time) eases through the seam as well.
void FillSlopes(std::vector<Keyframe>& keys, const std::vector<bool>& explicitSlopes, Interpolation mode,
                bool looping) {
    const size_t n = keys.size();
    auto segSlope = [&](size_t a, size_t b) {
        const float dt = keys[b].time - keys[a].time;
        // ReadKeys insists on rising times; the test keeps equal times from dividing by zero.
        return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    // Three keys are the least that give the seam a separate neighbour on each side. The first key
    // must be at 0 so that the last key's time is the full period.
    const bool cyclic = looping && n >= 3 && keys.front().time == 0.0f &&
                        std::fabs(keys.front().value - keys.back().value) < 1e-6f;
    for (size_t i = 0; i < n; ++i) {
        if (explicitSlopes[i]) continue;
        float in = 0, out = 0;
        switch (mode) {
        case Interpolation::Flat:
            break;
        case Interpolation::Constant:
            in = out = std::numeric_limits<float>::infinity();
            break;
        // Each side takes the slope of its own segment, so the curve may bend sharply at a key.
        // The outer sides of the first and last key have no segment and stay 0.
        case Interpolation::Linear:
            in = i > 0 ? segSlope(i - 1, i) : 0.0f;
            out = i + 1 < n ? segSlope(i, i + 1) : 0.0f;
            break;
        case Interpolation::Smooth:
            // An inner key gets one slope for both sides, so the curve passes through it without a
            // corner. End keys stay flat unless the curve is cyclic.
            if (i > 0 && i + 1 < n) {
                in = out = SmoothSlope(segSlope(i - 1, i), segSlope(i, i + 1), segSlope(i - 1, i + 1));
            } else if (cyclic) {
                // The seam: the key before the last one comes before the first, one period earlier.
                const float period = keys[n - 1].time;
                // For keys (0, 0), (0.25, 1), (0.75, -1), (1, 0) both gaps are 0.25 and the slopes
                // before and after the seam are both 4. The first and last key each get slope 4,
                // so the loop runs on without a pause.
                const float dtLeft = period - keys[n - 2].time;
                const float dtRight = keys[1].time;
                if (dtLeft > 0 && dtRight > 0) {
                    const float left = (keys[0].value - keys[n - 2].value) / dtLeft;
                    const float right = (keys[1].value - keys[0].value) / dtRight;
                    in = out =
                        SmoothSlope(left, right, (keys[1].value - keys[n - 2].value) / (dtLeft + dtRight));
                }
            }
            break;
        }
        // Slopes are worked out from times and values alone, so writing them in place does not
        // affect the keys still to come.
        keys[i].inTangent = in;
        keys[i].outTangent = out;
    }
}

} // namespace

AnimationClip::AnimationClip(std::string clipName, WrapMode mode, float lengthSeconds)
    : name(std::move(clipName)), wrapMode(mode), length_(lengthSeconds) {}

// Finds the time of the last key or event. It reads just the last key of each curve, which relies
// on keys being in time order, and it must run again after curves or events change.
void AnimationClip::Measure() {
    float last = 0.0f;
    for (const auto& c : curves_)
        if (!c.curve.keys().empty()) last = std::max(last, c.curve.keys().back().time);
    for (const auto& e : events_)
        last = std::max(last, e.time);
    contentLength_ = last;
}

// Path and property together identify a curve, so setting the same pair again replaces it. The
// result of ParseProperty is not checked: an unknown name is stored as Custom here, while in a
// clip file it is an error. The curve's slopes are taken as given.
void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
    AnimatedChannel channel = AnimatedChannel::Custom;
    ParseProperty(property, channel);
    for (auto& c : curves_) {
        if (c.path == path && c.property == property) {
            c.curve = std::move(curve);
            Measure();
            return;
        }
    }
    curves_.push_back(AnimationCurveBinding{path, property, channel, std::move(curve)});
    Measure();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Keeps events sorted by time, with equal times in the order they were added: with events at
    // 1, 1 and 2, a new one at 1 goes in third place.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    Measure();
}

float AnimationClip::WrapTime(double playbackTime) const {
    const double len = length();
    // Also keeps a zero length from reaching fmod, which would give NaN.
    if (len <= 0.0) return 0.0f;
    if (playbackTime < 0.0) playbackTime = 0.0;
    switch (wrapMode) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
        return static_cast<float>(std::min(playbackTime, len));
    case WrapMode::Loop:
        // With length 2, time 5 gives 1. Time 2 gives 0, so the exact end already shows the start.
        return static_cast<float>(std::fmod(playbackTime, len));
    case WrapMode::PingPong: {
        // One round trip takes twice the length. With length 2, time 3 leaves m = 3, which is on
        // the way back and gives 4 - 3 = 1; time 5 leaves m = 1 and gives 1 on the way out.
        const double m = std::fmod(playbackTime, 2.0 * len);
        return static_cast<float>(m <= len ? m : 2.0 * len - m);
    }
    }
    return 0.0f;
}

// Sets the channel whatever the outcome; the result says whether the name is acceptable.
bool AnimationClip::ParseProperty(const std::string& property, AnimatedChannel& channel) {
    for (const auto& b : kBuiltIns) {
        if (property == b.name) {
            channel = b.channel;
            return true;
        }
    }
    if (property == "Active") {
        channel = AnimatedChannel::Active;
        return true;
    }
    channel = AnimatedChannel::Custom;
    // Checks the form alone, not whether the property is registered: "Image.fillAmount" passes,
    // while "alpha", ".alpha" and "Image." do not. The search for a dot comes before front and
    // back, which must not be called on an empty string.
    return !LooksBuiltIn(property) && property.find('.') != std::string::npos && property.front() != '.' &&
           property.back() != '.';
}

namespace {

using nlohmann::json;

// Each reader returns whether the part read well; the first problem stays in the reader.

bool ReadWrapMode(jsonfields::FieldReader& r, const json& clipJson, WrapMode& out) {
    // The preset stands when the field is missing. It matches the first test, so the failure
    // branch, which looks the field up in a const object, is reached only when the field is there.
    std::string wrap = "Once";
    if (!r.Optional(clipJson, "wrapMode", "wrapMode", wrap)) return false;
    if (wrap == "Once" || wrap == "Default")
        out = WrapMode::Once;
    else if (wrap == "Loop")
        out = WrapMode::Loop;
    else if (wrap == "PingPong")
        out = WrapMode::PingPong;
    else if (wrap == "ClampForever")
        out = WrapMode::ClampForever;
    else
        return r.Fail("wrapMode", "expected Once, Loop, PingPong or ClampForever, found " +
                                      jsonfields::Found(clipJson["wrapMode"]));
    return true;
}

bool ReadInterpolation(jsonfields::FieldReader& r, const json& curve, const std::string& field,
                       Interpolation& mode) {
    std::string interp = "smooth";
    if (!r.Optional(curve, "interpolation", field + ".interpolation", interp)) return false;
    if (interp == "smooth")
        mode = Interpolation::Smooth;
    else if (interp == "linear")
        mode = Interpolation::Linear;
    else if (interp == "flat")
        mode = Interpolation::Flat;
    else if (interp == "constant")
        mode = Interpolation::Constant;
    else
        return r.Fail(field + ".interpolation", "expected smooth, linear, flat or constant, found " +
                                                    jsonfields::Found(curve["interpolation"]));
    return true;
}

// The keys of one curve: [time, value] or [time, value, inSlope, outSlope], times rising from 0.
bool ReadKeys(jsonfields::FieldReader& r, const json& keys, const std::string& where,
              std::vector<Keyframe>& frames, std::vector<bool>& explicitSlopes) {
    // Starting below every number lets the first key have any time from 0 up. Later keys must be
    // strictly later, so two keys cannot share a time.
    float lastTime = -std::numeric_limits<float>::infinity();
    for (size_t ki = 0; ki < keys.size(); ++ki) {
        const std::string kf = jsonfields::ItemPath(where + ".keys", ki);
        const json& k = keys[ki];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return r.Fail(kf, "expected [time, value] or [time, value, inSlope, outSlope], found " +
                                  jsonfields::Found(k));
        // A two-item key leaves both slopes at 0. Its flag in explicitSlopes, which runs parallel
        // to frames, is false, so FillSlopes replaces them; in a four-item key a written 0 is
        // kept.
        float v[4] = {0, 0, 0, 0};
        for (size_t e = 0; e < k.size(); ++e)
            if (!r.Value(k[e], jsonfields::ItemPath(kf, e), v[e])) return false;
        if (v[0] < 0.0f) return r.Fail(kf, "time must not be negative");
        if (v[0] <= lastTime) return r.Fail(kf, "key times must increase");
        lastTime = v[0];
        frames.emplace_back(v[0], v[1], v[2], v[3]);
        explicitSlopes.push_back(k.size() == 4);
    }
    return true;
}

bool ReadCurve(jsonfields::FieldReader& r, const json& c, const std::string& field, bool loops,
               AnimationCurveBinding& out) {
    if (!r.Object(c, field)) return false;
    std::string path, property;
    if (!r.Optional(c, "path", field + ".path", path) ||
        !r.Required(c, "property", field + ".property", property))
        return false;
    AnimatedChannel channel;
    if (!AnimationClip::ParseProperty(property, channel))
        return r.Fail(field + ".property", "unknown property \"" + property +
                                               "\" (expected localPosition.x|y|z, localEulerAngles.x|y|z, "
                                               "localScale.x|y|z, active, or a registered Component.field)");
    Interpolation mode = Interpolation::Smooth;
    if (!ReadInterpolation(r, c, field, mode)) return false;
    const json* keys = r.OptionalList(c, "keys", field + ".keys");
    // Tested before the missing or empty list, so that a problem already recorded is not followed
    // by a second one.
    if (r.failed()) return false;
    if (!keys || keys->empty()) return r.Fail(field + ".keys", "expected a list of keys");
    std::vector<Keyframe> frames;
    std::vector<bool> explicitSlopes;
    if (!ReadKeys(r, *keys, field, frames, explicitSlopes)) return false;
    // This waits until all keys are read, because a slope depends on the keys on both sides. loops
    // is true for Loop alone; PingPong turns back at its ends and has no seam to smooth.
    FillSlopes(frames, explicitSlopes, mode, loops);
    out = AnimationCurveBinding{path, property, channel, AnimationCurve(std::move(frames))};
    return true;
}

bool ReadEvent(jsonfields::FieldReader& r, const json& e, const std::string& field, float clipLength,
               AnimationEvent& ev) {
    if (!r.Object(e, field)) return false;
    if (!r.Required(e, "time", field + ".time", ev.time) ||
        !r.Required(e, "function", field + ".function", ev.functionName) ||
        !r.Optional(e, "string", field + ".string", ev.stringParameter))
        return false;
    if (ev.time < 0.0f) return r.Fail(field + ".time", "must not be negative");
    if (ev.functionName.empty()) return r.Fail(field + ".function", "must not be empty");
    // A negative clipLength means that the file gave no length, so there is no limit to check. An
    // event exactly at the end is accepted: time 2 in a clip of length 2 passes.
    if (clipLength >= 0.0f && ev.time > clipLength)
        return r.Fail(field + ".time", "after the end of the clip");
    return true;
}

// A whole clip file; nullptr when something in it is wrong (the reader says what).
std::shared_ptr<AnimationClip> ReadClip(jsonfields::FieldReader& r, const json& clipJson) {
    if (!r.Object(clipJson, "(file)")) return nullptr;
    std::string type;
    if (!r.Optional(clipJson, "type", "type", type)) return nullptr;
    // A file without a type is accepted; one that names a different type is refused.
    if (!type.empty() && type != "AnimationClip") {
        r.Fail("type", "expected \"AnimationClip\", found " + jsonfields::Found(clipJson["type"]));
        return nullptr;
    }
    return detail::ClipReader::Read(r, clipJson);
}

} // namespace

std::shared_ptr<AnimationClip> detail::ClipReader::Read(jsonfields::FieldReader& r,
                                                        const nlohmann::json& clipJson) {
    auto clip = std::make_shared<AnimationClip>();
    if (!r.Required(clipJson, "name", "name", clip->name)) return nullptr;
    if (clip->name.empty()) {
        r.Fail("name", "must not be empty");
        return nullptr;
    }
    if (!ReadWrapMode(r, clipJson, clip->wrapMode)) return nullptr;

    // -1 stands for no length given. The contains test below tells that apart from a file that
    // really says -1, which is refused like 0.
    float length = -1.0f;
    if (!r.Optional(clipJson, "length", "length", length)) return nullptr;
    if (clipJson.contains("length") && length <= 0.0f) {
        r.Fail("length", "must be above 0");
        return nullptr;
    }
    clip->length_ = length;

    if (const json* curves = r.OptionalList(clipJson, "curves", "curves")) {
        for (size_t ci = 0; ci < curves->size(); ++ci) {
            const std::string field = jsonfields::ItemPath("curves", ci);
            AnimationCurveBinding curve;
            if (!ReadCurve(r, (*curves)[ci], field, clip->wrapMode == WrapMode::Loop, curve)) return nullptr;
            // In a file a repeated path and property is an error, whereas SetCurve would replace
            // the earlier curve.
            for (const auto& existing : clip->curves_)
                if (existing.path == curve.path && existing.property == curve.property) {
                    r.Fail(field, "a second curve for \"" + curve.path + "\" " + curve.property);
                    return nullptr;
                }
            clip->curves_.push_back(std::move(curve));
        }
    }
    // A null list can mean that the field is absent, which is allowed, or that it could not be
    // read; failed() separates the two.
    if (r.failed()) return nullptr;

    if (const json* events = r.OptionalList(clipJson, "events", "events")) {
        for (size_t ei = 0; ei < events->size(); ++ei) {
            AnimationEvent ev;
            if (!ReadEvent(r, (*events)[ei], jsonfields::ItemPath("events", ei), clip->length_, ev))
                return nullptr;
            // AddEvent sorts by time, so the file may list events in any order.
            clip->AddEvent(std::move(ev));
        }
    }
    if (r.failed()) return nullptr;

    // The curves were appended directly, without SetCurve, so in a clip without events nothing has
    // measured them yet.
    clip->Measure();
    // A length alone is enough for a valid clip, even with nothing to animate.
    if (clip->curves_.empty() && clip->events_.empty() && clip->length_ < 0.0f) {
        r.Fail("curves", "a clip needs curves, events or a length");
        return nullptr;
    }
    return clip;
}

Result<std::shared_ptr<AnimationClip>> detail::ClipFromDocument(const nlohmann::json& document,
                                                                const std::string& source) {
    using Loaded = Result<std::shared_ptr<AnimationClip>>;
    jsonfields::FieldReader r(source);
    auto clip = ReadClip(r, document);
    // Each null from ReadClip comes with a failure recorded in the reader, so there is an error to
    // pass on.
    if (!clip) return Loaded::Fail(r.error());
    return Loaded::Ok(std::move(clip));
}

Result<std::shared_ptr<AnimationClip>> AnimationClip::FromText(std::string_view text,
                                                               const std::string& source) {
    auto document = jsonfields::ParseText(text, source);
    if (!document) return Result<std::shared_ptr<AnimationClip>>::Fail(document.error());
    return detail::ClipFromDocument(document.value(), source);
}

// Follows the same route as FromText, with the path also serving as the source name.
Result<std::shared_ptr<AnimationClip>> AnimationClip::LoadFile(const std::string& path) {
    auto document = jsonfields::ParseFile(path);
    if (!document) return Result<std::shared_ptr<AnimationClip>>::Fail(document.error());
    return detail::ClipFromDocument(document.value(), path);
}

} // namespace engine
