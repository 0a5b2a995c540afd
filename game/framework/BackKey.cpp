/*
 * Polls the key each frame and handles a press in fixed order: an active blocker swallows it, else
 * the quit question toggles, else the pause does.
 */
#include "game/framework/BackKey.h"

#include "engine/input/Input.h"

bool BackKey::Pressed() {
    return engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
           engine::Input::GetKeyDown(engine::KeyCode::Back);
}

void BackKey::Update() {
    if (!Pressed()) return;
    if (GameUIPanel* blocker = blockedBy.get(); blocker && blocker->IsActive()) return;
    if (GameUIPanel* question = quitQuestion.get()) {
        if (question->IsActive())
            question->Hide();
        else
            question->Show();
        // Where a quit question exists, the press ends here and leaves the pause untouched.
        return;
    }
    if (GameSpeedControls* controls = pause.get()) {
        if (controls->IsPaused())
            controls->OnResumeClick();
        else
            controls->OnPauseClick();
    }
}
