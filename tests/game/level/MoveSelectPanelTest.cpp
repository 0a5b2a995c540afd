/*
 * Takes the move offer from request to completion, with a fighter whose attacker receives the
 * picks. A request either opens the panel with moves dealt onto its slots, or completes at once
 * when the pick limit is used up or the pool is empty. An open offer ends with a slot click or
 * with HideMenu, and both run the request's callback once. Tests about the dealing alone skip the
 * request and call GetMoves directly.
 */
#include "tests/game/level/LevelFixture.h"

#include "engine/core/Random.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Counts completions through the callback that Request passes, so a test can tell an offer still
// waiting (count unchanged) from one that has ended.
struct MoveSelectPanelTest : LevelFixture {
    Fighter fighter;
    MoveSelectPanel* panel = nullptr;
    int completions = 0;

    void Build(const std::vector<std::string>& pool, int slots, int maxPicks) {
        fighter = AddFighter();
        panel = AddMovePanel(MakeMoves(pool), slots, maxPicks);
        world.Step();
    }
    void Request() {
        panel->SelectNewMove([this] { ++completions; });
    }
    // Header texts in slot order. They tell what was dealt only once an offer has filled the
    // slots.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& slot : panel->movesDataUI)
            names.push_back(slot->txtHeader->text());
        return names;
    }
};

TEST_F(MoveSelectPanelTest, WithNoPicksAllowedTheOfferNeverOpensAndCompletesAtOnce) {
    Build({"Punch", "Knee", "Kick"}, 3, 0);
    for (int i = 0; i < 3; ++i) {
        Request();
        EXPECT_FALSE(panel->IsActive());
    }
    EXPECT_EQ(completions, 3);
    // True means the picks are used up: with 0 allowed it holds from the start, while with 2
    // allowed it is false after the first pick and true after the second.
    EXPECT_TRUE(panel->CanSelectSkill());
    panel->SelectNewMove(nullptr); // no callback given: still nothing happens
    EXPECT_FALSE(panel->IsActive());
}

TEST_F(MoveSelectPanelTest, AnOfferShowsDifferentMovesWhileThePoolAllowsAndRepeatsOnlyWhenItIsShort) {
    struct Case {
        std::vector<std::string> pool;
        size_t distinct;
    };
    // Goes into the move names, so that each case creates assets of its own (MoveA0, then MoveA1)
    // while the earlier ones are still in the database.
    int caseIndex = 0;
    for (const Case& c : {Case{{"A", "B", "C", "D", "E"}, 3}, Case{{"A", "B", "C"}, 3}, Case{{"A", "B"}, 2},
                          Case{{"A"}, 1}}) {
        std::vector<std::string> names;
        for (const auto& n : c.pool)
            names.push_back(n + std::to_string(caseIndex));
        ++caseIndex;
        MoveSelectPanel* offer = AddMovePanel(MakeMoves(names), 3, 99);
        // The deal is random, so one round could pass by luck; repeating it makes a stray
        // duplicate show up.
        for (int round = 0; round < 20; ++round) {
            const std::vector<AttackData*> moves = offer->GetMoves();
            ASSERT_EQ(moves.size(), 3u);
            std::set<AttackData*> unique(moves.begin(), moves.end());
            // The distinct count is the smaller of slots and pool size: two moves on three slots
            // give 2 distinct and one repeat, yet the offer still has 3 entries.
            EXPECT_EQ(unique.size(), c.distinct) << "pool of " << c.pool.size();
            for (AttackData* move : moves)
                EXPECT_NE(std::find(offer->attackData.begin(), offer->attackData.end(), move),
                          offer->attackData.end());
        }
    }
}

TEST_F(MoveSelectPanelTest, EveryOfferReshufflesThePoolSoEachMoveGetsOffered) {
    Build({"A", "B", "C", "D", "E", "F"}, 2, 99);
    std::set<std::string> firstSlots;
    // Enough rounds to make a false failure rare: a fair shuffle keeps one given move out of the
    // first slot 60 times with probability (5/6)^60, about 0.00002, or roughly 0.0001 for the six
    // together.
    for (int round = 0; round < 60; ++round)
        firstSlots.insert(panel->GetMoves().front()->MoveName);
    EXPECT_EQ(firstSlots.size(), 6u);
    // The offer takes the pool's new order: its first slots are the pool's first moves.
    const std::vector<AttackData*> offer = panel->GetMoves();
    EXPECT_EQ(offer[0], panel->attackData[0]);
    EXPECT_EQ(offer[1], panel->attackData[1]);
}

