/*
 * Keeps one program-wide table of animatable properties, searched in order by exact name.
 */
#include "engine/animation/AnimatedProperties.h"

namespace engine {

std::vector<std::unique_ptr<AnimatedProperties::Property>>& AnimatedProperties::Table() {
    // Built on first use, so registrations during static initialisation work too. Each entry has
    // its own heap block, so pointers from Find survive the vector's growth.
    static std::vector<std::unique_ptr<Property>> table;
    return table;
}

void AnimatedProperties::Add(Property p) {
    auto& table = Table();
    for (auto& existing : table) {
        if (existing->name == p.name) {
            *existing = std::move(p); // bindings keep pointing at the same entry
            return;
        }
    }
    table.push_back(std::make_unique<Property>(std::move(p)));
}

const AnimatedProperties::Property* AnimatedProperties::Find(std::string_view name) {
    for (const auto& p : Table())
        if (p->name == name) return p.get();
    return nullptr;
}

} // namespace engine
