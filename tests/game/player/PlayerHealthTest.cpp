/*
 * Follows a hit on the fighter to its visible results. Damage enters through the player hub,
 * lowers the health, and within the same call spawns a damage number, sets the animator trigger
 * and refreshes the read-out with its pulse; at zero health it also opens the end-of-level panel.
 * Tests that need the scene call Build first and then step once, which brings the first refresh of
 * the read-out. The formatting test uses static functions only and needs no scene.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/animation/Animation.h"
#include "engine/core/Prefab.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Text.h"
#include "game/level/GameFinishedPanel.h"
#include "game/player/PlayerHealthUI.h"
#include "game/player/WorldTextToast.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Kept at namespace scope because the health component stores its address and must find it alive
// whenever a hit spawns a number.
const engine::Prefab<WorldTextToast> kToast("TestToast", [] {
    auto* go = engine::GameObject::Create("Toast");
    auto* toast = go->AddComponent<WorldTextToast>();
    toast->txtMessage = go->AddComponent<engine::TextLabel3D>();
    return toast;
});

/// Counts every call the fighter's death makes on the end-of-level panel.
class CountingPanel : public GameFinishedPanel {
public:
    std::vector<int> calls;
    // Records the call and then passes it on, so the real panel still opens and its state can be
    // checked as well.
    void GameFinished(int type) override {
        calls.push_back(type);
        GameFinishedPanel::GameFinished(type);
    }
};

struct PlayerHealthTest : FightFixture {
    Fighter f;
    PlayerHealthUI* ui = nullptr;
    engine::Text* current = nullptr;
    engine::Text* max = nullptr;
    engine::Animation* pulse = nullptr;
    CountingPanel* panel = nullptr;

    // Called by the tests and not from SetUp, so the formatting test runs without a scene. The
    // fields are wired before the first frame, when the components start to use them.
    void Build() {
        AddRegistry();
        f = MakeFighter();
        engine::BuildScope scope;
        f.health->toastPrefab = &kToast;
        f.health->toastSpawnPoint =
            engine::GameObject::Create("ToastPoint", f.player->transform())->transform();
        f.health->toastSpawnPoint->SetLocalPosition({0, 2.5f, 0});
        auto* hud = engine::GameObject::Create("HealthUI");
        ui = hud->AddComponent<PlayerHealthUI>();
        current = engine::GameObject::Create("Current", hud->transform())->AddComponent<engine::Text>();
        max = engine::GameObject::Create("Max", hud->transform())->AddComponent<engine::Text>();
        ui->txtHealth = {current};
        ui->txtMaxHealth = {max};
        pulse = hud->AddComponent<engine::Animation>();
        // With automatic play off, a running pulse can only have been started by the read-out.
        pulse->playAutomatically = false;
        auto clip = std::make_shared<engine::AnimationClip>("TakeDamage", engine::WrapMode::Once, 0.3f);
        clip->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0, 1.2f, 0.3f, 1));
        pulse->AddClip(clip);
        ui->anim = pulse;
        auto* panelObject = engine::GameObject::Create("GameFinishedPanel");
        panel = panelObject->AddComponent<CountingPanel>();
        panel->content = engine::GameObject::Create("Content", panelObject->transform());
        panel->content->SetActive(false);
    }
    // Texts of the damage numbers alive at this moment, without a promised order, so compare whole
    // lists only when at most one is expected.
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> out;
        for (auto* t : engine::FindObjectsOfType<WorldTextToast>())
            if (t->txtMessage) out.push_back(t->txtMessage->text());
        return out;
    }
};
} // namespace

TEST_F(PlayerHealthTest, ReadOutRoundsTheHealthAndTheNumberShowsTheExactHit) {
    Build();
    world.Step();
    EXPECT_EQ(current->text(), "100");
    EXPECT_EQ(max->text(), "/100");
    EXPECT_TRUE(pulse->IsPlaying("TakeDamage")) << "the first refresh also plays the pulse";
    // Lets the 0.3 s pulse of the first refresh run out, so that the pulse seen after the hit must
    // come from the hit.
    world.StepSeconds(0.5f);
    ASSERT_FALSE(pulse->IsPlaying("TakeDamage"));

    f.player->TakeDamage(DamagePack(30.4f, nullptr));
    EXPECT_FLOAT_EQ(f.health->CurrentHealth(), 69.6f);
    // 100 - 30.4 = 69.6 is rounded to 70 here, while the damage number keeps its decimal.
    EXPECT_EQ(current->text(), "70");
    EXPECT_EQ(max->text(), "/100");
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"30.4"});
    EXPECT_TRUE(f.anim->IsTriggerSet("TakeDamage"));
    EXPECT_TRUE(pulse->IsPlaying("TakeDamage"));

    world.StepSeconds(0.45f);
    EXPECT_TRUE(ToastTexts().empty()) << "a damage number lives 0.4 s";
}

TEST_F(PlayerHealthTest, DamageNumbersUseTheGeneralFormWithoutFloatNoise) {
    struct Case {
        float damage;
        const char* text;
    };
    // Enemy damage grows by 1.1, 1.2, 1.3 ... per win: 3 x 1.1f is 3.3000002f, which reads 3.3.
    for (const Case c :
         {Case{10, "10"}, Case{12.5f, "12.5"}, Case{30.4f, "30.4"}, Case{0, "0"}, Case{0.1f, "0.1"},
          Case{3 * 1.1f, "3.3"}, Case{3 * 1.2f, "3.6"}, Case{3 * 1.3f, "3.9"}, Case{5.04f, "5.04"},
          Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"}})
        EXPECT_EQ(PlayerHealth::FormatDamage(c.damage), c.text) << c.damage;
    struct Rounded {
        float value;
        const char* current;
    };
    // Halves round up: 2.5 gives 3 and 112.5 gives 113, where rounding halves to even would give 2
    // and 112.
    for (const Rounded r :
         {Rounded{69.6f, "70"}, Rounded{0.4f, "0"}, Rounded{2.5f, "3"}, Rounded{99.49f, "99"}})
        EXPECT_EQ(PlayerHealthUI::FormatHealth(r.value), r.current);
    EXPECT_EQ(PlayerHealthUI::FormatMaxHealth(112.5f), "/113");
}

TEST_F(PlayerHealthTest, ZeroDamageStillReactsAndOverkillStopsAtZero) {
    Build();
    world.Step();
    std::vector<float> changes;
    // Added after the first step, so the list holds only changes caused by the hits below.
    f.health->HealthChangedEvent.Add([&](float value, float maxHealth) {
        changes.push_back(value);
        EXPECT_FLOAT_EQ(maxHealth, 100);
    });
    f.player->TakeDamage(DamagePack(0, nullptr));
    // A hit of 0 still raises the event, with the health unchanged at 100.
    EXPECT_EQ(changes, std::vector<float>{100});
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"0"});

    f.player->TakeDamage(DamagePack(250, nullptr));
    EXPECT_EQ(changes.back(), 0);
    EXPECT_EQ(current->text(), "0");
    EXPECT_EQ(panel->calls, std::vector<int>{0});
}

TEST_F(PlayerHealthTest, AHitOfExactlyTheRemainingHealthKillsOnceAndShowsTheDefeat) {
    Build();
    world.Step();
    Foe killer = MakeEnemy({1, 0, 0});
    IDamageable* creditedKiller = nullptr;
    // The second argument of the destroy event is the killer, which must be the source named in
    // the fatal damage pack.
    f.player->DamageableDestroyEvent().Add([&](IDamageable*, IDamageable* k) { creditedKiller = k; });
    f.player->TakeDamage(DamagePack(60, killer.enemy));
    ASSERT_FALSE(f.player->IsDead());
    // 60 + 40 is exactly the 100 health, so this checks that reaching zero is fatal without going
    // below it.
    f.player->TakeDamage(DamagePack(40, killer.enemy));
    EXPECT_TRUE(f.player->IsDead());
    EXPECT_EQ(creditedKiller, killer.enemy);
    // The object is only removed at the next step, so the pointer is still valid here; a second
    // entry in the panel's calls would mean the death ran twice.
    f.player->TakeDamage(DamagePack(40, killer.enemy)); // the dead fighter takes no more hits
    EXPECT_EQ(panel->calls, std::vector<int>{0});
    EXPECT_TRUE(panel->IsActive());
    EXPECT_TRUE(panel->_isActivate);
    world.Step();
    EXPECT_EQ(Player::Instance(), nullptr) << "death removes the fighter";
}

TEST_F(PlayerHealthTest, MaximumFollowsTheTalentsAtTheNextRead) {
    Build();
    world.Step();
    talents->SetHealthLevel(2);
    // Two levels raise the maximum from 100 to 110 without a step, so it is worked out when read.
    EXPECT_FLOAT_EQ(f.health->MaxHealth(), 110);
    f.player->TakeDamage(DamagePack(5, nullptr));
    // Current health does not grow with the maximum: 100 - 5 = 95, not 105.
    EXPECT_EQ(current->text(), "95");
    EXPECT_EQ(max->text(), "/110");
}
