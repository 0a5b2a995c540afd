// The level's modal screens stack above the game screen and the start panel, the one opened last on
// top, and taps go to what is drawn on top.

#include "tests/support/PointerGame.h"

#include "engine/ui/Text.h"
#include "game/combat/AttackData.h"
#include "game/framework/StartPanel.h"
#include "game/level/MoveSelectPanel.h"

namespace {

// The tests tap elements by name through the real pointer path and use Reachable to ask whether an
// element is the one a tap would hit, which is how they tell the order of the layers.
struct ModalLayerTest : testing_support::PointerGame {
    ModalLayerTest() : PointerGame(11) {}

    /// Plays until the move offer is open and its cards have popped in.
    bool WaitForOffer() {
        // Gives up after 7200 steps, 120 s at 60 steps a second. Instance is checked first, as it
        // may be null.
        if (!world.StepUntil(
                [] { return MoveSelectPanel::Instance && MoveSelectPanel::Instance->IsActive(); }, 60 * 120))
            return false;
        world.StepSeconds(0.5f);
        return true;
    }
};

} // namespace

TEST_F(ModalLayerTest, TheMoveOfferTakesTheFirstTapWhileTheStartPanelIsStillUp) {
    OpenLevel();
    StartPanel* start = engine::FindObjectOfType<StartPanel>();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->IsActive());
    // The fight goes on without a tap, so the offer can open while the start panel is still up;
    // that overlap is what this test needs.
    ASSERT_TRUE(WaitForOffer()) << "the first floor was not cleared";
    ASSERT_TRUE(start->IsActive()) << "nobody tapped to start: the start panel is still up";

    MoveSelectPanel* offer = MoveSelectPanel::Instance;
    EXPECT_TRUE(Reachable("Skip"));
    EXPECT_FALSE(Reachable("TapArea")) << "the offer covers the start panel";
    Tap("Slot1");
    // One pick ends the offer: the same tap selects the card and closes the panel.
    EXPECT_EQ(offer->SelectedData().size(), 1u) << "the first tap picked the card";
    EXPECT_FALSE(offer->IsActive());
    EXPECT_TRUE(start->IsActive()) << "and did not reach the start panel below";
    EXPECT_NE(world.runtime().FindByName("PickedCard"), nullptr) << "the picked card pops over the game";
    // The copy of the card has to exist right after the tap and be gone within 0.6 s.
    world.StepSeconds(0.6f);
    EXPECT_EQ(world.runtime().FindByName("PickedCard"), nullptr) << "and is gone once it has popped";
}

TEST_F(ModalLayerTest, ThePanelOpenedLastIsOnTopAndTheOneBelowTakesTapsAgainOnceItCloses) {
    OpenLevel();
    // Takes the start panel away first, so that it covers none of the buttons used below.
    Tap("TapArea");

    // The settings sheet, then the pause over it.
    Tap("Gear");
    world.StepSeconds(0.5f);
    EXPECT_TRUE(Reachable("VolumeButton"));
    PressKey(SDLK_ESCAPE);
    // The pause stops game time, so the checks up to Resume follow without waiting for any
    // animation.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Reachable("Resume"));
    EXPECT_FALSE(Reachable("VolumeButton")) << "the pause opened last covers the settings sheet";
    Tap("Resume");
    EXPECT_TRUE(Reachable("VolumeButton")) << "the sheet is on top again";
    Tap("Gear");
    world.StepSeconds(0.5f);

    // The move offer, then the pause over it.
    ASSERT_TRUE(WaitForOffer());
    MoveSelectPanel* offer = MoveSelectPanel::Instance;
    // Gear was reachable before the offer opened, so it is the offer that blocks it now.
    EXPECT_FALSE(Reachable("Gear")) << "the offer covers the game screen's buttons";
    PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(Reachable("Resume"));
    EXPECT_FALSE(Reachable("Slot0")) << "the pause covers the offer";
    EXPECT_FALSE(Reachable("Skip"));
    Tap("Resume");
    // Closing the pause has to remove only the top layer; the panel below keeps its state.
    EXPECT_TRUE(offer->IsActive()) << "resuming left the offer open";
    Tap("Skip");
    EXPECT_FALSE(offer->IsActive());
    // Skip closes the offer as a card does, but leaves the selection empty.
    EXPECT_TRUE(offer->SelectedData().empty()) << "skipped without a pick";
}

// Borrows the label of the first card and lays out each move's name in it, so names that a single
// random offer would not show are checked too. The offer need not be open for this.
TEST_F(ModalLayerTest, EveryOfferedMoveNameStaysOnItsCard) {
    OpenLevel();
    ASSERT_NE(MoveSelectPanel::Instance, nullptr);
    engine::GameObject* slot = world.runtime().FindByName("Slot0");
    ASSERT_NE(slot, nullptr);
    engine::Transform* nameAt = slot->transform()->FindDeep("Name");
    ASSERT_NE(nameAt, nullptr);
    auto* name = nameAt->gameObject()->GetComponent<engine::Text>();
    const engine::Rect box = engine::RectTransform::Of(nameAt->gameObject())->rect();
    // With an empty list the loop below would check nothing and pass.
    ASSERT_GE(MoveSelectPanel::Instance->attackData.size(), 3u);
    for (const AttackData* move : MoveSelectPanel::Instance->attackData) {
        SCOPED_TRACE(move->MoveName);
        name->SetText(move->MoveName);
        // Asked for after SetText on each round, so that it describes the name just set.
        const engine::TextLayoutResult& layout = name->Layout();
        EXPECT_LE(layout.size.x, box.width);
        EXPECT_LE(layout.size.y, box.height);
        // Text that shrinks until it fits would pass the two size checks at any size; this sets
        // the lower limit.
        EXPECT_GE(layout.fontSizeUsed, 22.0f) << "still readable";
        std::string shown;
        // Joins the wrapped lines with one space: a name laid out as two lines of one word each
        // gives the two words again. A word cut short or split in the middle does not match.
        for (const std::string& line : layout.lines)
            shown += (shown.empty() ? "" : " ") + line;
        EXPECT_EQ(shown, move->MoveName) << "nothing cut off";
    }
}
