#include "game/framework/Loading.h"

#include "game/framework/LevelManager.h"

void Loading::Start() {
    LevelManager::LoadLevel();
}
