/*
 * Routes each log line to the innermost live capture, or to standard error when none is installed.
 * Captures form a stack through one global pointer, each remembering the one it replaced, so they
 * must be destroyed in reverse order of creation.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {

namespace {
Debug::Capture* g_capture = nullptr;
bool g_quiet = false;
} // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    if (g_capture) {
        g_capture->entries_.push_back(LogEntry{level, std::string(message)});
        return;
    }
    if (g_quiet) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

bool Debug::SetQuiet(bool quiet) {
    bool old = g_quiet;
    g_quiet = quiet;
    return old;
}

Debug::Capture::Capture() : previous_(g_capture) {
    g_capture = this;
}
Debug::Capture::~Capture() {
    g_capture = previous_;
}

bool Debug::Capture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int Debug::Capture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
