#include "engine/core/PlayerPrefs.h"

#include "engine/core/Debug.h"
#include "engine/core/PrefsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

using namespace prefs;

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
        if (!ok) reason = LastError(file);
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

namespace {

// Logs why the settings file is not saved to and gives it as the failed result.
Result<void> NotSaved(std::string message, bool warning = false) {
    if (warning)
        Debug::LogWarning(message);
    else
        Debug::LogError(message);
    return Result<void>::Fail(std::move(message));
}

} // namespace

Result<void> PlayerPrefs::Open(const std::string& path) {
    Close();
    State& state = GetState();
    const std::string memoryOnly = "settings are kept in memory only and will not be saved this session.";
    if (path.empty()) return NotSaved("Stored settings: no file was given; " + memoryOnly);
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return NotSaved("Stored settings: cannot use " + path + " (it is a folder); " + memoryOnly);
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            return NotSaved("Stored settings: cannot use " + path + " (cannot create the folder " +
                            folder.string() + ": " + ec.message() + "); " + memoryOnly);
    }
    // One copy of the game per file: a second one would overwrite the first one's progress with
    // its own stale copy. The caller reports it and stops (nothing is logged here).
    bool inUse = false;
    const bool locked = TakeLock(path, state.lock, inUse);
    if (inUse) {
        state.storage = Storage::InUseElsewhere;
        return Result<void>::Fail("Stored settings: " + path + " is in use by another copy of the game");
    }

    std::vector<std::string> skipped;
    Attempt first{Outcome::Unavailable, "its lock file " + path + ".lock cannot be created"};
    if (locked) first = TryOpen(path, state.file, state.values, skipped);
    if (first.outcome == Outcome::Ok) {
        state.storage = Storage::File;
        ReportSkippedRows(path, skipped);
        return Result<void>::Ok();
    }
    if (first.outcome == Outcome::Unavailable) {
        // A readable file in a folder that cannot be written: the progress is shown, not saved.
        if (fs::is_regular_file(path, ec) &&
            TryReadOnly(path, state.values, skipped).outcome == Outcome::Ok) {
            state.storage = Storage::ReadOnlyFile;
            ReportSkippedRows(path, skipped);
            return NotSaved("Stored settings: " + path + " cannot be written (" + first.reason +
                                "); the saved progress is loaded, but progress made now will not be saved.",
                            true);
        }
        state.lock.Release();
        return NotSaved("Stored settings: cannot use " + path + " (" + first.reason + "); " + memoryOnly);
    }
    const std::string unreadable = "Stored settings: " + path + " cannot be read (" + first.reason + ")";
    std::string aside, moveError;
    if (!MoveAside(path, aside, moveError)) {
        state.lock.Release();
        return NotSaved(unreadable + " and cannot be moved aside (" + moveError +
                        "); it is left as it is and " + memoryOnly);
    }
    const Attempt fresh = TryOpen(path, state.file, state.values, skipped);
    if (fresh.outcome == Outcome::Ok) {
        state.storage = Storage::File;
        Debug::LogWarning(unreadable + "; it was moved to " + aside +
                          " and the game starts with empty settings.");
        return Result<void>::Ok();
    }
    state.lock.Release();
    return NotSaved(unreadable + "; it was moved to " + aside + ", but a new file cannot be created there (" +
                    fresh.reason + "); " + memoryOnly);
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
