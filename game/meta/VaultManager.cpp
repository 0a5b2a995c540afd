/*
 * Opens the panel at once but hides it only after the closing clip, with the coroutine's handle
 * doubling as the closing flag.
 */
#include "game/meta/VaultManager.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "game/meta/VaultResourceManager.h"

void VaultManager::Start() {
    for (const engine::Ref<VaultResourceManager>& producer : resourceManagers) {
        bool full = false;
        // The result is dropped; the call matters because CurrentDuration stores a start time for
        // a producer that has none.
        if (producer) producer->CurrentDuration(full);
    }
}

void VaultManager::ShowPanel() {
    StopCoroutine(_hideCoroutine); // reopened while closing: it stays open
    _hideCoroutine = {};
    if (content) content->SetActive(true);
    if (anim) anim->Play("PanelOpen");
}

void VaultManager::HidePanel() {
    if (_hideCoroutine) return;
    if (!gameObject()->activeInHierarchy()) {
        if (content) content->SetActive(false);
        return;
    }
    _hideCoroutine = StartCoroutine(Hide());
}

engine::Routine VaultManager::Hide() {
    float length = 0;
    if (anim) {
        anim->Play("PanelClose");
        length = anim->GetClipLength("PanelClose");
    }
    co_await engine::WaitForSeconds(length);
    if (content) content->SetActive(false);
    // Cleared last, so IsClosing holds until the panel is hidden.
    _hideCoroutine = {};
}
