/*
 * Follows one fighter's death from the standing model to the lying body. The death is raised
 * directly on the player hub, after which both bodies must hang under a new parent and swap about
 * 1.5 s later.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/core/GameObject.h"
#include "game/player/FighterKnockOut.h"
#include "game/player/GraphicsChanger.h"

using FighterKnockOutTest = FightFixture;

TEST_F(FighterKnockOutTest, AtTheFightersDeathTheModelGivesWayToTheKnockedOutBodyAfterTheSwapDelay) {
    AddRegistry();
    Player* hero = MakeBarePlayer();
    engine::GameObject* model = world.Create("Model", hero->transform());
    engine::GameObject* lying = world.Create("KnockedOut", hero->transform());
    auto* knockOut = hero->gameObject()->AddComponent<FighterKnockOut>();
    knockOut->player = hero;
    knockOut->model = model;
    knockOut->knockedOutBody = lying;
    // Longer than the swap delay, so a model that is still showing proves the delay counts from
    // the death.
    world.StepSeconds(2);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FALSE(lying->activeSelf()) << "hidden while the fighter stands";
    EXPECT_EQ(hero->gameObject()->GetComponent<GraphicsChanger>(), nullptr);

    engine::Ref<engine::GameObject> modelRef = model;
    engine::Ref<engine::GameObject> lyingRef = lying;
    hero->transform()->SetPosition({3, 0, 0});
    hero->DestroyDamageable(nullptr);
    // Read before the next step, because that step removes the fighter's object and this component
    // with it.
    engine::Ref<engine::GameObject> fallen = knockOut->Fallen();
    ASSERT_TRUE(fallen);
    // 1.4 s and then 0.2 s more bracket the swap.
    world.StepSeconds(1.4f);
    ASSERT_TRUE(modelRef) << "the bodies outlive the fighter's object";
    ASSERT_TRUE(lyingRef);
    EXPECT_EQ(Player::Instance(), nullptr);
    EXPECT_EQ(modelRef->transform()->parent(), fallen->transform());
    EXPECT_EQ(lyingRef->transform()->position(), engine::Vector3(3, 0, 0)) << "where the fighter fell";
    EXPECT_TRUE(modelRef->activeSelf());
    world.StepSeconds(0.2f);
    EXPECT_FALSE(modelRef->activeSelf());
    EXPECT_TRUE(lyingRef->activeSelf());
}
