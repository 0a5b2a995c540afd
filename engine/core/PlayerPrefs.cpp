#include "engine/core/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value>;

// Names of the value types as written in the file's `type` column, in the variant's order.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// How long a write waits for another process holding the file's write lock.
constexpr int kBusyTimeoutMs = 200;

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
    void Release() {
        if (fd >= 0) ::close(fd); // closing the last descriptor drops the flock
        fd = -1;
    }
};

struct State {
    FileLock lock; // declared first so that it is released last, after the file has closed
    ValueMap values;
    std::unique_ptr<FileStore> file; // empty: memory only
    bool dirty = false;              // a write failed: the file lags behind memory
    PlayerPrefs::Storage storage = PlayerPrefs::Storage::Memory;
    int scopeDepth = 0;                       // open scopes; writes wait for the outermost to end
    std::set<std::string> pending;            // keys changed inside the scope (absent from values: removed)
    bool pendingRemoveAll = false;            // DeleteAll inside the scope
    std::unordered_set<std::string> reported; // keys whose unreadable value was already reported
};

State& GetState() {
    static State state;
    return state;
}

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

Attempt Broken(std::string reason) {
    return {Outcome::Broken, std::move(reason)};
}

// Classifies an SQLite failure: damaged contents versus a file that cannot be reached.
Attempt FromSqlite(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return {Outcome::Broken, std::move(message)};
    return {Outcome::Unavailable, std::move(message)};
}

StmtPtr Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    return StmtPtr(st);
}

// Runs a statement that returns no rows and readies it for reuse; true when it completed.
bool Run(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column)))
                : std::string_view();
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Checks that the file holds an intact settings table and reads every row into `out`.
// Touches nothing in the file, so a file that fails keeps its original bytes.
// Rows that cannot be read are left out and described in `skipped`.
Attempt ReadContents(sqlite3* db, ValueMap& out, bool& hasTable, std::vector<std::string>& skipped) {
    int rc = SQLITE_OK;
    {
        StmtPtr check = Prepare(db, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return FromSqlite(db, rc);
        rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW && ColumnText(check.get(), 0) != "ok")
            return Broken("damaged: " + std::string(ColumnText(check.get(), 0)));
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return FromSqlite(db, rc);
    }
    {
        StmtPtr objects =
            Prepare(db, "SELECT count(*), sum(name = 'prefs' AND type = 'table') FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return FromSqlite(db, rc);
        rc = sqlite3_step(objects.get());
        if (rc != SQLITE_ROW) return FromSqlite(db, rc);
        const int count = sqlite3_column_int(objects.get(), 0);
        hasTable = sqlite3_column_int(objects.get(), 1) == 1;
        if (count == 0) return {}; // a new, empty database
        if (!hasTable) return Broken("it is a database without a settings table");
    }
    {
        StmtPtr columns = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", rc);
        if (rc != SQLITE_OK) return FromSqlite(db, rc);
        const char* expected[] = {"key", "type", "value"};
        int n = 0;
        bool matches = true;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            matches = matches && n < 3 && ColumnText(columns.get(), 0) == expected[n] &&
                      sqlite3_column_int(columns.get(), 1) == (n == 0 ? 1 : 0);
            ++n;
        }
        if (rc != SQLITE_DONE) return FromSqlite(db, rc);
        if (!matches || n != 3)
            return Broken("its settings table does not have the columns key, type, value");
    }
    StmtPtr rows = Prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return FromSqlite(db, rc);
    sqlite3_stmt* st = rows.get();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // A row that cannot be read costs only its own key: it is reported and left out, and the
        // key reads as its default until the game stores it again.
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
            skipped.push_back("a row without a text key");
            continue;
        }
        std::string key(ColumnText(st, 0));
        const std::string_view type = ColumnText(st, 1);
        const int storage = sqlite3_column_type(st, 2);
        const auto skip = [&] {
            skipped.push_back(Quoted(key) + " (not a valid " + std::string(type) + ")");
        };
        if (type == kTypeNames[0]) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max()) {
                skip();
                continue;
            }
            out[std::move(key)] = static_cast<int>(v);
        } else if (type == kTypeNames[1]) {
            const double v = sqlite3_column_double(st, 2);
            if (storage == SQLITE_NULL) // SQLite stores a NaN as NULL
                out[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            else if ((storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) &&
                     (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max()))
                out[std::move(key)] = static_cast<float>(v);
            else
                skip();
        } else if (type == kTypeNames[2]) {
            if (storage != SQLITE_TEXT) {
                skip();
                continue;
            }
            out[std::move(key)] = std::string(ColumnText(st, 2));
        } else {
            skipped.push_back(Quoted(key) + " (unknown type " + Quoted(type) + ")");
        }
    }
    if (rc != SQLITE_DONE) return FromSqlite(db, rc);
    return {};
}

