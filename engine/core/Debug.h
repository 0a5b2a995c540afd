#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of one debug log line.
enum class LogLevel { Info, Warning, Error };

/// One line of the debug log.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

/// The game's debug log. Lines go to standard error unless a capture is installed.
class Debug {
public:
    /// Writes an informational line.
    static void Log(std::string_view message);
    /// Writes a warning line.
    static void LogWarning(std::string_view message);
    /// Writes an error line.
    static void LogError(std::string_view message);
    /// Logs an error the first time `key` is reported in the running engine (a configuration
    /// fault that would otherwise repeat every frame); later reports of the key are dropped.
    static void LogErrorOnce(std::string_view key, std::string_view message);
    /// Writes a line of the given level.
    static void Write(LogLevel level, std::string_view message);

    /// Silences the console echo (captures still record); returns the previous setting.
    static bool SetQuiet(bool quiet);

    /// Records every line written while it lives (tests); captures nest, the innermost records.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        /// Every line recorded so far, oldest first.
        const std::vector<LogEntry>& Entries() const { return entries_; }
        /// Whether some recorded line contains the text.
        bool Contains(std::string_view text) const;
        /// How many recorded lines contain the text.
        int Count(std::string_view text) const;
        /// Forgets what was recorded.
        void Clear() { entries_.clear(); }

    private:
        friend class Debug;
        std::vector<LogEntry> entries_;
        Capture* previous_ = nullptr;
    };
};

} // namespace engine
