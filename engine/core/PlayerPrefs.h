#pragma once

#include <string>

namespace engine {

/// The game's stored settings: integers, floats and strings by key, kept across restarts.
///
/// Reads come from an in-memory copy; every change is committed to the SQLite file before the
/// call returns, so a kill right after a write loses nothing. Until `Open` is called (and after
/// `Close`) the store lives in memory only. Not thread-safe: call it from the game thread.
class PlayerPrefs {
public:
    /// The integer stored under `key`, or `def` when the key is absent or holds another type.
    static int GetInt(const std::string& key, int def = 0);
    /// Stores an integer under `key`, replacing whatever the key held.
    static void SetInt(const std::string& key, int value);
    /// The float stored under `key`, or `def` when the key is absent or holds another type.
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

    /// Opens (or creates) the settings file at `path` and loads it; an unreadable file is moved
    /// aside and replaced by an empty one. Returns whether the file is in use (else memory only).
    static bool Open(const std::string& path);
    /// Replaces the store with a fresh, empty in-memory one (tests).
    static void OpenInMemory();
    /// Closes the settings file; the store is then a fresh, empty in-memory one.
    static void Close();
    /// Where the settings file lives by default: the user's data folder.
    static std::string DefaultPath();
};

} // namespace engine
