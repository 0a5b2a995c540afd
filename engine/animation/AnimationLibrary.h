#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Named clips and controllers, loaded from a folder of animation files (JSON text in *.clip and
/// *.controller files, so that the data-asset loader, which reads *.json, leaves them alone) or
/// added in code. Data outlives scenes. The clips of the shared library are also findable by
/// name for data assets (NamedRegistry<AnimationClip>).
class AnimationLibrary {
public:
    /// What loading a folder gave.
    struct LoadReport {
        /// Clips loaded.
        int clips = 0;
        /// Controllers loaded.
        int controllers = 0;
        /// One line per bad file ("<file>: <field>: <what was expected>"); empty when all loaded.
        std::vector<std::string> errors;
        /// Whether every file loaded.
        bool ok() const { return errors.empty(); }
        /// Every error, one per line.
        std::string ErrorText() const;
    };

    /// The library the game's content uses.
    static AnimationLibrary& Shared();

    /// Loads every animation file of a folder (not its sub-folders): clips first, then the
    /// controllers, which find their clips in this library. Bad files are reported and skipped;
    /// the good ones are kept. A file whose name is already present replaces it.
    LoadReport LoadDirectory(const std::string& folder);
    /// Whether LoadDirectory has run on this folder (successfully or not).
    bool HasLoaded(const std::string& folder) const;

    /// Adds (or replaces) a clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    /// Adds (or replaces) a controller.
    void AddController(std::shared_ptr<const AnimatorController> controller);
    /// The clip of this name, or nullptr.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    /// The controller of this name, or nullptr.
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;
    /// Names of every clip, in the order added.
    std::vector<std::string> ClipNames() const;
    /// Forgets everything.
    void Clear();

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::shared_ptr<const AnimatorController>> controllers_;
    std::vector<std::string> loadedFolders_;
    bool registerNames_ = false;
};

} // namespace engine
