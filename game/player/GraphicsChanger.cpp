/*
 * Shows the first body and hides the second, then swaps them through a timer callback that holds
 * its own copies of both references.
 */
#include "game/player/GraphicsChanger.h"

#include "engine/core/GameObject.h"
#include "game/economy/ATimer.h"

void GraphicsChanger::Start() {
    if (mainGraphics) mainGraphics->SetActive(true);
    if (boneBody) boneBody->SetActive(false);
    StartCoroutine(ATimer::TimerAsync(kDelay, [main = mainGraphics, bones = boneBody] {
        if (main) main->SetActive(false);
        if (bones) bones->SetActive(true);
    }));
}
