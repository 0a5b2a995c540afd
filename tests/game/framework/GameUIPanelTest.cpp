/*
 * Checks the shared count of open panels and the events tied to it, as panels are shown, hidden
 * and destroyed with their scene. Opening the first counted panel raises OnAnyPanelShow, and
 * giving back the last count raises OnAllPanelsHide. The count is static, and the fixture clears
 * the two events but not the count, so a test should end with its counted panels closed or
 * destroyed.
 */
#include "tests/game/framework/FrameworkFixture.h"

#include "game/framework/ShoppingPanel.h"
#include "game/framework/UpgradePanel.h"

#include <string>
#include <vector>

using engine::BuildScope;
using engine::GameObject;

namespace {
class Popup : public GameUIPanel {
public:
    bool IsPopup() const override { return true; }
    void OnShow() override {}
    void OnHide() override {}
};

} // namespace

// The shared fixture, named after what this file tests.
struct GameUIPanelTest : FrameworkFixture {};

TEST_F(GameUIPanelTest, OpenPanelCounterCallsItsEventsOnTheFirstOpenAndTheLastClose) {
    int anyShow = 0, allHide = 0;
    GameUIPanelsManager::OnAnyPanelShow.Add([&] { ++anyShow; });
    GameUIPanelsManager::OnAllPanelsHide.Add([&] { ++allHide; });
    auto* shop = MakePanel<ShoppingPanel>("Shop");
    auto* upgrade = MakePanel<UpgradePanel>("Upgrade");
    auto* popup = MakePanel<Popup>("Popup");
    ShoppingPanel::ShowPanel();
    UpgradePanel::ShowPanel();
    ShoppingPanel::ShowPanel(); // already open: ignored
    popup->Show();              // popups are not counted
    // Shop makes 1 and Upgrade 2; the repeated Shop and the popup add nothing.
    EXPECT_EQ(GameUIPanelsManager::activePanels, 2);
    EXPECT_EQ(anyShow, 1);
    shop->Hide();
    EXPECT_EQ(allHide, 0);
    upgrade->Hide();
    // A second Hide on a closed panel must neither take the count below 0 nor raise
    // OnAllPanelsHide again.
    upgrade->Hide();
    EXPECT_EQ(allHide, 1);
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    EXPECT_FALSE(GameUIPanelsManager::IsAnyPanelActive());
}

TEST_F(GameUIPanelTest, OpenAndCloseListenersSeeTheDocumentedState) {
    auto* shop = MakePanel<ShoppingPanel>("Shop");
    std::vector<std::string> seen;
    // The listeners record the state at the moment they are called, which cannot be seen after
    // Show or Hide returns. On closing, the panel is already inactive but its content is still
    // shown; the content is hidden once the listeners have run.
    shop->OpenedEvent.Add([&] {
        seen.push_back(std::string("opened active=") + (shop->IsActive() ? "1" : "0") +
                       " content=" + (shop->content->activeSelf() ? "1" : "0"));
    });
    shop->ClosedEvent.Add([&] {
        seen.push_back(std::string("closed active=") + (shop->IsActive() ? "1" : "0") +
                       " content=" + (shop->content->activeSelf() ? "1" : "0"));
    });
    shop->Show();
    shop->Hide();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened active=1 content=1", "closed active=0 content=1"}));
    EXPECT_FALSE(shop->content->activeSelf());
}

TEST_F(GameUIPanelTest, PanelOnAnInactiveObjectIgnoresShow) {
    auto* shop = MakePanel<ShoppingPanel>("Shop");
    // MakePanel leaves the object active, so it is switched off here. Show must then leave the
    // count alone too, or no later Hide would give it back.
    shop->gameObject()->SetActive(false);
    shop->Show();
    EXPECT_FALSE(shop->IsActive());
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
}

TEST_F(GameUIPanelTest, LoadingASceneWhileASingletonPanelIsOpenGivesItsCountBack) {
    world.RegisterScene("A", [] { MakePanel<ShoppingPanel>("Shop"); });
    world.RegisterScene("B", [] {});
    world.LoadScene("A");
    ShoppingPanel::ShowPanel();
    EXPECT_EQ(GameUIPanelsManager::activePanels, 1);
    int allHide = 0;
    GameUIPanelsManager::OnAllPanelsHide.Add([&] { ++allHide; });
    // Nobody calls Hide: the count has to come back, and the event has to be raised, while the old
    // scene is being destroyed.
    world.runtime().RequestLoad("B");
    world.Step();
    EXPECT_EQ(GameUIPanelsManager::activePanels, 0);
    EXPECT_EQ(allHide, 1);
    EXPECT_EQ(ShoppingPanel::Instance, nullptr);
    ShoppingPanel::ShowPanel(); // no instance: nothing
}
