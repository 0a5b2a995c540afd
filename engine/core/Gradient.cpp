/*
 * Evaluates a colour ramp by sampling the colour keys and the alpha keys separately and joining
 * the two results. SetKeys puts both lists in the time order that the binary search in Sample
 * depends on.
 */
#include "engine/core/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The value of a list of keys at time t: `get` reads a key's value, `blend` mixes two values.
template <typename Key, typename Get, typename Blend>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Blend blend)
    -> decltype(get(keys[0])) {
    // The list must not be empty. A NaN time would fail both range tests, so it is sent to the
    // first key.
    if (std::isnan(t) || t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // keys[i - 1].time < t <= keys[i].time
    auto next =
        std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float time) { return k.time < time; });
    // Here t lies strictly between the first and last times, so next is neither end nor begin and
    // next - 1 exists.
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    if (mode == GradientMode::Fixed) return get(k1);
    // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.1 / 0.4 = 0.25. The divisor is above zero
    // because k0.time < t <= k1.time.
    float f = (t - k0.time) / (k1.time - k0.time);
    return blend(get(k0), get(k1), f);
}

template <typename Key> void SortByTime(std::vector<Key>& keys) {
    // NaN compares false with everything, which would break the ordering the sort requires.
    keys.erase(std::remove_if(keys.begin(), keys.end(), [](const Key& k) { return std::isnan(k.time); }),
               keys.end());
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    Color rgb = Color::white();
    if (!colorKeys_.empty())
        rgb = Sample(
            colorKeys_, t, mode, [](const GradientColorKey& k) { return k.color; },
            [](const Color& x, const Color& y, float f) { return Color::Lerp(x, y, f); });
    float alpha = 1.0f;
    if (!alphaKeys_.empty())
        alpha = Sample(
            alphaKeys_, t, mode, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float x, float y, float f) { return x + (y - x) * f; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace engine