TEST_F(MoveSelectPanelTest, APickJoinsTheRotationClosesTheOfferAndCountsTowardTheLimit) {
    Build({"Punch", "Knee", "Kick"}, 3, 2);
    Request();
    ASSERT_TRUE(panel->IsActive());
    EXPECT_TRUE(panel->content->activeSelf());
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u);
    EXPECT_EQ(completions, 0);
    // The deal is random, so the test has to ask the slot which move it holds, and does so before
    // the click closes the offer.
    AttackData* picked = panel->movesDataUI[1]->TargetMove();
    EXPECT_EQ(panel->movesDataUI[1]->txtHeader->text(), picked->MoveName);

    panel->movesDataUI[1]->Clicked();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(panel->SelectedData(), std::vector<AttackData*>{picked});
    ASSERT_EQ(fighter.attacker->attacks.size(), 1u);
    EXPECT_FALSE(panel->CanSelectSkill());

    // A tap on a slot of the closed offer reaches nobody.
    panel->movesDataUI[0]->Clicked();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fighter.attacker->attacks.size(), 1u);

    // The same move picked again counts again and plays twice.
    Request();
    ASSERT_TRUE(panel->IsActive());
    // The new deal may put the move in another slot, but three slots for a pool of three hold
    // every move, so the search finds it. The break matters, since the click ends the offer and
    // the remaining slots must not be tried.
    for (const auto& slot : panel->movesDataUI)
        if (slot->TargetMove() == picked) {
            slot->Clicked();
            break;
        }
    EXPECT_EQ(panel->SelectedData(), (std::vector<AttackData*>{picked, picked}));
    EXPECT_EQ(fighter.attacker->attacks.size(), 2u);
    EXPECT_TRUE(panel->CanSelectSkill());
    Request();
    EXPECT_FALSE(panel->IsActive()) << "the limit is reached";
    // Two picks plus the request turned away at the limit: a refused request reports completion
    // too.
    EXPECT_EQ(completions, 3);
}

TEST_F(MoveSelectPanelTest, ClosingWithoutAPickCompletesAndAddsNothing) {
    Build({"Punch", "Knee"}, 3, 1);
    Request();
    ASSERT_TRUE(panel->IsActive());
    panel->HideMenu();
    EXPECT_FALSE(panel->IsActive());
    // Closing counts as completion, so a caller waiting for the offer can go on although no move
    // was chosen.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(panel->SelectedData().empty());
    panel->movesDataUI[0]->Clicked();
    EXPECT_TRUE(fighter.attacker->attacks.empty()) << "the slots were let go";
    EXPECT_EQ(completions, 1);
}

TEST_F(MoveSelectPanelTest, AnEmptyPoolSkipsTheOfferAndReportsTheFaultOnce) {
    Build({}, 3, 2);
    // Has to exist before the first request, because the count below covers both: each one
    // completes, but the message appears once.
    engine::Debug::Capture log;
    Request();
    Request();
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(log.Count("no moves to offer"), 1);
}

TEST_F(MoveSelectPanelTest, ASlotShowsTheMoveNameIconAndDescription) {
    Build({"Punch"}, 1, 1);
    MoveDataUI* slot = panel->movesDataUI[0].get();
    {
        engine::BuildScope scope;
        // The fixture's slots come without a description text, so this test adds one; the other
        // tests run offers with that field unset.
        slot->txtDescription =
            engine::GameObject::Create("Description", slot->transform())->AddComponent<engine::Text>();
    }
    std::vector<MoveDataUI*> clicked;
    slot->ClickedEvent.Add([&](MoveDataUI* s) { clicked.push_back(s); });
    AttackData* move = panel->attackData[0];
    // Without this check the sprite comparison below would also pass if both sides were null.
    ASSERT_NE(move->MoveIcon(), nullptr);
    slot->LoadedMoveData(move);
    EXPECT_EQ(slot->TargetMove(), move);
    EXPECT_EQ(slot->txtHeader->text(), "Punch");
    EXPECT_EQ(slot->icon->sprite, move->MoveIcon());
    EXPECT_EQ(slot->txtDescription->text(), "") << "a move without a description leaves the line empty";
    move->Description = "A quick jab";
    // The slot is loaded again so that it picks up the description, which changed after the first
    // load.
    slot->LoadedMoveData(move);
    EXPECT_EQ(slot->txtDescription->text(), "A quick jab");
    slot->Clicked();
    // Loading the slot twice must not double the event: one click gives one entry, carrying the
    // slot itself.
    EXPECT_EQ(clicked, std::vector<MoveDataUI*>{slot});
}

} // namespace
