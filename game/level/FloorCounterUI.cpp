/*
 * Polls the building each frame and rewrites the label when the floor or the total differs from
 * the pair last shown.
 */
#include "game/level/FloorCounterUI.h"

#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "game/level/BuildingManager.h"

#include <algorithm>

std::string FloorCounterUI::FormatFloor(int currentFloor, int totalFloor) {
    const int total = std::max(0, totalFloor);
    // The lower bound drops to 0 when the total is 0, which keeps the bounds in order: (0, 5)
    // gives 1/5 and (3, 0) gives 0/0.
    const int floor = std::clamp(currentFloor, std::min(1, total), total);
    return "FLOOR " + std::to_string(floor) + "/" + std::to_string(total);
}

void FloorCounterUI::Update() {
    BuildingManager* building = BuildingManager::Instance();
    if (!building) return;
    const int floor = building->CurrentFloor();
    const int total = building->TotalFloor();
    if (floor == shownFloor_ && total == shownTotal_) return;
    // The starting -1 means nothing has been shown yet, so the first display does not pulse.
    const bool newFloor = shownFloor_ >= 0 && floor != shownFloor_;
    shownFloor_ = floor;
    shownTotal_ = total;
    if (auto* text = txtFloor.get()) text->SetText(FormatFloor(floor, total));
    if (newFloor && anim) {
        anim->Rewind();
        anim->Play("FloorChanged");
    }
}
