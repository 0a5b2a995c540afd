/*
 * Forwards scene registration, load requests and queries to the current runtime, which must exist
 * before any of these calls because its pointer is used directly. A refused load request becomes
 * an error line in the log, and the caller gets no result back.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"

namespace engine {

int SceneManager::Register(const std::string& name, std::function<void()> builder) {
    return Runtime::Current()->RegisterScene(name, std::move(builder));
}

void SceneManager::LoadScene(const std::string& name) {
    if (!Runtime::Current()->RequestLoad(name))
        Debug::LogError("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
}

void SceneManager::LoadScene(int buildIndex) {
    if (!Runtime::Current()->RequestLoad(buildIndex))
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                        " cannot be loaded: no scene has that index");
}

Scene SceneManager::GetActiveScene() {
    return Runtime::Current()->ActiveScene();
}

int SceneManager::sceneCountInBuildSettings() {
    return Runtime::Current()->SceneCount();
}

} // namespace engine
