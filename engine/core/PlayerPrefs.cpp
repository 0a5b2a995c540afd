#include "engine/core/PlayerPrefs.h"

#include "engine/core/Debug.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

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

struct State {
    ValueMap values;
    std::unique_ptr<FileStore> file; // empty: memory only
    bool dirty = false;              // a write failed: the file lags behind memory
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
Attempt ReadContents(sqlite3* db, ValueMap& out, bool& hasTable) {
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
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return Broken("a row has no text key");
        std::string key(ColumnText(st, 0));
        const std::string_view type = ColumnText(st, 1);
        const int storage = sqlite3_column_type(st, 2);
        const auto bad = [&] {
            return Broken("the value of " + Quoted(key) + " is not a valid " + std::string(type));
        };
        if (type == kTypeNames[0]) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max())
                return bad();
            out[std::move(key)] = static_cast<int>(v);
        } else if (type == kTypeNames[1]) {
            const double v = sqlite3_column_double(st, 2);
            if (storage == SQLITE_NULL) // SQLite stores a NaN as NULL
                out[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            else if ((storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) &&
                     (std::isinf(v) || std::fabs(v) <= std::numeric_limits<float>::max()))
                out[std::move(key)] = static_cast<float>(v);
            else
                return bad();
        } else if (type == kTypeNames[2]) {
            if (storage != SQLITE_TEXT) return bad();
            out[std::move(key)] = std::string(ColumnText(st, 2));
        } else {
            return Broken(Quoted(key) + " has the unknown type " + Quoted(type));
        }
    }
    if (rc != SQLITE_DONE) return FromSqlite(db, rc);
    return {};
}

// Opens the file at `path`, checks and loads it, and readies it for writes.
Attempt TryOpen(const std::string& path, std::unique_ptr<FileStore>& store, ValueMap& values) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec)
            return {Outcome::Unavailable,
                    "cannot create the folder " + folder.string() + ": " + ec.message()};
    }
    if (fs::is_directory(path, ec)) return {Outcome::Unavailable, "it is a folder"};

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto file = std::make_unique<FileStore>();
    file->db.reset(raw);
    sqlite3* db = raw;
    if (rc != SQLITE_OK) return FromSqlite(db, rc);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    ValueMap loaded;
    bool hasTable = false;
    Attempt read = ReadContents(db, loaded, hasTable);
    if (read.outcome != Outcome::Ok) return read;

    // Every commit reaches the disk before the call that made it returns.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                           "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                           "NULL, value) WITHOUT ROWID"};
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
    return {};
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

// Rewrites the whole file from memory in one transaction, after earlier writes failed; on failure
// `reason` tells why.
bool Resync(State& state, std::string& reason) {
    FileStore& file = *state.file;
    bool ok = Run(file.begin.get()) && Run(file.eraseAll.get());
    for (auto it = state.values.begin(); ok && it != state.values.end(); ++it)
        ok = Put(file, it->first, it->second);
    ok = ok && Run(file.commit.get());
    if (ok) return true;
    reason = sqlite3_errmsg(file.db.get());
    if (!sqlite3_get_autocommit(file.db.get())) Run(file.rollback.get());
    return false;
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
        ok = write(*state.file);
        if (!ok) reason = sqlite3_errmsg(state.file->db.get());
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

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return std::memcmp(f, &g, sizeof g) == 0; // tells -0 from 0 and NaNs apart
    }
    return a == b;
}

void Set(const std::string& key, Value value) {
    State& state = GetState();
    auto it = state.values.find(key);
    if (it != state.values.end()) {
        if (SameValue(it->second, value) && !state.dirty) return; // the file already holds it
        it->second = std::move(value);
    } else {
        it = state.values.emplace(key, std::move(value)).first;
    }
    Save(
        state, [&] { return Quoted(key); },
        [&](FileStore& file) { return Put(file, it->first, it->second); });
}

template <typename T> const T* Find(const std::string& key) {
    const ValueMap& values = GetState().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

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
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return GetState().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    State& state = GetState();
    if (state.values.erase(key) == 0 && !state.dirty) return;
    Save(
        state, [&] { return "the removal of " + Quoted(key); },
        [&](FileStore& file) {
            sqlite3_bind_text(file.erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            return Run(file.erase.get());
        });
}

void PlayerPrefs::DeleteAll() {
    State& state = GetState();
    if (state.values.empty() && !state.dirty) return;
    state.values.clear();
    Save(
        state, [] { return std::string("the removal of every setting"); },
        [](FileStore& file) { return Run(file.eraseAll.get()); });
}

bool PlayerPrefs::Open(const std::string& path) {
    Close();
    State& state = GetState();
    const std::string memoryOnly = "settings are kept in memory only and will not be saved this session.";
    if (path.empty()) {
        Debug::LogError("Stored settings: no file was given; " + memoryOnly);
        return false;
    }
    const Attempt first = TryOpen(path, state.file, state.values);
    if (first.outcome == Outcome::Ok) return true;
    if (first.outcome == Outcome::Unavailable) {
        Debug::LogError("Stored settings: cannot use " + path + " (" + first.reason + "); " + memoryOnly);
        return false;
    }
    const std::string unreadable = "Stored settings: " + path + " cannot be read (" + first.reason + ")";
    std::string aside, moveError;
    if (!MoveAside(path, aside, moveError)) {
        Debug::LogError(unreadable + " and cannot be moved aside (" + moveError +
                        "); it is left as it is and " + memoryOnly);
        return false;
    }
    const Attempt fresh = TryOpen(path, state.file, state.values);
    if (fresh.outcome == Outcome::Ok) {
        Debug::LogWarning(unreadable + "; it was moved to " + aside +
                          " and the game starts with empty settings.");
        return true;
    }
    Debug::LogError(unreadable + "; it was moved to " + aside + ", but a new file cannot be created there (" +
                    fresh.reason + "); " + memoryOnly);
    return false;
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
    state.values.clear();
    state.dirty = false;
}

std::string PlayerPrefs::DefaultPath() {
    const std::string tail = "highrise-brawl/prefs.sqlite3";
    // Relative data folders are invalid and ignored, as the XDG convention says.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + tail;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + tail;
    return tail;
}

} // namespace engine