// Opens the file at `path`, checks and loads it, and readies it for writes.
Attempt TryOpen(const std::string& path, std::unique_ptr<FileStore>& store, ValueMap& values,
                std::vector<std::string>& skipped) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto file = std::make_unique<FileStore>();
    file->db.reset(raw);
    sqlite3* db = raw;
    if (rc != SQLITE_OK) return FromSqlite(db, rc);
    if (sqlite3_db_readonly(db, "main") == 1) return {Outcome::Unavailable, "the file cannot be written"};
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    ValueMap loaded;
    bool hasTable = false;
    std::vector<std::string> rows;
    Attempt read = ReadContents(db, loaded, hasTable, rows);
    if (read.outcome != Outcome::Ok) return read;

    // Every commit reaches the disk before the call that made it returns.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                           ("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                            "NULL, value) WITHOUT ROWID")};
    for (const char* sql : setup) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(db, rc);
    }
    std::pair<StmtPtr*, const char*> statements[] = {
        {&file->put, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&file->erase, "DELETE FROM prefs WHERE key = ?1"},
        {&file->eraseAll, "DELETE FROM prefs"},
        {&file->begin, "BEGIN IMMEDIATE"},
        {&file->commit, "COMMIT"},
        {&file->rollback, "ROLLBACK"},
    };
    for (auto& [slot, sql] : statements) {
        *slot = Prepare(db, sql, rc);
        if (rc != SQLITE_OK) return FromSqlite(db, rc);
    }
    file->path = path;
    store = std::move(file);
    values = std::move(loaded);
    skipped = std::move(rows);
    return {};
}

// `path` as an SQLite file URI with the given query ("mode=ro"), every unsafe character escaped.
std::string FileUri(const std::string& path, const char* query) {
    const std::string absolute = fs::absolute(path).string();
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : absolute) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Loads a settings file that cannot be written (its folder is read-only) without changing it:
// read-only first, then as an immutable file when even the shared-memory file cannot be made.
Attempt TryReadOnly(const std::string& path, ValueMap& values, std::vector<std::string>& skipped) {
    Attempt last{Outcome::Unavailable, "it cannot be opened"};
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) {
            last = FromSqlite(raw, rc);
            continue;
        }
        ValueMap loaded;
        bool hasTable = false;
        std::vector<std::string> rows;
        last = ReadContents(raw, loaded, hasTable, rows);
        if (last.outcome == Outcome::Ok) {
            values = std::move(loaded);
            skipped = std::move(rows);
            return last;
        }
        if (last.outcome == Outcome::Broken) return last;
    }
    return last;
}

// Takes the lock file beside the settings file. False with `inUse` set when another copy holds
// it; false without it when the lock file cannot be made (a read-only folder).
bool TakeLock(const std::string& path, FileLock& lock, bool& inUse) {
    inUse = false;
    const std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC); // flock works on any descriptor
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        inUse = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    lock.fd = fd;
    return true;
}

// Renames a broken file (and its journal files) to `<path>.broken-<local time>`; never deletes.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    std::error_code ec;
    aside = base;
    for (int n = 2;
         fs::exists(fs::symlink_status(aside, ec)) || fs::exists(fs::symlink_status(aside + "-wal", ec)); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(fs::symlink_status(path + suffix, ec))) fs::rename(path + suffix, aside + suffix, ec);
    return true;
}

