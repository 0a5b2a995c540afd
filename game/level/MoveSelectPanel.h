#pragma once

#include "game/framework/GameUIPanelSingletone.h"

#include <functional>
#include <vector>

class AttackData;
class MoveDataUI;

/// The move offer between floors: until the player has picked maxSkillSelect moves in this level it
/// opens with one random move per slot, and the tapped move joins the fighter's rotation.
class MoveSelectPanel : public GameUIPanelSingletone<MoveSelectPanel> {
public:
    /// The moves that can be offered (reordered at random by every offer).
    std::vector<AttackData*> attackData;
    /// The offer slots; an offer fills every slot.
    std::vector<engine::Ref<MoveDataUI>> movesDataUI;
    /// The most moves the player picks in one level.
    int maxSkillSelect = 0;

    /// True once the player has picked maxSkillSelect moves: no further move may be picked.
    bool CanSelectSkill() const { return static_cast<int>(_selectedData.size()) >= maxSkillSelect; }
    /// The moves picked so far in this level, in order (repeats included).
    const std::vector<AttackData*>& SelectedData() const { return _selectedData; }

    /// Opens the offer and calls onComplete when it is over; at once (nothing shown) when no move can
    /// be picked any more or there is nothing to offer.
    void SelectNewMove(std::function<void()> onComplete);
    /// Fills the slots with a fresh offer and listens to their taps.
    void LoadMovesUI();
    /// A fresh offer: one move per slot, no repeats while the pool allows it.
    std::vector<AttackData*> GetMoves();
    /// A slot was tapped: its move joins the fighter's rotation and the offer ends.
    void OnClicked(MoveDataUI* moveDataUI);
    /// Ends the offer without a pick.
    void HideMenu();

    void OnShow() override {}
    void OnHide() override {}

private:
    void UnbindSlots();
    void Finish();

    std::vector<AttackData*> _selectedData;
    std::function<void()> _onComplete;
    bool reportedEmptyPool_ = false;
};
