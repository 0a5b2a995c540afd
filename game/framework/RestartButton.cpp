/*
 * Reloads the active scene by its build index, which starts it afresh.
 */
#include "game/framework/RestartButton.h"

#include "engine/core/SceneManager.h"

void RestartButton::Restat() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}
