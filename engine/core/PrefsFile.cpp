#include "engine/core/PrefsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

namespace engine::prefs {

namespace {

namespace fs = std::filesystem;

// How long a write waits for another process holding the file's write lock.
constexpr int kBusyTimeoutMs = 200;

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

std::string_view ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(st, column)))
                : std::string_view();
}

// The file's own check of its pages.
Attempt CheckIntegrity(sqlite3* db) {
    int rc = SQLITE_OK;
    StmtPtr check = Prepare(db, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return FromSqlite(db, rc);
    rc = sqlite3_step(check.get());
    if (rc == SQLITE_ROW && ColumnText(check.get(), 0) != "ok")
        return Broken("damaged: " + std::string(ColumnText(check.get(), 0)));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return FromSqlite(db, rc);
    return {};
}

// Whether the file holds the settings table with the columns key, type, value. `hasTable` says
// whether it has the table at all and `empty` whether it holds nothing yet (a new database).
Attempt CheckTable(sqlite3* db, bool& hasTable, bool& empty) {
    int rc = SQLITE_OK;
    {
        StmtPtr objects =
            Prepare(db, "SELECT count(*), sum(name = 'prefs' AND type = 'table') FROM sqlite_master", rc);
        if (rc != SQLITE_OK) return FromSqlite(db, rc);
        rc = sqlite3_step(objects.get());
        if (rc != SQLITE_ROW) return FromSqlite(db, rc);
        const int count = sqlite3_column_int(objects.get(), 0);
        hasTable = sqlite3_column_int(objects.get(), 1) == 1;
        empty = count == 0;
        if (empty) return {};
        if (!hasTable) return Broken("it is a database without a settings table");
    }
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
    if (!matches || n != 3) return Broken("its settings table does not have the columns key, type, value");
    return {};
}

// Reads the row under `st` into `out`. A row that cannot be read costs only its own key: it is
// described in `skipped` and left out, and the key reads as its default until the game stores it
// again.
void ReadRow(sqlite3_stmt* st, ValueMap& out, std::vector<std::string>& skipped) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
        skipped.push_back("a row without a text key");
        return;
    }
    std::string key(ColumnText(st, 0));
    const std::string_view type = ColumnText(st, 1);
    const int storage = sqlite3_column_type(st, 2);
    const auto skip = [&] { skipped.push_back(Quoted(key) + " (not a valid " + std::string(type) + ")"); };
    if (type == kTypeNames[0]) {
        const sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            skip();
        else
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
        if (storage != SQLITE_TEXT)
            skip();
        else
            out[std::move(key)] = std::string(ColumnText(st, 2));
    } else {
        skipped.push_back(Quoted(key) + " (unknown type " + Quoted(type) + ")");
    }
}

// Checks that the file holds an intact settings table and reads every row into `out`.
// Touches nothing in the file, so a file that fails keeps its original bytes.
// Rows that cannot be read are left out and described in `skipped`.
Attempt ReadContents(sqlite3* db, ValueMap& out, bool& hasTable, std::vector<std::string>& skipped) {
    if (Attempt intact = CheckIntegrity(db); intact.outcome != Outcome::Ok) return intact;
    bool empty = false;
    if (Attempt table = CheckTable(db, hasTable, empty); table.outcome != Outcome::Ok || empty) return table;
    int rc = SQLITE_OK;
    StmtPtr rows = Prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return FromSqlite(db, rc);
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW)
        ReadRow(rows.get(), out, skipped);
    if (rc != SQLITE_DONE) return FromSqlite(db, rc);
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

} // namespace

void FileLock::Release() {
    if (fd >= 0) ::close(fd); // closing the last descriptor drops the flock
    fd = -1;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Runs a statement that returns no rows and readies it for reuse; true when it completed.
bool Run(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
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

    // Every commit reaches the disk before the call that made it returns. A new, empty file is set
    // up without waiting for the disk (eight flushes, most of a first start's time): it holds nothing
    // yet, and one left damaged by a power cut is set aside and started afresh on the next start.
    const bool fresh = !hasTable;
    const char* setup[] = {fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL",
                           "PRAGMA journal_mode=WAL",
                           ("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                            "NULL, value) WITHOUT ROWID"),
                           "PRAGMA synchronous=FULL"};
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
Result<std::string> MoveAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    std::error_code ec;
    std::string aside = base;
    for (int n = 2;
         fs::exists(fs::symlink_status(aside, ec)) || fs::exists(fs::symlink_status(aside + "-wal", ec)); ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return Result<std::string>::Fail(ec.message());
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(fs::symlink_status(path + suffix, ec))) fs::rename(path + suffix, aside + suffix, ec);
    return Result<std::string>::Ok(std::move(aside));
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

std::string LastError(const FileStore& file) {
    return sqlite3_errmsg(file.db.get());
}

} // namespace engine::prefs
