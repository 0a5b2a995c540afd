#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

struct BuiltIn {
    const char* name;
    AnimatedChannel channel;
};

constexpr BuiltIn kBuiltIns[] = {
    {"localPosition.x", AnimatedChannel::PositionX}, {"localPosition.y", AnimatedChannel::PositionY},
    {"localPosition.z", AnimatedChannel::PositionZ}, {"localEulerAngles.x", AnimatedChannel::EulerX},
    {"localEulerAngles.y", AnimatedChannel::EulerY}, {"localEulerAngles.z", AnimatedChannel::EulerZ},
    {"localScale.x", AnimatedChannel::ScaleX},       {"localScale.y", AnimatedChannel::ScaleY},
    {"localScale.z", AnimatedChannel::ScaleZ},       {"active", AnimatedChannel::Active},
};

bool LooksBuiltIn(const std::string& p) {
    return p.rfind("local", 0) == 0 || p == "active" || p == "Active";
}

enum class Interpolation { Smooth, Linear, Flat, Constant };

// A slope through a key that never overshoots its neighbours: flat at a peak or a valley,
// else the centred slope limited as monotone cubic interpolation requires.
float SmoothSlope(float left, float right, float centred) {
    if (left * right <= 0) return 0.0f;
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
        return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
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
        case Interpolation::Linear:
            in = i > 0 ? segSlope(i - 1, i) : 0.0f;
            out = i + 1 < n ? segSlope(i, i + 1) : 0.0f;
            break;
        case Interpolation::Smooth:
            if (i > 0 && i + 1 < n) {
                in = out = SmoothSlope(segSlope(i - 1, i), segSlope(i, i + 1), segSlope(i - 1, i + 1));
            } else if (cyclic) {
                // The seam: the key before the last one comes before the first, one period earlier.
                const float period = keys[n - 1].time;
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
        keys[i].inTangent = in;
        keys[i].outTangent = out;
    }
}

} // namespace

AnimationClip::AnimationClip(std::string clipName, WrapMode mode, float lengthSeconds)
    : name(std::move(clipName)), wrapMode(mode), length_(lengthSeconds) {}

void AnimationClip::Measure() {
    float last = 0.0f;
    for (const auto& c : curves_)
        if (!c.curve.keys().empty()) last = std::max(last, c.curve.keys().back().time);
    for (const auto& e : events_)
        last = std::max(last, e.time);
    contentLength_ = last;
}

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
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    Measure();
}

float AnimationClip::WrapTime(double playbackTime) const {
    const double len = length();
    if (len <= 0.0) return 0.0f;
    if (playbackTime < 0.0) playbackTime = 0.0;
    switch (wrapMode) {
    case WrapMode::Once:
    case WrapMode::ClampForever:
        return static_cast<float>(std::min(playbackTime, len));
    case WrapMode::Loop:
        return static_cast<float>(std::fmod(playbackTime, len));
    case WrapMode::PingPong: {
        const double m = std::fmod(playbackTime, 2.0 * len);
        return static_cast<float>(m <= len ? m : 2.0 * len - m);
    }
    }
    return 0.0f;
}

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
    return !LooksBuiltIn(property) && property.find('.') != std::string::npos && property.front() != '.' &&
           property.back() != '.';
}

