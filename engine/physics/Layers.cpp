/*
 * Translates between layer names and numbers and builds masks from names. Lookups and changes go
 * through Names(), which picks the table of the running runtime, so names belong to a runtime
 * rather than to the process.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

#include <array>

namespace engine {

namespace {
using LayerNames = std::array<std::string, kLayerCount>;
// The layer names of one runtime.
struct LayerNameTable final : Subsystem {
    LayerNames names{"Default"};
};
// With no engine running, reads see only "Default" and writes go nowhere.
LayerNames& Names() {
    if (Runtime* rt = Runtime::Current()) return rt->Get<LayerNameTable>().names;
    static LayerNames none;
    // Refilled on each call, so a name written through an earlier reference does not survive to
    // the next read.
    none = LayerNames{"Default"};
    return none;
}
} // namespace

LayerMask LayerMask::GetMaskOf(std::initializer_list<std::string_view> names) {
    std::uint32_t bits = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::LogWarning("LayerMask: no layer is named \"" + std::string(n) + "\"");
            continue;
        }
        // Names on layers 0 and 3 give 1 | 8 = 9.
        bits |= 1u << static_cast<unsigned>(layer);
    }
    return LayerMask(bits);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Debug::LogError("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

void LayerMask::ResetLayerNames() {
    auto& names = Names();
    names.fill(std::string());
    names[0] = "Default";
}

} // namespace engine
