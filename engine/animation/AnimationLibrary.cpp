/*
 * Keeps clips and controllers by name and fills itself from folders of animation files.
 * LoadDirectory lists and sorts the files, parses each one, then builds the clips and after them
 * the controllers, which look up their clips through FindClip. Both kinds go in through AddClip
 * and AddController, so a loaded file and an item added in code follow the same replacement rule.
 * A bad file adds a line to the report and the rest go on loading. The shared library also enters
 * its clips in a global name registry, which Clear undoes.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/animation/AnimationReaders.h"
#include "engine/core/NamedRegistry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

std::string AnimationLibrary::LoadReport::ErrorText() const {
    std::string text;
    for (const auto& e : errors) {
        if (!text.empty()) text += '\n';
        text += e;
    }
    return text;
}

AnimationLibrary& AnimationLibrary::Shared() {
    // The flag is set inside the initializer, so it is on before any caller can add a clip. Other
    // AnimationLibrary objects keep it false and leave the global registry untouched.
    static AnimationLibrary& library = []() -> AnimationLibrary& {
        static AnimationLibrary shared;
        shared.registerNames_ = true;
        return shared;
    }();
    return library;
}

void AnimationLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Data assets refer to clips by name; they never change them.
    if (registerNames_)
        NamedRegistry<AnimationClip>::Register(clip->name, const_cast<AnimationClip*>(clip.get()));
    for (auto& c : clips_) {
        if (c->name == clip->name) {
            // Replacing in place keeps the clip's position, so the order of ClipNames does not
            // change. Code still holding the old shared_ptr keeps the old clip.
            c = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

void AnimationLibrary::AddController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) return;
    for (auto& c : controllers_) {
        if (c->name == controller->name) {
            c = std::move(controller);
            return;
        }
    }
    controllers_.push_back(std::move(controller));
}

std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(std::string_view name) const {
    for (const auto& c : controllers_)
        if (c->name == name) return c;
    return nullptr;
}

std::vector<std::string> AnimationLibrary::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& c : clips_)
        names.push_back(c->name);
    return names;
}

void AnimationLibrary::Clear() {
    // This must run before clips_.clear(), while the names and pointers are still there. Comparing
    // pointers leaves a name alone when it now refers to a clip from elsewhere.
    for (const auto& c : clips_)
        if (registerNames_ && NamedRegistry<AnimationClip>::Find(c->name) == c.get())
            NamedRegistry<AnimationClip>::Unregister(c->name);
    clips_.clear();
    controllers_.clear();
    loadedFolders_.clear();
}

bool AnimationLibrary::HasLoaded(const std::string& folder) const {
    // Folders are compared as plain text, so "anim" and "anim/" count as two different folders.
    return std::find(loadedFolders_.begin(), loadedFolders_.end(), folder) != loadedFolders_.end();
}

AnimationLibrary::LoadReport AnimationLibrary::LoadDirectory(const std::string& folder) {
    namespace fs = std::filesystem;
    LoadReport report;
    if (!HasLoaded(folder)) loadedFolders_.push_back(folder);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        report.errors.push_back(folder + ": not a folder of animation files");
        return report;
    }
    std::vector<std::string> files;
    // The error_code overloads report a failure through ec instead of throwing. If listing breaks
    // off partway, the error is reported and the files found so far are still loaded.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) &&
            (it->path().extension() == ".clip" || it->path().extension() == ".controller"))
            files.push_back(it->path().string());
    if (ec) report.errors.push_back(folder + ": cannot list the folder (" + ec.message() + ")");
    // Directory order is unspecified, and sorting makes the result repeatable. If a.clip and
    // b.clip both hold a clip named "Walk", b.clip is added last and wins, while report.clips
    // still counts 2.
    std::sort(files.begin(), files.end());

    // Read every file once, then load clips before the controllers that use them.
    struct Parsed {
        std::string path;
        nlohmann::json json;
    };
    std::vector<Parsed> clipFiles, controllerFiles;
    for (const auto& path : files) {
        auto parsed = jsonfields::ParseFile(path);
        if (!parsed) {
            report.errors.push_back(parsed.error());
            continue;
        }
        nlohmann::json& json = parsed.value();
        // A missing type, or one that is not text, becomes an empty string and passes the check
        // below; the extension alone then decides which reader gets the file.
        const auto type = json.is_object() && json.contains("type") && json["type"].is_string()
                              ? json["type"].get<std::string>()
                              : std::string();
        const bool clipFile = std::filesystem::path(path).extension() == ".clip";
        if (!type.empty() && type != (clipFile ? "AnimationClip" : "AnimatorController")) {
            report.errors.push_back(jsonfields::FieldError(
                path, "type",
                std::string("expected \"") + (clipFile ? "AnimationClip" : "AnimatorController") +
                    "\", found " + jsonfields::Found(json["type"])));
            continue;
        }
        (clipFile ? clipFiles : controllerFiles).push_back({path, std::move(json)});
    }
    for (const auto& f : clipFiles) {
        auto r = detail::ClipFromDocument(f.json, f.path);
        if (!r.ok()) {
            report.errors.push_back(r.error());
            continue;
        }
        AddClip(r.value());
        ++report.clips;
    }
    // The lookup searches the whole library, so a controller can also use clips added in code or
    // loaded from another folder earlier.
    const ClipLookup lookup = [this](const std::string& name) { return FindClip(name); };
    for (const auto& f : controllerFiles) {
        auto r = detail::ControllerFromDocument(f.json, f.path, lookup);
        if (!r.ok()) {
            report.errors.push_back(r.error());
            continue;
        }
        AddController(r.value());
        ++report.controllers;
    }
    return report;
}

} // namespace engine
