#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

/// Readable C++ name of a type for messages ("engine::Sprite" rather than the mangled form).
inline std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

/// A name → T* map for things that data assets refer to by name but that are not assets themselves
/// (sprites, audio clips, animation clips, object templates). The engine part that owns the things
/// fills it at start-up, before the data assets load; `AssetReader::FieldNamed` resolves against it.
/// The registry does not own what it points to. A later registration under a name replaces the earlier.
template <typename T> class NamedRegistry {
public:
    /// Makes `item` findable under `name` (replacing whatever had that name).
    static void Register(std::string name, T* item) { Items()[std::move(name)] = item; }
    /// Forgets the entry of that name (nothing when absent).
    static void Unregister(std::string_view name) {
        auto& items = Items();
        if (auto it = items.find(name); it != items.end()) items.erase(it);
    }
    /// The entry of that name, or nullptr.
    static T* Find(std::string_view name) {
        const auto& items = Items();
        auto it = items.find(name);
        return it == items.end() ? nullptr : it->second;
    }
    /// Every registered name, sorted.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, item] : Items())
            names.push_back(name);
        return names;
    }
    /// How many entries are registered.
    static std::size_t Count() { return Items().size(); }
    /// Forgets every entry (tests).
    static void Clear() { Items().clear(); }

private:
    static std::map<std::string, T*, std::less<>>& Items() {
        static std::map<std::string, T*, std::less<>> items;
        return items;
    }
};

} // namespace engine
