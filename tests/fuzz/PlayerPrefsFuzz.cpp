// Feeds arbitrary settings files to the stored-settings reader. An input whose first byte is odd (as
// the 'S' of a real file is) is the file's raw bytes; an even one is a list of rows that are written into a
// well-formed settings table first (types and values of every kind, sensible or not), so the row reader is
// explored too. Opening must never crash: the file loads, loses single rows, or is moved aside.

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("hb-prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(f);
        engine::Debug::SetQuiet(true);
        return f;
    }();
    return folder;
}

struct Reader {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool More() const { return at < end; }
    std::uint8_t Byte() { return at < end ? *at++ : 0; }
    std::string Bytes() {
        std::size_t n = Byte();
        n = std::min<std::size_t>(n, static_cast<std::size_t>(end - at));
        std::string s(reinterpret_cast<const char*>(at), n);
        at += n;
        return s;
    }
};

// Writes the rows described by the input into a fresh settings table; returns the keys.
std::vector<std::string> WriteRows(const std::string& path, Reader in) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return keys;
    }
    // One transaction and no syncs for the fixture itself: the time goes to the reader under test.
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    static const char* types[] = {"int", "float", "string", "bool", ""};
    while (in.More() && st) {
        const std::uint8_t type = in.Byte();
        const std::uint8_t storage = in.Byte();
        std::string key = in.Bytes();
        std::string value = in.Bytes();
        const std::string typeName = type % 6 == 5 ? in.Bytes() : types[type % 6 % 5];
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, typeName.data(), static_cast<int>(typeName.size()), SQLITE_TRANSIENT);
        std::int64_t i = 0;
        double d = 0;
        std::memcpy(&i, value.data(), std::min(value.size(), sizeof i));
        std::memcpy(&d, value.data(), std::min(value.size(), sizeof d));
        switch (storage % 5) {
        case 0:
            sqlite3_bind_int64(st, 3, i);
            break;
        case 1:
            sqlite3_bind_double(st, 3, d);
            break;
        case 2:
            sqlite3_bind_text(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            break;
        case 3:
            sqlite3_bind_blob(st, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(st, 3);
            break;
        }
        sqlite3_step(st);
        sqlite3_reset(st);
        keys.push_back(std::move(key));
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    const std::string path = (folder / "prefs.sqlite3").string();
    std::vector<std::string> keys = {"LN", "Coins", "GameStatsWin"};
    if (size > 0 && !(data[0] & 1)) {
        for (std::string& k : WriteRows(path, Reader{data + 1, data + size}))
            keys.push_back(std::move(k));
    } else {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    using P = engine::PlayerPrefs;
    // A file that does not open leaves the settings in memory: everything below must still work.
    (void)P::Open(path);
    for (const std::string& key : keys) {
        (void)P::GetInt(key, 1);
        (void)P::GetFloat(key, 1);
        (void)P::GetString(key, "d");
        (void)P::HasKey(key);
    }
    {
        P::Scope scope;
        P::SetInt("LN", P::GetInt("LN") + 1);
        P::SetFloat("Coins", 60);
        if (!keys.empty()) P::DeleteKey(keys.back());
    }
    P::Close();

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
    return 0;
}
