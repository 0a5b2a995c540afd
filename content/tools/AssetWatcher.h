#pragma once

#include <map>
#include <string>
#include <vector>

namespace content {

/// Designers' hot reload: remembers every asset file of a data folder and, when asked (at each
/// scene load), reads the changed ones again into the assets they made, keeping those objects and
/// their run-time state. A broken edit (unreadable JSON, a wrong field, or a value the start-up data
/// check refuses) keeps the old data; its error goes to the log and onto the screen, at every scene
/// load until the file is mended.
class AssetWatcher {
public:
    /// Starts watching the asset files under `folder` as they are now.
    explicit AssetWatcher(std::string folder);

    /// Reloads the files changed since the last check; true when nothing was wrong. New files are
    /// reported and read at the next start; a removed file's assets stay as they are.
    bool CheckAndReload();
    /// The problem of the last check (empty when it went well).
    const std::string& lastError() const { return lastError_; }
    /// The files the last check reloaded.
    const std::vector<std::string>& lastReloaded() const { return lastReloaded_; }

private:
    struct Stamp {
        long long modified = 0;
        long long size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Scan() const;
    static bool Read(const std::string& path, std::string& text);

    std::string folder_;
    std::map<std::string, Stamp> known_;
    std::map<std::string, std::string> goodTexts_; // each file as it was at the last good load
    std::string lastError_;
    std::vector<std::string> lastReloaded_;
};

/// Turns hot reload on for the game's scenes: every scene registered after this call first
/// reloads the changed asset files of `folder`, then builds, and shows a reload error on screen.
/// An empty folder turns it off again.
void WatchAssets(const std::string& folder);
/// The watcher WatchAssets made (nullptr when hot reload is off).
AssetWatcher* CurrentAssetWatcher();
/// Puts a banner with a data error at the top of the screen of the scene being built.
void ShowDataErrorBanner(const std::string& error);

} // namespace content
