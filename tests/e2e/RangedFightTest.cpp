// Ranged fights played whole, headless and seeded, with the game's own templates and data: a fighter
// with only ranged moves, chapters with gunners, and what is left of the bodies and shots afterwards.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "content/fight/RangedTemplates.h"
#include "content/scenes/ArenaScene.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/combat/ArenaReferee.h"
#include "game/combat/Attack.h"
#include "game/combat/AttackData.h"
#include "game/combat/EShootingAttack.h"
#include "game/combat/PlayerAttacker.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyRagdollSpawner.h"
#include "game/enemies/RagdollManager.h"
#include "game/framework/PooledMonobehaviour.h"
#include "game/level/MoveSelectPanel.h"
#include "game/player/Player.h"
#include "game/player/PlayerProjectile.h"
#include "game/weapons/Grenade.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Names of the objects built from the shot, blast, ragdoll and body-part templates.
const std::set<std::string> kLeftoverNames = {"PlayerBullet", "EnemyBullet", "Grenade", "GrenadeExplosion",
                                              "Ragdoll",      "Model",       "Fade",    "Cap",
                                              "Watch",        "ButtonA",     "ButtonB", "Tooth"};

// Pooled effects (and their pools) are kept for reuse on purpose: they are not left behind.
bool Pooled(const engine::GameObject& go) {
    // The walk starts at the object itself and climbs to the root, so a child deep inside a pooled
    // effect, or anything parked under a "Pool-" object, counts as pooled too.
    for (const engine::Transform* t = go.transform(); t; t = t->parent()) {
        const engine::GameObject* g = t->gameObject();
        if (g->name.rfind("Pool-", 0) == 0 || g->GetComponent<PooledMonobehaviour>()) return true;
    }
    return false;
}

int LiveObjects() {
    int n = 0;
    // Null entries and objects already destroyed but still listed are skipped; the whole condition
    // is evaluated before it is turned into 1 or 0.
    for (const auto& go : engine::Runtime::Current()->Objects())
        n += go && go->IsAlive() && !Pooled(*go) ? 1 : 0;
    return n;
}

// Leftovers lying loose in the world (a "Model" under a living figure is its body, not a leftover).
std::vector<std::string> LooseLeftovers() {
    // Names are kept with their repeats, so a failed comparison shows how many of each kind were
    // left.
    std::vector<std::string> out;
    for (const auto& go : engine::Runtime::Current()->Objects())
        if (go && go->IsAlive() && !go->transform()->parent() && kLeftoverNames.count(go->name))
            out.push_back(go->name);
    return out;
}

int SubtreeSize(const engine::Transform* t) {
    // Starts at 1 for the object itself, then adds each child's whole subtree: a root with two
    // childless children gives 3.
    int n = 1;
    for (const engine::Transform* c : t->children())
        n += SubtreeSize(c);
    return n;
}

// Both the arena test and the level test take their moves from here, so they play with the same
// four.
std::vector<const engine::Prefab<Attack>*> RangedMoves() {
    return {&content::GrenadeMovePrefab(), &content::GunMovePrefab(), &content::ShotgunMovePrefab(),
            &content::HarpoonMovePrefab()};
}

struct RangedFight : ::testing::Test {
    engine::testing::World world{{.seed = 4242}};

    void SetUp() override {
        AnalyticsSdk::Install(nullptr);
        content::RegisterFightContent();
        const auto loaded = content::LoadGameData();
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        // PlayLevel loads "Loading" and waits for "Gameplay" by name, so the scenes have to be
        // registered before a test runs.
        content::RegisterScenes();
    }
    void TearDown() override {
        world.runtime().DestroyAll();
        content::NextArena() = content::ArenaOptions{};
        engine::AssetDatabase::Clear();
    }

