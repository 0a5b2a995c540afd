#pragma once

// HB_ASSERT(condition, message): a check for programmer errors (a broken invariant, a call out of
// order), never for bad data. On in Debug and sanitizer builds, where a failure prints the place
// and the message and aborts; compiled out of Release builds, where the condition is not evaluated.

#if !defined(NDEBUG) || defined(HB_ENABLE_ASSERTS)
#define HB_ASSERTS_ON 1
#else
#define HB_ASSERTS_ON 0
#endif

namespace engine::detail {
/// Reports a failed assertion and aborts.
[[noreturn]] void AssertFailed(const char* expression, const char* message, const char* file, int line);
} // namespace engine::detail

#if HB_ASSERTS_ON
#define HB_ASSERT(condition, message)                                                                        \
    do {                                                                                                     \
        if (!(condition)) ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__);           \
    } while (false)
#else
#define HB_ASSERT(condition, message)                                                                        \
    do {                                                                                                     \
        (void)sizeof(condition);                                                                             \
    } while (false)
#endif