bool Put(FileStore& file, const std::string& key, const Value& value) {
    sqlite3_stmt* st = file.put.get();
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, kTypeNames[value.index()], -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(st, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(st, 3, *f);
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Run(st);
}

bool Erase(FileStore& file, const std::string& key) {
    sqlite3_bind_text(file.erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(file.erase.get());
}

// Runs `body` inside one transaction; on any failure rolls back, so the file keeps none of it,
// and tells why in `reason`.
template <typename Body> bool InTransaction(FileStore& file, std::string& reason, Body body) {
    const bool ok = Run(file.begin.get()) && body() && Run(file.commit.get());
    if (ok) return true;
    reason = sqlite3_errmsg(file.db.get());
    if (!sqlite3_get_autocommit(file.db.get())) Run(file.rollback.get());
    return false;
}

// Rewrites the whole file from memory in one transaction, after earlier writes failed; on failure
// `reason` tells why.
bool Resync(State& state, std::string& reason) {
    FileStore& file = *state.file;
    return InTransaction(file, reason, [&] {
        bool ok = Run(file.eraseAll.get());
        for (auto it = state.values.begin(); ok && it != state.values.end(); ++it)
            ok = Put(file, it->first, it->second);
        return ok;
    });
}

// Saves the change just made in memory: `write` performs it when the file is up to date, else the
// whole file is rewritten. A failure is logged once, naming `what()`, until saving works again.
template <typename What, typename Write> void Save(State& state, What what, Write write) {
    if (!state.file) return;
    std::string reason;
    bool ok = false;
    if (state.dirty) {
        ok = Resync(state, reason);
    } else {
        ok = write(*state.file, reason);
    }
    if (ok) {
        if (state.dirty)
            Debug::Log("Stored settings: saving to " + state.file->path +
                       " works again; every setting is saved.");
        state.dirty = false;
        return;
    }
    if (!state.dirty)
        Debug::LogError("Stored settings: could not save " + what() + " to " + state.file->path + " (" +
                        reason + "); the change is kept in memory and saving is retried on the next change.");
    state.dirty = true;
}

// A single write outside any scope, committed on its own.
template <typename Write> auto Single(Write write) {
    return [write](FileStore& file, std::string& reason) {
        const bool ok = write(file);
        if (!ok) reason = sqlite3_errmsg(file.db.get());
        return ok;
    };
}

// Saves every change of the scope that just ended, in one commit.
void CommitScope(State& state) {
    std::set<std::string> keys = std::move(state.pending);
    state.pending.clear();
    const bool removeAll = std::exchange(state.pendingRemoveAll, false);
    if (keys.empty() && !removeAll && !state.dirty) return;
    Save(
        state,
        [&] {
            return std::string("a group of ") + std::to_string(keys.size()) + " change" +
                   (keys.size() == 1 ? "" : "s") +
                   (keys.empty() ? "" : " (" + Quoted(*keys.begin()) + ", ...)");
        },
        [&](FileStore& file, std::string& reason) {
            return InTransaction(file, reason, [&] {
                if (removeAll && !Run(file.eraseAll.get())) return false;
                for (const std::string& key : keys) {
                    const auto it = state.values.find(key);
                    if (!(it == state.values.end() ? Erase(file, key) : Put(file, key, it->second)))
                        return false;
                }
                return true;
            });
        });
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bit for bit tells -0 from 0 and NaNs apart
        return std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

void Set(const std::string& key, Value value, bool now = false) {
    State& state = GetState();
    auto it = state.values.find(key);
    if (it != state.values.end()) {
        if (SameValue(it->second, value) && !state.dirty) return; // the file already holds it
        it->second = std::move(value);
    } else {
        it = state.values.emplace(key, std::move(value)).first;
    }
    state.reported.erase(key); // the key holds a good value again
    if (state.scopeDepth > 0 && !now) {
        state.pending.insert(key);
        return;
    }
    state.pending.erase(key);
    Save(
        state, [&] { return Quoted(key); },
        Single([&](FileStore& file) { return Put(file, it->first, it->second); }));
}

// The value under `key` when it holds a T; a value of another kind (or a float that is not a
// number) reads as absent and is reported once per key.
template <typename T> const T* Find(const std::string& key) {
    State& state = GetState();
    const auto it = state.values.find(key);
    if (it == state.values.end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    const char* problem = nullptr;
    if (!value)
        problem = "holds another type of value";
    else if constexpr (std::is_same_v<T, float>)
        if (!std::isfinite(*value)) problem = "holds a float that is not a finite number";
    if (!problem) return value;
    if (state.reported.insert(key).second) {
        const char* asked = std::is_same_v<T, int>     ? "an integer"
                            : std::is_same_v<T, float> ? "a float"
                                                       : "a string";
        Debug::LogWarning("Stored settings: " + Quoted(key) + " " + problem + " (stored as " +
                          kTypeNames[it->second.index()] + ", read as " + asked +
                          "); it reads as its default until it is stored again.");
    }
    return nullptr;
}

void ReportSkippedRows(const std::string& path, const std::vector<std::string>& skipped) {
    if (skipped.empty()) return;
    std::string list;
    for (const std::string& row : skipped)
        list += (list.empty() ? "" : ", ") + row;
    Debug::LogWarning("Stored settings: " + path + ": ignoring " + std::to_string(skipped.size()) +
                      " unreadable setting" + (skipped.size() == 1 ? "" : "s") + ": " + list +
                      "; each reads as its default until it is stored again.");
}

} // namespace

PlayerPrefs::Scope::Scope() {
    ++GetState().scopeDepth;
}

PlayerPrefs::Scope::~Scope() {
    State& state = GetState();
    if (--state.scopeDepth == 0) CommitScope(state);
}

int PlayerPrefs::GetInt(const std::string& key, int def) {
    const int* v = Find<int>(key);
    return v ? *v : def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    const float* v = Find<float>(key);
    return v ? *v : def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : def;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetIntNow(const std::string& key, int value) {
    Set(key, value, true);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return GetState().values.count(key) != 0;
}

std::vector<std::pair<std::string, PlayerPrefs::StoredValue>> PlayerPrefs::Snapshot() {
    const ValueMap& values = GetState().values;
    std::vector<std::pair<std::string, StoredValue>> all(values.begin(), values.end());
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    State& state = GetState();
    if (state.values.erase(key) == 0 && !state.dirty) return;
    state.reported.erase(key);
    if (state.scopeDepth > 0) {
        state.pending.insert(key);
        return;
    }
    Save(
        state, [&] { return "the removal of " + Quoted(key); },
        Single([&](FileStore& file) { return Erase(file, key); }));
}

void PlayerPrefs::DeleteAll() {
    State& state = GetState();
    if (state.values.empty() && !state.dirty) return;
    state.values.clear();
    state.reported.clear();
    if (state.scopeDepth > 0) {
        state.pending.clear();
        state.pendingRemoveAll = true;
        return;
    }
    Save(
        state, [] { return std::string("the removal of every setting"); },
        Single([](FileStore& file) { return Run(file.eraseAll.get()); }));
}

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    State& state = GetState();
    const std::string memoryOnly = "settings are kept in memory only and will not be saved this session.";
    if (path.empty()) {
        Debug::LogError("Stored settings: no file was given; " + memoryOnly);
        return false;
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        Debug::LogError("Stored settings: cannot use " + path + " (it is a folder); " + memoryOnly);
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            Debug::LogError("Stored settings: cannot use " + path + " (cannot create the folder " +
                            folder.string() + ": " + ec.message() + "); " + memoryOnly);
            return false;
        }
    }
    // One copy of the game per file: a second one would overwrite the first one's progress with
    // its own stale copy. The caller reports it and stops.
    bool inUse = false;
    const bool locked = TakeLock(path, state.lock, inUse);
    if (inUse) {
        state.storage = Storage::InUseElsewhere;
        return false;
    }

    std::vector<std::string> skipped;
    Attempt first{Outcome::Unavailable, "its lock file " + path + ".lock cannot be created"};
    if (locked) first = TryOpen(path, state.file, state.values, skipped);
    if (first.outcome == Outcome::Ok) {
        state.storage = Storage::File;
        ReportSkippedRows(path, skipped);
        return true;
    }
    if (first.outcome == Outcome::Unavailable) {
        // A readable file in a folder that cannot be written: the progress is shown, not saved.
        if (fs::is_regular_file(path, ec) &&
            TryReadOnly(path, state.values, skipped).outcome == Outcome::Ok) {
            state.storage = Storage::ReadOnlyFile;
            Debug::LogWarning("Stored settings: " + path + " cannot be written (" + first.reason +
                              "); the saved progress is loaded, but progress made now will not be saved.");
            ReportSkippedRows(path, skipped);
            return false;
        }
        state.lock.Release();
        Debug::LogError("Stored settings: cannot use " + path + " (" + first.reason + "); " + memoryOnly);
        return false;
    }
    const std::string unreadable = "Stored settings: " + path + " cannot be read (" + first.reason + ")";
    std::string aside, moveError;
    if (!MoveAside(path, aside, moveError)) {
        state.lock.Release();
        Debug::LogError(unreadable + " and cannot be moved aside (" + moveError +
                        "); it is left as it is and " + memoryOnly);
        return false;
    }
    const Attempt fresh = TryOpen(path, state.file, state.values, skipped);
    if (fresh.outcome == Outcome::Ok) {
        state.storage = Storage::File;
        Debug::LogWarning(unreadable + "; it was moved to " + aside +
                          " and the game starts with empty settings.");
        return true;
    }
    state.lock.Release();
    Debug::LogError(unreadable + "; it was moved to " + aside + ", but a new file cannot be created there (" +
                    fresh.reason + "); " + memoryOnly);
    return false;
}

PlayerPrefs::Storage PlayerPrefs::CurrentStorage() {
    return GetState().storage;
}

void PlayerPrefs::OpenInMemory() {
    Close();
}

void PlayerPrefs::Close() {
    State& state = GetState();
    std::string reason;
    if (state.file && state.dirty && !Resync(state, reason))
        Debug::LogError("Stored settings: the latest changes could not be saved to " + state.file->path +
                        " (" + reason + ") and are lost.");
    state.file.reset();
    state.lock.Release();
    state.values.clear();
    state.dirty = false;
    state.pending.clear();
    state.pendingRemoveAll = false;
    state.reported.clear();
    state.storage = Storage::Memory;
}

std::string PlayerPrefs::DefaultPath() {
    std::string tail = "highrise-brawl/prefs.sqlite3"; // returned as it is when nothing else applies
    // Relative data folders are invalid and ignored, as the XDG convention says.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + tail;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + tail;
    return tail;
}

} // namespace engine
