#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Number of physics layers (an object's layer is 0 to 31).
inline constexpr int kLayerCount = 32;

/// A set of physics layers, one bit per layer (bit n is layer n). Converts to and from its bits.
class LayerMask {
public:
    /// The empty set.
    constexpr LayerMask() = default;
    /// A set from raw bits.
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    /// The bits of the set.
    std::uint32_t value = 0;
    /// The raw bits.
    constexpr operator std::uint32_t() const { return value; }
    /// Whether the layer is in the set (false for layers outside 0..31).
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value >> static_cast<unsigned>(layer)) & 1u;
    }

    /// The set of the named layers; unknown names add nothing (and log a warning).
    template <typename... Names> static LayerMask GetMask(const Names&... names) {
        return GetMaskOf({std::string_view(names)...});
    }
    /// The set of the named layers, from a list.
    static LayerMask GetMaskOf(std::initializer_list<std::string_view> names);
    /// The layer with this name, -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer (empty when unnamed or out of range).
    static std::string LayerToName(int layer);
    /// Names a layer (content does this at start-up); an empty name clears it. Layer 0 is "Default".
    static void SetLayerName(int layer, std::string_view name);
    /// Puts the name table back to its start-up state (only "Default" on layer 0).
    static void ResetLayerNames();
};

} // namespace engine
