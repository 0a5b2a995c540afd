#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

/// One key of an animation curve: a value at a time, with the slopes arriving and leaving.
struct Keyframe {
    /// Time of the key.
    float time = 0;
    /// Value of the curve at the key.
    float value = 0;
    /// Slope (value per unit of time) arriving at the key; infinite makes the segment before it a step.
    float inTangent = 0;
    /// Slope leaving the key; infinite holds the key's value until the next key.
    float outTangent = 0;

    /// A key with flat tangents at time zero.
    constexpr Keyframe() = default;
    /// A key with flat tangents.
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    /// A key with the given slopes.
    constexpr Keyframe(float t, float v, float inSlope, float outSlope)
        : time(t), value(v), inTangent(inSlope), outTangent(outSlope) {}
};

/// A value that changes over time through keys joined by cubic Hermite segments; used for easing.
/// Before the first key it reads the first value, after the last key the last value; an empty
/// curve reads 0.
class AnimationCurve {
public:
    /// An empty curve.
    AnimationCurve() = default;
    /// A curve through the keys (sorted by time).
    AnimationCurve(std::initializer_list<Keyframe> keys);
    /// A curve through the keys (sorted by time).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-shaped ease from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The value v held from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    /// The curve's value at time t.
    float Evaluate(float t) const;
    /// The curve's value at time t (same as Evaluate).
    float operator()(float t) const { return Evaluate(t); }

    /// Adds a key in time order; returns its index, or -1 when a key already sits at that time
    /// (or the time is not a number).
    int AddKey(const Keyframe& key);
    /// Adds a flat key; returns its index, or -1 when a key already sits at that time.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    /// Removes the key at an index (nothing when out of range).
    void RemoveKey(int index);
    /// Replaces every key (sorted by time, equal times kept in order, keys without a time dropped).
    void SetKeys(std::vector<Keyframe> keys);
    /// The keys, in time order.
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Number of keys.
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
