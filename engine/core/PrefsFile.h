#pragma once

// The settings file itself: an SQLite database with one table, `prefs (key, type, value)`, opened
// with a lock file beside it, read row by row, and written in transactions. The in-memory store
// and its saving rules live in PlayerPrefs.cpp; only it and PrefsFile.cpp include this.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::prefs {

/// A stored value.
using Value = std::variant<int, float, std::string>;
/// Every stored value by key.
using ValueMap = std::unordered_map<std::string, Value>;

/// Names of the value types as written in the file's `type` column, in the variant's order.
inline constexpr const char* kTypeNames[] = {"int", "float", "string"};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// The open settings file and its reusable statements. Members are destroyed bottom-up, so the
// statements are finalized before the connection closes.
struct FileStore {
    DbPtr db;
    StmtPtr put;
    StmtPtr erase;
    StmtPtr eraseAll;
    StmtPtr begin;
    StmtPtr commit;
    StmtPtr rollback;
    std::string path;
};

// The lock file beside a settings file, held for as long as the file is open. The kernel drops
// the lock when the process ends, however it ends, so a killed copy never blocks the next start.
struct FileLock {
    int fd = -1;
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }
    /// Closes the lock file, which drops the lock.
    void Release();
};

// Why a settings file could not be used.
enum class Outcome {
    Ok,
    Broken,      // its contents cannot be read: move it aside and start fresh
    Unavailable, // it cannot be used at all (permissions, missing folder, lock): memory only
};

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

/// "text", as keys are quoted in messages.
std::string Quoted(std::string_view text);
/// Opens the file at `path`, checks and loads it, and readies it for writes.
Attempt TryOpen(const std::string& path, std::unique_ptr<FileStore>& store, ValueMap& values,
                std::vector<std::string>& skipped);
/// Loads a settings file that cannot be written without changing it.
Attempt TryReadOnly(const std::string& path, ValueMap& values, std::vector<std::string>& skipped);
/// Takes the lock file beside the settings file. False with `inUse` set when another copy holds
/// it; false without it when the lock file cannot be made (a read-only folder).
bool TakeLock(const std::string& path, FileLock& lock, bool& inUse);
/// Renames a broken file (and its journal files) to `<path>.broken-<local time>`; never deletes.
bool MoveAside(const std::string& path, std::string& aside, std::string& error);
/// Runs a statement that returns no rows and readies it for reuse; true when it completed.
bool Run(sqlite3_stmt* st);
/// Writes one value.
bool Put(FileStore& file, const std::string& key, const Value& value);
/// Removes one value.
bool Erase(FileStore& file, const std::string& key);
/// Why the file's last statement failed.
std::string LastError(const FileStore& file);

// Runs `body` inside one transaction; on any failure rolls back, so the file keeps none of it,
// and tells why in `reason`.
template <typename Body> bool InTransaction(FileStore& file, std::string& reason, Body body) {
    const bool ok = Run(file.begin.get()) && body() && Run(file.commit.get());
    if (ok) return true;
    reason = LastError(file);
    if (!sqlite3_get_autocommit(file.db.get())) Run(file.rollback.get());
    return false;
}

} // namespace engine::prefs
