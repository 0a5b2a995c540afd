/*
 * Checks the row of attack icons: a fighter's starting moves each get one, in order, and its bar
 * follows the events of its move. PlayerAttackUIManager builds icons from the attackUI prefab and
 * puts them under attackUIHolder. An icon fills its bar on NextUpEvent and drains it over the
 * length that AttackActivatedEvent carries. Managers and fighters are put together inside a
 * BuildScope, with their fields assigned before it closes.
 */
#include "tests/game/player/FightFixture.h"

#include "content/ui/GameIcons.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/combat/Attack.h"
#include "game/combat/AttackUI.h"
#include "game/combat/PlayerAttackUIManager.h"

#include <vector>

namespace {
const engine::Prefab<AttackUI> kIcon("TestAttackIcon", [] {
    auto* go = engine::GameObject::Create("AttackIcon");
    auto* ui = go->AddComponent<AttackUI>();
    ui->activeIcon = engine::GameObject::Create("Active", go->transform())->AddComponent<engine::Image>();
    ui->baseIcon = engine::GameObject::Create("Base", go->transform())->AddComponent<engine::Image>();
    auto* bar = engine::GameObject::Create("Bar", go->transform())->AddComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    ui->progressBar = bar;
    return ui;
});

/// A move with its own icons that activates for a given time each turn.
class TimedMove : public Attack {
public:
    float length = 0.5f;
    const engine::Sprite* ActiveIcon() const override { return engine::SpriteLibrary::Find("fist"); }
    const engine::Sprite* BaseIcon() const override { return engine::SpriteLibrary::Find("kick"); }
    engine::Routine AttackAsync() override {
        // The length goes out before the wait begins, so the icon's drain and the move's active
        // time run side by side.
        AttackActivatedEvent.Raise(length);
        co_await engine::WaitForSeconds(length);
    }
};

struct AttackUITest : FightFixture {
    PlayerAttackUIManager* icons = nullptr;
    void MakeIcons() {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("AttackIcons");
        icons = go->AddComponent<PlayerAttackUIManager>();
        icons->attackUI = &kIcon;
        icons->attackUIHolder = engine::GameObject::Create("Holder", go->transform())->transform();
    }
    static float Fill(AttackUI* ui) { return ui->progressBar->fillAmount(); }
};
} // namespace

TEST_F(AttackUITest, AttackerGivesEveryStartingMoveAnIconInOrder) {
    // TimedMove looks up "fist" and "kick" by name, so the sprites are registered before any icon
    // is made.
    content::RegisterGameIcons();
    MakeIcons();
    std::vector<TimedMove*> moves;
    {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Fighter");
        auto* attacker = go->AddComponent<PlayerAttacker>();
        for (int i = 0; i < 2; ++i) {
            moves.push_back(engine::GameObject::Create("Move", go->transform())->AddComponent<TimedMove>());
            attacker->attacks.emplace_back(moves.back());
        }
    }
    // The test never calls AddAttack: by the end of this step the attacker has handed its own list
    // to the icon manager.
    world.Step();
    ASSERT_EQ(icons->LoadedAttacks().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        AttackUI* ui = icons->LoadedAttacks()[i].get();
        EXPECT_EQ(ui->LoadedAttack(), moves[i]);
        EXPECT_EQ(ui->transform()->parent(), icons->attackUIHolder.get());
        EXPECT_EQ(ui->activeIcon->sprite, engine::SpriteLibrary::Find("fist"));
        EXPECT_EQ(ui->baseIcon->sprite, engine::SpriteLibrary::Find("kick"));
    }
}

TEST_F(AttackUITest, BarFillsOnItsTurnAndDrainsOverTheActiveTime) {
    MakeIcons();
    TimedMove* move = nullptr;
    {
        engine::BuildScope scope;
        move = engine::GameObject::Create("Move")->AddComponent<TimedMove>();
    }
    AttackUI* ui = icons->AddAttack(move);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Fill(ui), 0) << "an icon starts empty";
    world.Step();
    move->NextUpEvent.Raise();
    EXPECT_EQ(Fill(ui), 1);
    move->AttackActivatedEvent.Raise(0.5f);
    world.StepSeconds(0.25f);
    // Half of the 0.5 seconds has passed, so half the bar is left. The tolerance is two frames'
    // worth of drain: (2 / 60) / 0.5, about 0.067.
    EXPECT_NEAR(Fill(ui), 0.5f, 2.0f / 60 / 0.5f);
    // The total is now 0.55 seconds, past the active time, and the bar must stop at exactly 0 and
    // not go below it.
    world.StepSeconds(0.3f);
    EXPECT_EQ(Fill(ui), 0);

    move->NextUpEvent.Raise();
    // No step runs between this event and the check, so the bar has to empty while the event is
    // being handled.
    move->AttackActivatedEvent.Raise(0);
    EXPECT_EQ(Fill(ui), 0) << "a zero-length activation empties the bar at once";
}
