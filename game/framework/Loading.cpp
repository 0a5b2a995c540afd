#include "framework/Loading.h"

#include "framework/LevelManager.h"

void Loading::Start() {
    LevelManager::LoadLevel();
}
