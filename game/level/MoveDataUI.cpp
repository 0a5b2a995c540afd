/*
 * Fills a slot from a move and, on a tap, hands the slot itself to listeners, who can read its
 * move.
 */
#include "game/level/MoveDataUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCue.h"
#include "game/combat/AttackData.h"

// A null move empties the slot: both texts become blank and the icon is cleared.
void MoveDataUI::LoadedMoveData(AttackData* targetMove) {
    _targetMove = targetMove;
    if (auto* header = txtHeader.get()) header->SetText(targetMove ? targetMove->MoveName : std::string());
    if (auto* image = icon.get()) image->sprite = targetMove ? targetMove->MoveIcon() : nullptr;
    if (auto* text = txtDescription.get())
        text->SetText(targetMove ? targetMove->Description : std::string());
}

void MoveDataUI::Clicked() {
    SoundCues::Play(SoundCue::Tap);
    ClickedEvent.Raise(this);
}
