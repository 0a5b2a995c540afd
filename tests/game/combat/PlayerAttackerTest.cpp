/*
 * Drives a PlayerAttacker frame by frame and checks the order in which its moves take turns, which
 * damageables its two volumes list, how it blends a layer weight, and how an
 * AAnimationEventTrigger finds a record by name. MakeAttacker builds the fighter; the tests then
 * raise trigger events by hand instead of moving colliders into place. Turn order is read from one
 * shared log, where a move writes its label on starting and a NextUpEvent handler writes "next "
 * plus the label.
 */
#include "tests/game/player/FightFixture.h"

#include "engine/core/Prefab.h"
#include "game/combat/Attack.h"

#include <string>
#include <vector>

using engine::Vector3;

namespace {
// Moves built from a prefab know nothing of the fixture, so they reach its log through this
// non-owning pointer, set in SetUp and cleared in TearDown.
std::vector<std::string>* gPlayed = nullptr;

/// A move that notes its turn, its "next up" call, and lasts a few frames.
class NotingMove : public Attack {
public:
    std::string label;
    int frames = 3;
    // The label goes in before the first co_await, so the log gives the order in which turns
    // start. The frames after it keep the turn open for a test to act in the middle.
    engine::Routine AttackAsync() override {
        if (gPlayed) gPlayed->push_back(label);
        for (int i = 0; i < frames; ++i)
            co_await engine::NextFrame();
    }
};

// Its NextUpEvent gets no handler, so D leaves plain "D" entries and no "next D", unlike the moves
// from MakeAttacker.
const engine::Prefab<Attack> kMoveD("TestMoveD", [] {
    auto* m = engine::GameObject::Create("D")->AddComponent<NotingMove>();
    m->label = "D";
    return m;
});

struct PlayerAttackerTest : FightFixture {
    std::vector<std::string> played;
    PlayerAttacker* attacker = nullptr;
    SimpleTrigger* melee = nullptr;
    SimpleTrigger* range = nullptr;
    engine::Animator* anim = nullptr;

    void SetUp() override {
        FightFixture::SetUp();
        gPlayed = &played;
    }
    void TearDown() override {
        FightFixture::TearDown();
        gPlayed = nullptr;
    }
    void MakeAttacker(std::vector<std::string> labels) {
        engine::BuildScope scope;
        auto* go = engine::GameObject::Create("Fighter");
        anim = AddAnimator(go);
        attacker = go->AddComponent<PlayerAttacker>();
        attacker->anim = anim;
        attacker->loadUI = false;
        melee = engine::GameObject::Create("Melee", go->transform())->AddComponent<SimpleTrigger>();
        range = engine::GameObject::Create("Range", go->transform())->AddComponent<SimpleTrigger>();
        attacker->meleeTrigger = melee;
        attacker->rangeTrigger = range;
        attacker->attackParent = go->transform();
        for (auto& label : labels) {
            auto* m = engine::GameObject::Create(label, go->transform())->AddComponent<NotingMove>();
            m->label = label;
            m->NextUpEvent.Add([this, label] { played.push_back("next " + label); });
            attacker->attacks.emplace_back(m);
        }
    }
    NotingMove* Move(size_t i) const { return static_cast<NotingMove*>(attacker->attacks[i].get()); }
    /// Steps until the move with this label has started its turn `count` times in all.
    void StepUntilPlayed(const std::string& label, int count = 1) {
        // A failed ASSERT leaves just this helper, so the calling test runs on. When the wait
        // succeeds, the counted turn has begun and is still running.
        ASSERT_TRUE(world.StepUntil(
            [&] {
                int n = 0;
                for (auto& p : played)
                    n += p == label;
                return n >= count;
            },
            600));
    }
    std::vector<std::string> Turns() const {
        std::vector<std::string> out;
        for (auto& p : played)
            if (p.rfind("next ", 0) != 0) out.push_back(p);
        return out;
    }
};
} // namespace

