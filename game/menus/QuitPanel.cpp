/*
 * Hides the question on either answer and quits on yes.
 */
#include "game/menus/QuitPanel.h"

#include "engine/core/Time.h"

void QuitPanel::Yes() {
    Hide();
    engine::Application::Quit();
}

void QuitPanel::No() {
    Hide();
}