    /// Plays one level of a chapter through the automatic player; `onLoad` runs when the level's
    /// scene has been built, before its first frame. Returns what the player saw.
    content::AutoPlayResult PlayLevel(int chapter, const std::function<void()>& onLoad,
                                      const std::function<void()>& eachFrame = {}) {
        content::AutoPlayOptions options;
        options.chapter = chapter;
        options.report = [](const std::string&) {};
        options.quitAtEnd = true;
        // The player is started before the first scene is loaded and its result is read after the
        // last frame, so it has to live through the scene changes in between.
        content::AutoPlayer* player = content::StartAutoPlayer(options);
        EXPECT_TRUE(world.LoadScene("Loading"));
        bool loaded = false;
        // Ends when the game asks to quit, which the options request at the end of the level, or
        // after 36,000 steps, ten minutes at 60 steps a second, so that a stuck level fails
        // instead of hanging.
        for (int frame = 0; frame < 60 * 600 && !engine::Application::quitRequested; ++frame) {
            world.Step();
            if (!loaded && engine::SceneManager::GetActiveScene().name == "Gameplay") {
                // Stays true once set, so the load callback runs once, while the frame callback
                // runs from this same step until the end.
                loaded = true;
                if (onLoad) onLoad();
            }
            if (loaded && eachFrame) eachFrame();
        }
        EXPECT_TRUE(engine::Application::quitRequested) << "the run did not end";
        // The flag is static and outlives the run; left true, it would stop the next run's loop
        // before its first step.
        engine::Application::quitRequested = false;
        return player->result;
    }
};

} // namespace

TEST_F(RangedFight, AFighterWithOnlyRangedMovesClearsTheArenaAndLeavesNothingBehind) {
    content::ArenaOptions options;
    options.enemies = 6;
    options.heavyEvery = 3;
    options.fighterMoves = RangedMoves();
    options.report = [](const std::string&) {};
    content::NextArena() = options;
    content::RegisterArenaScene();
    ASSERT_TRUE(world.LoadScene("Arena"));
    auto* referee = engine::FindObjectOfType<ArenaReferee>();
    ASSERT_NE(referee, nullptr);
    world.Step(); // the fight's first frame builds the attack icons
    // Counts the enemies with all their children, because the final count has to drop by whole
    // figures, not by six objects.
    int enemyObjects = 0;
    for (const auto& ref : referee->enemies)
        enemyObjects += SubtreeSize(ref->transform());
    // Taken after the first step, so the icons built in it belong to the baseline and are not
    // mistaken for leftovers.
    const int atStart = LiveObjects();
    // A multiset, since many objects share a name and each occurrence has to be matched later.
    std::multiset<std::string> startNames;
    for (const auto& go : engine::Runtime::Current()->Objects())
        if (go && go->IsAlive() && !Pooled(*go)) startNames.insert(go->name);

    int ragdollsSeen = 0, grenadesSeen = 0;
    // One set of addresses serves both counters, and only the first sighting of an address counts.
    // An address reused by a later object is missed, so the counts are lower bounds, enough for
    // the checks that ask for more than zero.
    std::set<const void*> counted;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            // The condition is evaluated between steps throughout the fight, which makes it the
            // place to notice grenades and bodies that are gone by the end.
            for (auto* g : engine::FindObjectsOfType<Grenade>())
                if (counted.insert(g).second) ++grenadesSeen;
            for (const auto& go : engine::Runtime::Current()->Objects())
                if (go && go->IsAlive() && go->name == "Model" && !go->transform()->parent() &&
                    counted.insert(go.get()).second)
                    ++ragdollsSeen;
            return referee->IsOver();
        },
        60 * 120));
    EXPECT_TRUE(referee->FighterWon());
    EXPECT_EQ(referee->Kills(), 6);
    EXPECT_GT(grenadesSeen, 0);
    EXPECT_GT(ragdollsSeen, 0) << "light brawlers fall as their own limp bodies";

    world.StepSeconds(6.0f);
    EXPECT_EQ(LooseLeftovers(), std::vector<std::string>{}) << "6 s after the result nothing is left";
    std::multiset<std::string> extra;
    for (const auto& go : engine::Runtime::Current()->Objects())
        if (go && go->IsAlive() && !Pooled(*go)) {
            // Each survivor cancels one object of the same name from the start. Erasing by
            // iterator removes a single entry: with two of a name at the start and three now, one
            // ends up in the extras.
            auto it = startNames.find(go->name);
            if (it == startNames.end())
                extra.insert(go->name);
            else
                startNames.erase(it);
        }
    std::string extraNames;
    for (const auto& n : extra)
        extraNames += n + " ";
    // The match is exact, so a scene object that vanished fails the test as surely as one left
    // behind. With 200 objects at the start, 60 of them in enemies, 140 must remain. The names
    // only explain a failure.
    EXPECT_EQ(LiveObjects(), atStart - enemyObjects)
        << "back to the fight's start, less the enemies: " << extraNames;
}

