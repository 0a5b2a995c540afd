#pragma once

#include "engine/core/Assert.h"

#include <optional>
#include <string>
#include <utility>

namespace engine {

/// What an operation that can fail gave: a value, or a message saying what was wrong (for data,
/// the file, the field, what was expected and what was found). Test it before taking the value.
template <typename T> class [[nodiscard]] Result {
public:
    /// A success holding the value.
    static Result Ok(T value) {
        Result r;
        r.value_.emplace(std::move(value));
        return r;
    }
    /// A failure with its message (never empty).
    static Result Fail(std::string message) {
        HB_ASSERT(!message.empty(), "a failure says what went wrong");
        Result r;
        r.error_ = std::move(message);
        return r;
    }

    /// Whether it succeeded.
    bool ok() const { return value_.has_value(); }
    /// Same as ok().
    explicit operator bool() const { return ok(); }
    /// The value (only after a success).
    const T& value() const {
        HB_ASSERT(ok(), "the value of a failed result");
        return *value_;
    }
    /// The value (only after a success).
    T& value() {
        HB_ASSERT(ok(), "the value of a failed result");
        return *value_;
    }
    /// What was wrong; empty after a success.
    const std::string& error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

/// The result of an operation that gives nothing but can fail.
template <> class [[nodiscard]] Result<void> {
public:
    /// A success.
    static Result Ok() { return Result(); }
    /// A failure with its message (never empty).
    static Result Fail(std::string message) {
        HB_ASSERT(!message.empty(), "a failure says what went wrong");
        Result r;
        r.error_ = std::move(message);
        r.failed_ = true;
        return r;
    }
    /// Whether it succeeded.
    bool ok() const { return !failed_; }
    /// Same as ok().
    explicit operator bool() const { return ok(); }
    /// What was wrong; empty after a success.
    const std::string& error() const { return error_; }

private:
    Result() = default;
    std::string error_;
    bool failed_ = false;
};

} // namespace engine
