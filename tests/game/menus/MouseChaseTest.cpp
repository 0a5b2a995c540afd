/*
 * Tests two components driven by simulated input: a hand image that follows the pointer, and a
 * panel that hands out draggable copies of its items. Both react during a frame, so a simulated
 * event is followed by a world step before its result is checked. Input is static state, so tests
 * reset it at the start and the end to keep held keys from leaking into others.
 */
#include "game/menus/MouseChase.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/menus/DragDropPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct MouseChaseTest : ::testing::Test {
    engine::testing::World world;
    void SetUp() override {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override { engine::Input::Reset(); }
};

TEST_F(MouseChaseTest, TheHandFollowsThePointerClosesWhilePressedAndHShowsIt) {
    engine::GameObject* canvas = world.Create("Canvas");
    auto* parent = engine::RectTransform::Of(canvas);
    // The same size as the screen, so both scale factors in the position formula are 1 and just
    // the shift by half the size remains.
    parent->SetSizeDelta({1080, 1920});
    engine::GameObject* hand = world.Create("Hand", canvas->transform());
    auto* chase = canvas->AddComponent<MouseChase>();
    chase->objectTransform = engine::RectTransform::Of(hand);
    chase->image = hand->AddComponent<engine::Image>();
    chase->sprite_idle = engine::SpriteLibrary::Find("ring");
    chase->sprite_hold = engine::SpriteLibrary::Find("circle");
    chase->parentRect = parent;
    chase->objectCnavasGroup = canvas->AddComponent<engine::CanvasGroup>();
    auto* anim = hand->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    // The clips have no curves, because the test only asks whether one is playing by name.
    anim->AddClip(
        std::make_shared<engine::AnimationClip>("HandAnim_show", engine::WrapMode::ClampForever, 0.2f));
    anim->AddClip(
        std::make_shared<engine::AnimationClip>("HandAnim_hide", engine::WrapMode::ClampForever, 0.2f));
    chase->handAnim = anim;
    world.Step();
    EXPECT_FLOAT_EQ(chase->objectCnavasGroup->alpha(), 0.0f) << "hidden unless asked to start shown";
    EXPECT_EQ(chase->image->sprite, chase->sprite_idle);

    // Right of and below the screen centre at (540, 960), so the expected position is (270, -480),
    // with a different sign on each axis.
    engine::Input::SimulatePointerDown({810, 480});
    world.Step();
    EXPECT_EQ(chase->image->sprite, chase->sprite_hold);
    // x × height / screen height − width / 2, y × width / screen width − height / 2
    EXPECT_NEAR(chase->objectTransform->anchoredPosition().x, 810 - 540, 1e-3f);
    EXPECT_NEAR(chase->objectTransform->anchoredPosition().y, 480 - 960, 1e-3f);
    engine::Input::SimulatePointerUp({810, 480});
    world.Step();
    EXPECT_EQ(chase->image->sprite, chase->sprite_idle);

    engine::Input::SimulateKeyDown(engine::KeyCode::H);
    world.Step();
    EXPECT_TRUE(chase->isHandShown);
    EXPECT_TRUE(anim->IsPlaying("HandAnim_show"));
}

// At namespace scope because the item stores its address.
const engine::Prefab<engine::GameObject> kCopy("TestDragCopy",
                                               [] { return engine::GameObject::Create("Copy"); });

TEST(DragDropPanelTest, QTakesTheNextItemWhoseCopyFollowsUntilReleasedAndStopsAtTheEnd) {
    engine::testing::World world;
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* cam = world.Create("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    auto* panel = world.Create("DragDropPanel")->AddComponent<DragDropPanel>();
    panel->uiCamera = camera;
    engine::GameObject* crate = world.Create("Crate");
    // Starts inactive, so its activation after the release must come from the drop.
    crate->SetActive(false);
    panel->items.push_back(DragDropItem{crate, &kCopy});
    world.Step();

    engine::Input::SimulateKeyDown(engine::KeyCode::Q);
    // The pointer goes down in the same frame as Q and stays down, which keeps the copy attached
    // until the release.
    engine::Input::SimulatePointerDown({540, 960});
    world.Step();
    // Q is released here so that the later press counts as a new one.
    engine::Input::SimulateKeyUp(engine::KeyCode::Q);
    ASSERT_TRUE(panel->_loadedItemClone);
    engine::GameObject* copy = panel->_loadedItemClone.get();
    EXPECT_EQ(copy->transform()->parent(), panel->transform());
    // The pointer is at the screen centre, and the copy hangs 100 units in front of the camera.
    EXPECT_NEAR(glm::length(copy->transform()->position() - camera->ScreenToWorldPoint({540, 960, 100})), 0,
                1e-3f);
    EXPECT_FALSE(crate->activeSelf());
    engine::Input::SimulatePointerUp({540, 960});
    world.Step();
    // The release removes the copy and shows the real item instead.
    EXPECT_FALSE(panel->_loadedItemClone);
    EXPECT_TRUE(crate->activeSelf());

    engine::Input::SimulateKeyDown(engine::KeyCode::Q); // no item left: nothing happens
    world.Step();
    EXPECT_FALSE(panel->_loadedItemClone);
    // The count stays at 1, the length of the list, so the extra press did not run past its end.
    EXPECT_EQ(panel->_loadedItems, 1);
    engine::Input::Reset();
}

} // namespace
