#include "game/framework/Loading.h"

#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/LevelManager.h"
#include "game/framework/LoadingProgress.h"

#include <cmath>

void Loading::ShowProgress(float fraction, const std::string& what) {
    const float f = engine::Mathf::Clamp01(fraction);
    if (auto* bar = loadingBar.get()) bar->SetFillAmount(f);
    if (auto* step = txtStep.get()) step->SetText(what);
    if (auto* percent = txtPercent.get())
        percent->SetText(std::to_string(static_cast<int>(std::floor(f * 100))) + "%");
}

void Loading::Start() {
    // This frame is drawn while the next scene is built: it shows the steps done so far.
    ShowProgress(LoadingProgress::Fraction(), kOpeningStep);
    LoadingProgress::Step(kOpeningStep);
    LevelManager::LoadLevel();
}