TEST_F(RangedFight, ALevelPlayedWithOnlyTheRangedMovesIsWon) {
    // Stored settings from an earlier run could change how the level starts, so they are emptied
    // first.
    engine::PlayerPrefs::DeleteAll();
    const auto result = PlayLevel(1, [] {
        // The fighter starts with the four ranged moves instead of the punch, and the offer only
        // holds ranged moves.
        PlayerAttacker* attacker = nullptr;
        // Picks the attacker whose target is the enemies, as other attackers may be in the scene;
        // if several match, the last one found is used.
        for (auto* a : engine::FindObjectsOfType<PlayerAttacker>(true))
            if (a->attackTag == "Enemy") attacker = a;
        ASSERT_NE(attacker, nullptr);
        for (auto& move : attacker->attacks)
            if (move) engine::Destroy(move->gameObject());
        // The list is emptied as well as the objects destroyed, or entries for the old moves would
        // stay in front of the new ones.
        attacker->attacks.clear();
        for (const engine::Prefab<Attack>* prefab : RangedMoves()) {
            Attack* move = prefab->Build();
            // The new moves hang under the attacker's own parent for attacks and are entered in
            // its list, taking the place of the ones removed above.
            move->transform()->SetParent(attacker->attackParent.get(), false);
            attacker->attacks.emplace_back(move);
        }
        auto* offer = engine::FindObjectOfType<MoveSelectPanel>(true);
        ASSERT_NE(offer, nullptr);
        // Without this the offer could still hand out a move that is not ranged, and a win would
        // no longer prove that the ranged ones suffice.
        offer->attackData.clear();
        for (const char* name : {"Gun", "Shotgun", "Grenades", "Harpoon"})
            offer->attackData.push_back(engine::AssetDatabase::Find<AttackData>(name));
    });
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(result.victory) << "ended on floor " << result.floor;
}

TEST_F(RangedFight, AChapterWithGunnersIsPlayedToTheEnd) {
    engine::PlayerPrefs::DeleteAll();
    // Sets of addresses, because the frame callback meets the same gunner or shot again in frame
    // after frame.
    std::set<const void*> gunners, enemyShots;
    // The empty load callback tests as false in PlayLevel and is skipped, so the fighter keeps the
    // usual moves here.
    const auto result = PlayLevel(2, {}, [&] {
        for (auto* gun : engine::FindObjectsOfType<EShootingAttack>())
            gunners.insert(gun);
        for (auto* shot : engine::FindObjectsOfType<PlayerProjectile>())
            if (shot->attackingType == "Player") enemyShots.insert(shot);
    });
    // Only a result is required, not a victory: the fighter may lose to the gunners and the test
    // still passes.
    EXPECT_TRUE(result.finished) << "the level reached a result";
    EXPECT_GT(gunners.size(), 0u) << "chapter 2 sends gunners";
    EXPECT_GT(enemyShots.size(), 0u) << "and they shoot";
}
