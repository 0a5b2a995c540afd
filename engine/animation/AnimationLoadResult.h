#pragma once

#include <memory>
#include <string>

namespace engine {

/// What reading an animation file gave: the loaded value, or an error naming the file and field.
template <typename T> struct LoadResult {
    /// The loaded value (empty on error).
    std::shared_ptr<T> value;
    /// What was wrong ("<file>: <field>: <what was expected>"), empty on success.
    std::string error;

    /// Whether the load succeeded.
    bool ok() const { return value != nullptr; }
    /// A failed result with a message.
    static LoadResult Fail(std::string message) {
        LoadResult r;
        r.error = std::move(message);
        return r;
    }
};

} // namespace engine
