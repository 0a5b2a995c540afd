/*
 * Hides one object at start and toggles it per click.
 */
#include "game/menus/SettingBtn.h"

void SettingBtn::Start() {
    if (auto* go = content.get()) go->SetActive(false);
}

void SettingBtn::OnClick() {
    if (auto* go = content.get()) go->SetActive(!go->activeSelf());
}
