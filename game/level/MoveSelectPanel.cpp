/*
 * Runs one move offer from opening to callback. SelectNewMove either calls back at once or keeps
 * the callback, shows the panel and binds the slots. A tap or HideMenu then unbinds them and goes
 * through Finish, which makes the call and hides the panel. Picks collect in _selectedData, whose
 * size decides whether another offer opens.
 */
#include "game/level/MoveSelectPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/combat/AttackData.h"
#include "game/combat/PlayerAttacker.h"
#include "game/level/MoveDataUI.h"
#include "game/player/Player.h"

#include <algorithm>
#include <utility>

void MoveSelectPanel::SelectNewMove(std::function<void()> onComplete) {
    // True here means the limit is reached: with a maximum of 2 and two picks made, the callback
    // runs without an offer.
    if (CanSelectSkill()) {
        if (onComplete) onComplete();
        return;
    }
    if (attackData.empty() || movesDataUI.empty()) {
        // Nothing to offer is a fault of the scene's set-up: say so once and let the level go on.
        if (!reportedEmptyPool_) {
            reportedEmptyPool_ = true;
            engine::Debug::LogError(attackData.empty()
                                        ? "MoveSelectPanel has no moves to offer; the move offer is skipped"
                                        : "MoveSelectPanel has no offer slots; the move offer is skipped");
        }
        if (onComplete) onComplete();
        return;
    }
    _onComplete = std::move(onComplete);
    Show();
    LoadMovesUI();
}

void MoveSelectPanel::LoadMovesUI() {
    const std::vector<AttackData*> offer = GetMoves();
    for (size_t i = 0; i < offer.size() && i < movesDataUI.size(); ++i) {
        MoveDataUI* slot = movesDataUI[i].get();
        if (!slot) continue;
        slot->LoadedMoveData(offer[i]);
        // Bound for this offer alone; UnbindSlots must run before the slots are bound again.
        slot->ClickedEvent.Add(this, &MoveSelectPanel::OnClicked);
    }
}

std::vector<AttackData*> MoveSelectPanel::GetMoves() {
    // A fresh random order of the pool; it replaces the pool's order.
    std::vector<std::pair<float, AttackData*>> keyed;
    keyed.reserve(attackData.size());
    for (AttackData* move : attackData)
        keyed.emplace_back(engine::Random::value(), move);
    // Sorting by the random keys shuffles the pool; moves with equal keys keep their earlier
    // order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        attackData[i] = keyed[i].second;

    std::vector<AttackData*> offer;
    if (attackData.empty()) return offer;
    for (size_t slot = 0; slot < movesDataUI.size(); ++slot) {
        // Takes the first move of the shuffled pool that is not in the offer yet, and a random
        // repeat once all are used. Two moves and three slots give both moves and one repeat; a
        // move listed twice in the pool counts as one here.
        auto unused = std::find_if(attackData.begin(), attackData.end(), [&offer](AttackData* move) {
            return std::find(offer.begin(), offer.end(), move) == offer.end();
        });
        if (unused != attackData.end())
            offer.push_back(*unused);
        else
            offer.push_back(attackData[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(attackData.size()) - 1))]);
    }
    return offer;
}

void MoveSelectPanel::UnbindSlots() {
    for (const auto& slot : movesDataUI)
        if (MoveDataUI* s = slot.get()) s->ClickedEvent.Remove(this, &MoveSelectPanel::OnClicked);
}

void MoveSelectPanel::OnClicked(MoveDataUI* moveDataUI) {
    UnbindSlots();
    AttackData* move = moveDataUI ? moveDataUI->TargetMove() : nullptr;
    // A slot without a move still ends the offer, but nothing is added towards the limit.
    if (move) {
        // Recorded before the fighter is looked up, so the pick counts even when no attacker is
        // found.
        _selectedData.push_back(move);
        Player* hub = Player::Instance();
        PlayerAttacker* attacker =
            hub ? hub->gameObject()->GetComponentInChildren<PlayerAttacker>(true) : nullptr;
        if (attacker && move->Attack) attacker->AddAttack(*move->Attack);
    }
    Finish();
}

void MoveSelectPanel::HideMenu() {
    UnbindSlots();
    Finish();
}

void MoveSelectPanel::Finish() {
    // The callback is taken first, so a second tap in the same frame finds nothing to call.
    std::function<void()> done = std::move(_onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _onComplete = nullptr;
    if (done) done();
    Hide();
}