namespace {

// Each reader returns the error message, empty when the part read well.

std::string ReadWrapMode(animjson::Reader& r, const nlohmann::json& json, const std::string& source,
                         WrapMode& out) {
    std::string wrap = "Once";
    if (!r.OptText(json, "wrapMode", "wrapMode", wrap)) return r.error();
    if (wrap == "Once" || wrap == "Default")
        out = WrapMode::Once;
    else if (wrap == "Loop")
        out = WrapMode::Loop;
    else if (wrap == "PingPong")
        out = WrapMode::PingPong;
    else if (wrap == "ClampForever")
        out = WrapMode::ClampForever;
    else
        return source + ": wrapMode: expected Once, Loop, PingPong or ClampForever, found \"" + wrap + "\"";
    return {};
}

std::string ReadInterpolation(const std::string& interp, const std::string& where, Interpolation& mode) {
    if (interp == "smooth")
        mode = Interpolation::Smooth;
    else if (interp == "linear")
        mode = Interpolation::Linear;
    else if (interp == "flat")
        mode = Interpolation::Flat;
    else if (interp == "constant")
        mode = Interpolation::Constant;
    else
        return where + ".interpolation: expected smooth, linear, flat or constant, found \"" + interp + "\"";
    return {};
}

// The keys of one curve: [time, value] or [time, value, inSlope, outSlope], times rising from 0.
std::string ReadKeys(const nlohmann::json& keys, const std::string& where, std::vector<Keyframe>& frames,
                     std::vector<bool>& explicitSlopes) {
    float lastTime = -std::numeric_limits<float>::infinity();
    for (size_t ki = 0; ki < keys.size(); ++ki) {
        const std::string kf = where + ".keys[" + std::to_string(ki) + "]";
        const nlohmann::json& k = keys[ki];
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return kf + ": expected [time, value] or [time, value, inSlope, outSlope]";
        float v[4] = {0, 0, 0, 0};
        for (size_t e = 0; e < k.size(); ++e) {
            if (!k[e].is_number() || !std::isfinite(k[e].get<double>()))
                return kf + ": expected numbers, found " + animjson::KindOf(k[e]);
            v[e] = static_cast<float>(k[e].get<double>());
        }
        if (v[0] < 0.0f) return kf + ": time must not be negative";
        if (v[0] <= lastTime) return kf + ": key times must increase";
        lastTime = v[0];
        frames.emplace_back(v[0], v[1], v[2], v[3]);
        explicitSlopes.push_back(k.size() == 4);
    }
    return {};
}

std::string ReadCurve(animjson::Reader& r, const nlohmann::json& c, const std::string& field,
                      const std::string& source, bool loops, AnimationCurveBinding& out) {
    if (!r.IsObject(c, field)) return r.error();
    std::string path, property, interp = "smooth";
    if (!r.OptText(c, "path", field + ".path", path) ||
        !r.Text(c, "property", field + ".property", property) ||
        !r.OptText(c, "interpolation", field + ".interpolation", interp))
        return r.error();
    AnimatedChannel channel;
    if (!AnimationClip::ParseProperty(property, channel))
        return source + ": " + field + ".property: unknown property \"" + property +
               "\" (expected localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, "
               "active, or a registered Component.field)";
    Interpolation mode = Interpolation::Smooth; // set by ReadInterpolation
    if (std::string e = ReadInterpolation(interp, field, mode); !e.empty()) return source + ": " + e;
    const nlohmann::json* keys = r.OptArray(c, "keys", field + ".keys");
    if (r.failed()) return r.error();
    if (!keys || keys->empty()) return source + ": " + field + ".keys: expected a list of keys";
    std::vector<Keyframe> frames;
    std::vector<bool> explicitSlopes;
    if (std::string e = ReadKeys(*keys, field, frames, explicitSlopes); !e.empty()) return source + ": " + e;
    FillSlopes(frames, explicitSlopes, mode, loops);
    out = AnimationCurveBinding{path, property, channel, AnimationCurve(std::move(frames))};
    return {};
}

std::string ReadEvent(animjson::Reader& r, const nlohmann::json& e, const std::string& field,
                      const std::string& source, float clipLength, AnimationEvent& ev) {
    if (!r.IsObject(e, field)) return r.error();
    if (!r.Number(e, "time", field + ".time", ev.time) ||
        !r.Text(e, "function", field + ".function", ev.functionName) ||
        !r.OptText(e, "string", field + ".string", ev.stringParameter))
        return r.error();
    if (ev.time < 0.0f) return source + ": " + field + ".time: must not be negative";
    if (ev.functionName.empty()) return source + ": " + field + ".function: must not be empty";
    if (clipLength >= 0.0f && ev.time > clipLength)
        return source + ": " + field + ".time: after the end of the clip";
    return {};
}

} // namespace

Result<std::shared_ptr<AnimationClip>> AnimationClip::FromJson(const nlohmann::json& json,
                                                               const std::string& source) {
    using Loaded = Result<std::shared_ptr<AnimationClip>>;
    animjson::Reader r(source);
    if (!r.IsObject(json, "(file)")) return Loaded::Fail(r.error());
    std::string type;
    if (!r.OptText(json, "type", "type", type)) return Loaded::Fail(r.error());
    if (!type.empty() && type != "AnimationClip")
        return Loaded::Fail(source + ": type: expected \"AnimationClip\", found \"" + type + "\"");

    auto clip = std::make_shared<AnimationClip>();
    if (!r.Text(json, "name", "name", clip->name)) return Loaded::Fail(r.error());
    if (clip->name.empty()) return Loaded::Fail(source + ": name: must not be empty");
    if (std::string e = ReadWrapMode(r, json, source, clip->wrapMode); !e.empty()) return Loaded::Fail(e);

    float length = -1.0f;
    if (!r.OptNumber(json, "length", "length", length)) return Loaded::Fail(r.error());
    if (json.contains("length") && length <= 0.0f) return Loaded::Fail(source + ": length: must be above 0");
    clip->length_ = length;

    if (const nlohmann::json* curves = r.OptArray(json, "curves", "curves")) {
        for (size_t ci = 0; ci < curves->size(); ++ci) {
            const std::string field = "curves[" + std::to_string(ci) + "]";
            AnimationCurveBinding curve;
            if (std::string e =
                    ReadCurve(r, (*curves)[ci], field, source, clip->wrapMode == WrapMode::Loop, curve);
                !e.empty())
                return Loaded::Fail(e);
            for (const auto& existing : clip->curves_)
                if (existing.path == curve.path && existing.property == curve.property)
                    return Loaded::Fail(source + ": " + field + ": a second curve for \"" + curve.path +
                                        "\" " + curve.property);
            clip->curves_.push_back(std::move(curve));
        }
    } else if (r.failed()) {
        return Loaded::Fail(r.error());
    }

    if (const nlohmann::json* events = r.OptArray(json, "events", "events")) {
        for (size_t ei = 0; ei < events->size(); ++ei) {
            AnimationEvent ev;
            const std::string field = "events[" + std::to_string(ei) + "]";
            if (std::string e = ReadEvent(r, (*events)[ei], field, source, clip->length_, ev); !e.empty())
                return Loaded::Fail(e);
            clip->AddEvent(std::move(ev));
        }
    } else if (r.failed()) {
        return Loaded::Fail(r.error());
    }

    clip->Measure();
    if (clip->curves_.empty() && clip->events_.empty() && clip->length_ < 0.0f)
        return Loaded::Fail(source + ": curves: a clip needs curves, events or a length");
    return Loaded::Ok(std::move(clip));
}

Result<std::shared_ptr<AnimationClip>> AnimationClip::LoadFile(const std::string& path) {
    std::string error;
    auto json = animjson::ReadFile(path, error);
    if (!json) return Result<std::shared_ptr<AnimationClip>>::Fail(error);
    return FromJson(*json, path);
}

} // namespace engine