// The three moves sit at indexes 0 to 2 and D lands at 3. Added during B, it is reached right
// after C. Added during C, the turn after C has already wrapped round to A, so D waits one more
// round.
TEST_F(PlayerAttackerTest, AMoveAddedDuringPlayTakesItsTurnWhenTheIndexReachesIt) {
    struct Case {
        const char* addedDuring;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"B", {"A", "B", "C", "D", "A", "B"}},
        {"C", {"A", "B", "C", "A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addedDuring);
        played.clear();
        MakeAttacker({"A", "B", "C"});
        StepUntilPlayed(c.addedDuring);
        attacker->AddAttack(kMoveD);
        EXPECT_EQ(attacker->attacks.size(), 4u);
        EXPECT_EQ(attacker->attacks.back()->AttackManager.get(), attacker);
        world.StepUntil([&] { return Turns().size() >= c.expected.size(); }, 600);
        EXPECT_EQ(Turns(), c.expected);
        // Both cases share one fixture, so the first attacker must be gone before the second
        // starts writing to the same log.
        world.runtime().DestroyAll();
    }
}

TEST_F(PlayerAttackerTest, ASingleMoveReplaysAndIsToldEachTimeItComesUpAgain) {
    MakeAttacker({"A"});
    StepUntilPlayed("A", 3);
    // With a single move the next turn falls to that same move, so its "next" call sits between
    // two turns; the very first turn has none before it.
    EXPECT_EQ(played, (std::vector<std::string>{"A", "next A", "A", "next A", "A"}));
    EXPECT_EQ(Move(0)->AttackManager.get(), attacker);
}

TEST_F(PlayerAttackerTest, TheRotationWaitsForItsFirstMove) {
    MakeAttacker({});
    world.StepSeconds(0.2f);
    EXPECT_TRUE(played.empty());
    attacker->AddAttack(kMoveD);
    StepUntilPlayed("D", 2);
    EXPECT_EQ(played, (std::vector<std::string>{"D", "D"}));
}

// The dead foe stands closest, at distance 1, and would win if it were listed. near and twin tie
// at 2, while far, at 5, enters first, so simply taking the first entry would give the wrong
// target.
TEST_F(PlayerAttackerTest, VolumesKeepTaggedLiveDamageablesAndTheNearestComesFirst) {
    AddRegistry();
    MakeAttacker({});
    Foe near = MakeEnemy({2, 0, 0});
    Foe twin = MakeEnemy({-2, 0, 0});
    Foe far = MakeEnemy({5, 0, 0});
    Foe dead = MakeEnemy({1, 0, 0});
    auto* untagged = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    world.Step();
    dead.enemy->DestroyDamageable(nullptr);

    IDamageable* target = nullptr;
    EXPECT_FALSE(attacker->HaveMeleeTarget(target));
    EXPECT_EQ(target, nullptr);

    for (Foe* f : {&far, &twin, &near, &dead})
        melee->EnterTriggerEvent.Raise(f->collider);
    melee->EnterTriggerEvent.Raise(untagged);
    range->EnterTriggerEvent.Raise(near.collider);
    EXPECT_EQ(attacker->MeleeTargets().size(), 3u) << "the dead and the untagged are not targets";
    EXPECT_FLOAT_EQ(anim->GetFloat("FightScale"), 1);
    ASSERT_TRUE(attacker->HaveMeleeTarget(target));
    EXPECT_EQ(target, twin.enemy) << "equal distance: the one that entered first";

    melee->ExitTriggerEvent.Raise(twin.collider);
    attacker->HaveMeleeTarget(target);
    EXPECT_EQ(target, near.enemy);
    melee->ExitTriggerEvent.Raise(near.collider);
    melee->ExitTriggerEvent.Raise(far.collider);
    EXPECT_TRUE(attacker->MeleeTargets().empty());
    ASSERT_TRUE(attacker->HaveRangeRarget(target));
    EXPECT_EQ(target, near.enemy) << "leaving the melee volume keeps it in range";
    // FightScale follows both volumes together: melee is empty by now, but near in the range
    // volume holds it at 1 until it dies.
    EXPECT_FLOAT_EQ(anim->GetFloat("FightScale"), 1);

    near.enemy->DestroyDamageable(nullptr);
    EXPECT_TRUE(attacker->RangeTargets().empty());
    EXPECT_FLOAT_EQ(anim->GetFloat("FightScale"), 0);
    EXPECT_EQ(near.enemy->DamageableDestroyEvent().Count(), 0) << "the attacker unsubscribed";
}

// Each enter adds an entry without looking for duplicates, so a death has to remove all copies
// from both lists, not just the first match.
TEST_F(PlayerAttackerTest, ADamageableEnteringTwiceIsListedTwiceAndDiesOutOfBoth) {
    AddRegistry();
    MakeAttacker({});
    Foe e = MakeEnemy({2, 0, 0});
    world.Step();
    melee->EnterTriggerEvent.Raise(e.collider);
    melee->EnterTriggerEvent.Raise(e.collider);
    range->EnterTriggerEvent.Raise(e.collider);
    EXPECT_EQ(attacker->MeleeTargets().size(), 2u);
    EXPECT_EQ(attacker->debugMelee.size(), 2u);
    e.enemy->DestroyDamageable(nullptr);
    EXPECT_TRUE(attacker->MeleeTargets().empty());
    EXPECT_TRUE(attacker->RangeTargets().empty());
    EXPECT_TRUE(attacker->debugMelee.empty());
}

TEST_F(PlayerAttackerTest, AnAttackerGoneBeforeItsTargetsLeavesNoHandlerOnThem) {
    AddRegistry();
    MakeAttacker({});
    Foe e = MakeEnemy({2, 0, 0});
    world.Step();
    melee->EnterTriggerEvent.Raise(e.collider);
    engine::Destroy(attacker->gameObject());
    world.Step();
    EXPECT_EQ(e.enemy->DamageableDestroyEvent().Count(), 0);
    // Were a handler left, this death would call into the destroyed attacker.
    e.enemy->DestroyDamageable(nullptr);
}

TEST_F(PlayerAttackerTest, LayerBlendEndsExactlyOnTheValue) {
    MakeAttacker({});
    world.Step();
    anim->SetLayerWeight(1, 0.3f);
    bool done = false;
    struct Runner : engine::Behaviour {};
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<Runner>();
    // The inputs are parameters, not captures: parameters are copied into the coroutine frame,
    // while captures stay behind in the lambda object.
    auto blend = [](PlayerAttacker* a, bool* flag) -> engine::Routine {
        co_await a->LerpAnimationLayer(1, 1);
        *flag = true;
    };
    runner->StartCoroutine(blend(attacker, &done));
    const float started = Now();
    ASSERT_TRUE(world.StepUntil([&] { return done; }, 30));
    EXPECT_EQ(anim->GetLayerWeight(1), 1.0f);
    EXPECT_NEAR(Now() - started, 0.05f, 2.0f / 60);
}

TEST_F(PlayerAttackerTest, AnimationEventsReachTheFirstRecordOfTheirName) {
    engine::BuildScope scope;
    auto* dispatcher = engine::GameObject::Create("Fighter")->AddComponent<AAnimationEventTrigger>();
    auto first = std::make_shared<AnimEvent>();
    first->eventName = "Hit";
    auto second = std::make_shared<AnimEvent>();
    second->eventName = "Hit";
    auto silent = std::make_shared<AnimEvent>();
    silent->eventName = "Quiet";
    std::vector<std::string> calls;
    first->events.Add([&] { calls.push_back("first"); });
    second->events.Add([&] { calls.push_back("second"); });
    // Adding the same record again changes nothing, but a second record with a used name is kept,
    // so four calls leave three records.
    dispatcher->AddEvent(first);
    dispatcher->AddEvent(first);
    dispatcher->AddEvent(second);
    dispatcher->AddEvent(silent);
    EXPECT_EQ(dispatcher->events.size(), 3u);

    dispatcher->CallEvent("Hit");
    dispatcher->CallEvent("hit");
    dispatcher->CallEvent("Quiet");
    engine::AnimationEvent clipEvent;
    clipEvent.functionName = "CallEvent";
    clipEvent.stringParameter = "Hit";
    dispatcher->OnAnimationEvent(clipEvent);
    clipEvent.functionName = "SomethingElse";
    dispatcher->OnAnimationEvent(clipEvent);
    // One "first" comes from the direct call and one from the clip event. "hit" differs in case,
    // "Quiet" has no handlers, and a clip event naming another function is ignored.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}
