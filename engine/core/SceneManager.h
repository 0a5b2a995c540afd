#pragma once

#include "engine/core/Runtime.h"

#include <functional>
#include <string>

namespace engine {

/// Scene loading by name or build index; a load happens at the end of the frame that asked for it.
class SceneManager {
public:
    /// Registers a scene; build indices follow registration order (the first is 0).
    static int Register(const std::string& name, std::function<void()> builder);
    /// Loads a scene by name at the end of this frame (an error line when no such scene exists).
    static void LoadScene(const std::string& name);
    /// Loads a scene by build index at the end of this frame.
    static void LoadScene(int buildIndex);
    /// The active scene's name and build index.
    static Scene GetActiveScene();
    /// Number of registered scenes.
    static int sceneCountInBuildSettings();
};

} // namespace engine
