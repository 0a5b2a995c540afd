#pragma once

#include "engine/core/Result.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// The game's stored settings: integers, floats and strings by key, kept across restarts.
///
/// Reads come from an in-memory copy; every change is committed to the SQLite file before the
/// call returns, so a kill right after a write loses nothing. Writes that belong together go inside
/// one `Scope`: they reach memory at once and the file in one commit when the outermost scope ends,
/// so a crash keeps all or none of them. Until `Open` is called (and after `Close`) the store lives
/// in memory only. One copy of the game at a time uses a settings file (a lock file beside it keeps
/// a second one out). Not thread-safe: call it from the game thread.
class PlayerPrefs {
public:
    /// Groups writes into one commit: while at least one scope is alive, writes and removals change
    /// memory at once (reads and listeners see them) and are saved together when the outermost scope
    /// ends. Nested scopes join the outer one. A scope never spans a frame, a wait or a scene load.
    /// A failed commit keeps every change in memory and the file as it was; saving is retried whole
    /// on the next change.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    /// How the settings file given to `Open` is used.
    enum class Storage {
        /// No file: memory only (before `Open`, after `Close`, or when the file cannot be used).
        Memory,
        /// The file is loaded and every change is saved to it.
        File,
        /// The file is loaded but cannot be written (a read-only folder): changes stay in memory.
        ReadOnlyFile,
        /// Another running copy of the game uses the file: nothing was loaded; memory only.
        InUseElsewhere,
    };

    /// The integer stored under `key`, or `def` when the key is absent or holds another type (which
    /// is reported once per key).
    static int GetInt(const std::string& key, int def = 0);
    /// Stores an integer under `key`, replacing whatever the key held.
    static void SetInt(const std::string& key, int value);
    /// Stores an integer under `key` and commits it on its own at once, even inside a scope: for a
    /// marker that must be in the file before what it guards happens (a once-only event being sent).
    static void SetIntNow(const std::string& key, int value);
    /// The float stored under `key`, or `def` when the key is absent, holds another type or holds a
    /// NaN or an infinity (reported once per key).
    static float GetFloat(const std::string& key, float def = 0.0f);
    /// Stores a float under `key`, replacing whatever the key held.
    static void SetFloat(const std::string& key, float value);
    /// The string stored under `key`, or `def` when the key is absent or holds another type.
    static std::string GetString(const std::string& key, const std::string& def = "");
    /// Stores a string under `key`, replacing whatever the key held.
    static void SetString(const std::string& key, const std::string& value);
    /// Whether any value is stored under `key`.
    static bool HasKey(const std::string& key);
    /// Removes the value stored under `key`, if any.
    static void DeleteKey(const std::string& key);
    /// Removes every stored value.
    static void DeleteAll();

    /// A stored value of any type.
    using StoredValue = std::variant<int, float, std::string>;
    /// Every stored key with its value, ordered by key (read from memory: no second connection to
    /// the file).
    static std::vector<std::pair<std::string, StoredValue>> Snapshot();

    /// Opens (or creates) the settings file at `path` and loads it; a file SQLite cannot read is moved
    /// aside and replaced by an empty one, while a row that cannot be read costs only its key. Ok when
    /// changes are saved to the file; else the message says why (it is also logged, except when
    /// another copy of the game holds the file) and changes stay in memory (see `CurrentStorage`).
    static Result<void> Open(const std::string& path);
    /// How the last `Open` left the store.
    static Storage CurrentStorage();
    /// Replaces the store with a fresh, empty in-memory one (tests).
    static void OpenInMemory();
    /// Closes the settings file; the store is then a fresh, empty in-memory one.
    static void Close();
    /// Where the settings file lives by default: the user's data folder.
    static std::string DefaultPath();
};

} // namespace engine
