/*
 * Finds edited JSON files by comparing time and size stamps, and reloads them as one batch that is
 * either accepted whole or turned down whole. Scan takes the stamps, CheckAndReload compares them
 * with the remembered ones, reads the changed files and runs the game data check on the result.
 * The last accepted text of each file is kept in memory, because the check can only run after the
 * new values are in place and a refusal then has to put the old ones back. One shared watcher is
 * held for the program and replaced or dropped by WatchAssets.
 */
#include "content/tools/AssetWatcher.h"

#include "content/GameDataCheck.h"
#include "content/fight/FightHud.h"
#include "content/ui/UiKit.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace content {

namespace {
// A function-local static, made on first use, so it doesn't depend on the order in which globals
// are set up. It holds null while watching is off.
std::unique_ptr<AssetWatcher>& Watcher() {
    static std::unique_ptr<AssetWatcher> watcher;
    return watcher;
}
} // namespace

// known_ is initialised by Scan, which reads folder_, so folder_ must stay declared before it. The
// texts are read now so that even the first edit can be undone.
AssetWatcher::AssetWatcher(std::string folder) : folder_(std::move(folder)), known_(Scan()) {
    for (const auto& [path, stamp] : known_)
        if (std::string text; Read(path, text)) goodTexts_[path] = std::move(text);
}

// Returns the exact bytes, without newline conversion. An empty file counts as read and gives an
// empty text; one that can't be opened leaves text untouched.
bool AssetWatcher::Read(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

std::map<std::string, AssetWatcher::Stamp> AssetWatcher::Scan() const {
    namespace fs = std::filesystem;
    std::map<std::string, Stamp> files;
    // With the error code overloads, a missing folder gives an empty map and no exception.
    std::error_code ec;
    // The same walk as the start-up load, so the paths match the ones the assets remember.
    for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        Stamp s;
        s.modified = static_cast<long long>(it->last_write_time(ec).time_since_epoch().count());
        s.size = static_cast<long long>(it->file_size(ec));
        files[it->path().generic_string()] = s;
    }
    return files;
}

bool AssetWatcher::CheckAndReload() {
    // The results describe one check only, so both are emptied even when nothing has changed.
    lastError_.clear();
    lastReloaded_.clear();
    const auto now = Scan();
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : now) {
        auto it = known_.find(path);
        if (it == known_.end())
            engine::Debug::LogWarning(path + ": a new asset file; it is read at the next start");
        else if (!(it->second == stamp))
            changed.push_back(path);
    }
    const auto before = known_;
    // Also records the new files, so each is reported once and not at every check.
    known_ = now;
    if (changed.empty()) return true;

    std::vector<engine::AssetText> edited;
    for (const std::string& path : changed) {
        std::string text;
        if (!Read(path, text)) {
            lastError_ = "cannot read asset file '" + path + "'";
            // One unreadable file stops the batch before any asset has been touched.
            break;
        }
        edited.push_back({path, std::move(text)});
    }
    if (lastError_.empty()) {
        if (auto result = engine::AssetDatabase::ReloadFromStrings(edited); !result.ok())
            lastError_ = result.error();
    }
    if (lastError_.empty()) {
        // The edit read cleanly; the values must also pass the start-up check, or the old ones return.
        std::vector<std::string> problems;
        // Looks at the live assets, which already carry the edit, so a failure has to reload the
        // remembered texts for the same files.
        if (!CheckGameData(problems)) {
            for (const std::string& line : problems)
                lastError_ += (lastError_.empty() ? "" : "\n") + line;
            std::vector<engine::AssetText> previous;
            for (const auto& file : edited)
                if (auto it = goodTexts_.find(file.fileName); it != goodTexts_.end())
                    previous.push_back({file.fileName, it->second});
            if (auto restored = engine::AssetDatabase::ReloadFromStrings(previous); !restored.ok())
                lastError_ += "\nthe old values could not be read back either: " + restored.error();
        }
    }
    if (!lastError_.empty()) {
        engine::Debug::LogError("asset reload failed, the old data stays: " + lastError_);
        // The whole batch gets its old stamps back, good files included, so the next check sees
        // them all as changed. The lookup can't fail, since a path enters changed only if it was
        // in the old map.
        for (const std::string& path : changed)
            known_[path] = before.at(path); // tried again (and shown again) at every load until mended
        return false;
    }
    // Done only after the check has passed, so a refused text can't become the one to go back to.
    for (auto& file : edited)
        goodTexts_[file.fileName] = std::move(file.json);
    lastReloaded_ = changed;
    std::string list;
    for (const std::string& path : changed)
        list += (list.empty() ? "" : ", ") + path;
    engine::Debug::Log("reloaded " + std::to_string(changed.size()) + " asset file" +
                       (changed.size() > 1 ? "s: " : ": ") + list);
    return true;
}

// A second call with a folder starts afresh: the new watcher takes the files as they are now for
// its baseline.
void WatchAssets(const std::string& folder) {
    if (folder.empty())
        Watcher().reset();
    else
        Watcher() = std::make_unique<AssetWatcher>(folder);
}

// The pointer is owned here and stays valid only until the next WatchAssets call.
AssetWatcher* CurrentAssetWatcher() {
    return Watcher().get();
}

void ShowDataErrorBanner(const std::string& error) {
    engine::Canvas* canvas = BuildScreenCanvas("DataErrorBanner", 1000); // over every other screen
    engine::RectTransform* strip = ui::Rect(canvas->transform(), "Strip", {0.5f, 1}, {0, -140}, {1040, 250});
    ui::Panel(strip->transform(), "Banner", {0, 0}, {1040, 250}, ui::palette::kRed);
    // Keeps long errors inside the strip: 297 characters and three dots make 300, and a text of
    // exactly 300 is shown whole.
    const std::string shown = error.size() > 300 ? error.substr(0, 297) + "..." : error;
    engine::Text* text =
        ui::Label(strip->transform(), "BannerText", "Data error, the old data stays:\n" + shown, 30,
                  ui::palette::kWhite, {0, 0}, {1000, 230});
    text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
}

} // namespace content
