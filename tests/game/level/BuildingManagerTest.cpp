#include "tests/game/level/LevelFixture.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <vector>

using engine::Vector3;

namespace {

struct BuildingManagerTest : LevelFixture {
    Fighter fighter;
    MoveSelectPanel* offer = nullptr;
    FinishPanel finish;
    BuildingManager* building = nullptr;

    /// A whole level scene with `floors` floors and an offer that allows `maxPicks` picks.
    void Build(int floors, int maxPicks = 0, float skillSelectDelay = 1) {
        chapter->floorCount = floors;
        fighter = AddFighter({-2, 0, 0});
        offer = AddMovePanel(MakeMoves({"Punch", "Knee"}), 3, maxPicks);
        finish = AddFinishPanel();
        building = AddBuilding(1, 1, skillSelectDelay);
    }
    BuildingFloor* Floor(int i) const { return building->LoadedFloors().at(static_cast<size_t>(i)).get(); }
    /// Steps until the end-of-level panel opens; false when it did not within the seconds.
    bool StepUntilFinished(float seconds) {
        return world.StepUntil([&] { return finish.panel->IsActive(); },
                               static_cast<int>(seconds / world.frameTime()));
    }
};

TEST_F(BuildingManagerTest, NoFloorsBuildsNothingAndWinsAboutOneSecondAfterTheStart) {
    Build(0);
    world.Step();
    EXPECT_TRUE(building->LoadedFloors().empty());
    EXPECT_EQ(building->CurrentFloor(), 0);
    ASSERT_TRUE(StepUntilFinished(3));
    EXPECT_NEAR(Now(), 1.0f, 2.5f * world.frameTime());
    EXPECT_TRUE(finish.panel->IsVictory());
    EXPECT_TRUE(finish.victory->activeSelf());
    EXPECT_EQ(chapter->WinCount(), 1);
}

TEST_F(BuildingManagerTest, FloorsStackOnThePreviousTopPointAndAreNumberedFromOne) {
    Build(3);
    world.Step();
    ASSERT_EQ(building->LoadedFloors().size(), 3u);
    EXPECT_EQ(building->TotalFloor(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Floor(i)->transform()->position(), Vector3(0, 4.0f * static_cast<float>(i), 0))
            << "floor " << i;
        EXPECT_EQ(Floor(i)->FloorIndex(), i);
        EXPECT_EQ(Floor(i)->txtFloorIndex->text(), std::to_string(i + 1));
    }
    // A floor whose top point moved makes the next one follow it.
    chapter->floorCount = 2;
    auto* other = AddBuilding();
    world.Step();
    ASSERT_EQ(other->LoadedFloors().size(), 2u);
    EXPECT_EQ(other->LoadedFloors()[1]->transform()->position(),
              other->LoadedFloors()[0]->topPoint->position());
}

TEST_F(BuildingManagerTest, OneFloorIsRevealedActivatedOfferedAndWonWithoutWalkOrRide) {
    Build(1, /*maxPicks=*/1);
    const Vector3 start = fighter.player->transform()->position();
    world.Step();
    auto* completer = CompleterOf(Floor(0));
    ASSERT_TRUE(world.StepUntil([&] { return building->CurrentFloor() == 1; }, 120));
    EXPECT_NEAR(Now(), 1.0f, 2.5f * world.frameTime())
        << "the first floor is revealed a second after the start";
    ASSERT_TRUE(world.StepUntil([&] { return !completer->activations.empty(); }, 120));
    EXPECT_NEAR(completer->activations[0], 2.0f, 2.5f * world.frameTime())
        << "activated floorActivationDelay later";

    ASSERT_TRUE(world.StepUntil([&] { return offer->IsActive(); }, 120));
    EXPECT_NEAR(Now(), 2.5f, 3.5f * world.frameTime()) << "the offer opens right after the floor is cleared";
    EXPECT_FALSE(finish.panel->IsActive()) << "the level waits for the pick";
    offer->movesDataUI[0]->Clicked();
    EXPECT_FALSE(offer->IsActive());
    ASSERT_TRUE(StepUntilFinished(1));
    EXPECT_TRUE(finish.panel->IsVictory());
    EXPECT_EQ(fighter.player->transform()->position(), start) << "no walk to an elevator";
    EXPECT_EQ(fighter.movement->Stops(), 0) << "no ride held the fighter";
    EXPECT_EQ(fighter.attacker->attacks.size(), 1u) << "the picked move joined the rotation";
}

TEST_F(BuildingManagerTest, ThreeFloorsWalkToEachElevatorRideUpAndCountTheFloors) {
    Build(3);
    std::vector<int> floorsSeen;
    std::vector<float> jumps; // heights the fighter jumped to in one frame: the rides
    for (int frame = 0; frame < 60 * 20 && !finish.panel->IsActive(); ++frame) {
        const float before = fighter.player->transform()->position().y;
        world.Step();
        if (floorsSeen.empty() || floorsSeen.back() != building->CurrentFloor())
            floorsSeen.push_back(building->CurrentFloor());
        const float after = fighter.player->transform()->position().y;
        if (after - before > 3) jumps.push_back(after);
    }
    ASSERT_TRUE(finish.panel->IsActive());
    EXPECT_EQ(floorsSeen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(finish.panel->IsVictory());
    EXPECT_EQ(jumps, (std::vector<float>{4, 8})) << "one ride per floor change, to the next stand point";
    // The fighter ends on the top floor, stepped out in front of its elevator.
    const Vector3 exit = Floor(2)->Elevator()->transform()->position();
    EXPECT_NEAR(fighter.player->transform()->position().x, exit.x, 1e-3f);
    EXPECT_NEAR(fighter.player->transform()->position().y, exit.y, 1e-3f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CompleterOf(Floor(i))->activations.size(), 1u) << "every floor is activated once";
}

TEST_F(BuildingManagerTest, TheNextFloorIsRevealedWhenTheRideStartsAndActivatedOneDelayLater) {
    Build(2);
    world.Step();
    auto* second = CompleterOf(Floor(1));
    // The walk and the ride each hold the fighter in a forced stop (counter 1 while held).
    float walkStarted = -1, arrived = -1, rideStarted = -1, revealed = -1;
    while (second->activations.empty() && Now() < 20) {
        const int floorBefore = building->CurrentFloor();
        world.Step();
        const bool held = fighter.movement->Stops() == 1;
        if (walkStarted < 0 && held) walkStarted = Now();
        if (walkStarted >= 0 && arrived < 0 && !held) arrived = Now();
        if (arrived >= 0 && rideStarted < 0 && held) rideStarted = Now();
        if (floorBefore == 1 && building->CurrentFloor() == 2) revealed = Now();
    }
    ASSERT_FALSE(second->activations.empty());
    // Floor 1: revealed at 1 s, activated at 2 s, cleared at 2.5 s, no pick left so 1 s of skill delay.
    EXPECT_NEAR(walkStarted, 3.5f, 3.5f * world.frameTime());
    ASSERT_GE(arrived, 0);
    EXPECT_NEAR(fighter.player->transform()->position().x, 3, 0.11f) << "walked to the stand point's x";
    EXPECT_NEAR(rideStarted, arrived + 1.0f, 2.5f * world.frameTime()) << "waitBeforeElevator, then the ride";
    EXPECT_FLOAT_EQ(revealed, rideStarted) << "the next floor is revealed in the frame the ride starts";
    EXPECT_NEAR(second->activations[0], revealed + 1.0f, 2.5f * world.frameTime());
}

TEST_F(BuildingManagerTest, NoPickLeftWaitsTheSkillDelayAndOpensNoPanel) {
    Build(1, /*maxPicks=*/0, /*skillSelectDelay=*/2);
    int panelFrames = 0;
    world.Step();
    ASSERT_TRUE(world.StepUntil(
        [&] {
            panelFrames += offer->IsActive() ? 1 : 0;
            return finish.panel->IsActive();
        },
        60 * 10));
    EXPECT_EQ(panelFrames, 0);
    // Cleared at 2.5 s, then the 2 s delay.
    EXPECT_NEAR(Now(), 4.5f, 3.5f * world.frameTime());
}

TEST_F(BuildingManagerTest, ALossDecidedFirstIsNeverTurnedIntoAWin) {
    Build(1);
    world.Step();
    finish.panel->GameFinished(GameFinishedPanel::Lost);
    EXPECT_FALSE(finish.panel->IsVictory());
    const int losses = stats->totalLoseCount();
    world.StepSeconds(6);
    EXPECT_FALSE(finish.panel->IsVictory());
    EXPECT_EQ(stats->totalWinCount(), 0);
    EXPECT_EQ(stats->totalLoseCount(), losses);
    EXPECT_EQ(chapter->WinCount(), 0);
}

TEST_F(BuildingManagerTest, AFloorClearedAfterTheFighterFellOpensNoOfferOverTheDefeat) {
    // The last enemies can still die after the fighter (a blow already on its way): the defeat panel
    // must stay on top and take the taps, and the climb ends there.
    Build(2, /*maxPicks=*/1);
    world.Step();
    auto* second = CompleterOf(Floor(1));
    // Floor 1 is activated at 2 s and cleared at 2.5 s; the fighter falls at 2.25 s.
    world.StepSeconds(2.25f - Now());
    ASSERT_EQ(building->CurrentFloor(), 1);
    finish.panel->GameFinished(GameFinishedPanel::Lost);
    int offerFrames = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        world.Step();
        offerFrames += offer->IsActive() ? 1 : 0;
    }
    EXPECT_EQ(offerFrames, 0);
    EXPECT_TRUE(second->activations.empty()) << "the climb went on after the loss";
    EXPECT_FALSE(finish.panel->IsVictory());
}

TEST_F(BuildingManagerTest, AFloorNobodyClearsHoldsTheLevel) {
    leveltest::gCompleteAfter = -1;
    Build(2);
    world.StepSeconds(10);
    EXPECT_EQ(building->CurrentFloor(), 1);
    EXPECT_FALSE(finish.panel->IsActive());
}

TEST_F(BuildingManagerTest, TheRevealFadesTheCoverOnItsOwnMaterial) {
    Build(1);
    world.Step();
    engine::MeshRenderer* cover = Floor(0)->buildingCover.get();
    const engine::Material* before = cover->material();
    Floor(0)->RevealBuilding();
    EXPECT_NE(cover->material(), before) << "the cover got its own copy";
    const engine::Color start = cover->material()->color;
    world.StepSeconds(BuildingFloor::kRevealDuration / 2);
    const float half = cover->material()->color.a;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    world.StepSeconds(BuildingFloor::kRevealDuration / 2 + 0.05f);
    EXPECT_FLOAT_EQ(cover->material()->color.a, 0);
    EXPECT_FLOAT_EQ(cover->material()->color.r, start.r) << "only the alpha fades";
}

} // namespace
