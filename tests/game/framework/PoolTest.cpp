#include "game/framework/Pool.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/World.h"
#include "game/framework/ParticlePool.h"
#include "game/framework/PooledMonobehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using engine::Vector3;

namespace {

struct Spark : PooledMonobehaviour {
    int initiated = 0;
    void ObjectInitiated() override { ++initiated; }
};

const engine::Prefab<Spark> kSpark("Spark", [] {
    auto* spark = engine::GameObject::Create("Spark")->AddComponent<Spark>();
    spark->initialPoolSize = 3;
    return spark;
});
const engine::Prefab<Spark> kOneTimeSpark("OneTimeSpark", [] {
    auto* spark = engine::GameObject::Create("OneTimeSpark")->AddComponent<Spark>();
    spark->OneTimeUse = true;
    return spark;
});
const engine::Prefab<ParticlePool> kPuff("Puff", [] {
    auto* ps = engine::GameObject::Create("Puff")->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    auto* pooled = ps->gameObject()->AddComponent<ParticlePool>();
    pooled->Particle = ps;
    pooled->ParticleDuration = 0.5f;
    return pooled;
});

struct PoolTest : ::testing::Test {
    engine::testing::World world;
    void SetUp() override { Pool::InitPool(); }
    void TearDown() override {
        world.runtime().DestroyAll();
        Pool::InitPool();
    }
    static std::vector<std::string> ChildNames(engine::Transform* t) {
        std::vector<std::string> names;
        for (engine::Transform* child : t->children())
            names.push_back(child->gameObject()->name);
        return names;
    }
};

using ParticlePoolTest = PoolTest;

} // namespace

TEST_F(PoolTest, ANewPoolHoldsTheTemplatesCopiesParkedUnderItsObject) {
    Pool* pool = Pool::GetPool(kSpark);
    world.Step(); // parking happens on the pool's frame
    EXPECT_EQ(pool->gameObject()->name, "Pool-Spark");
    EXPECT_EQ(ChildNames(pool->transform()), (std::vector<std::string>{"Spark 0", "Spark 1", "Spark 2"}));
    for (engine::Transform* child : pool->transform()->children()) {
        EXPECT_FALSE(child->gameObject()->activeSelf());
        EXPECT_EQ(child->gameObject()->GetComponent<Spark>()->initiated, 1);
    }
    EXPECT_EQ(Pool::GetPool(kSpark), pool) << "one pool per template";
}

TEST_F(PoolTest, ADryPoolGrowsByTheTemplateSizeAndHandsOutTheCopyThatWaitedLongest) {
    Pool::GetPool(kSpark);
    const long long before = Pool::CreatedCopies();
    std::vector<std::string> names;
    std::vector<Spark*> taken;
    for (int i = 0; i < 4; ++i) {
        taken.push_back(PooledMonobehaviour::Get(kSpark, true));
        names.push_back(taken.back()->gameObject()->name);
    }
    EXPECT_EQ(Pool::CreatedCopies(), before + 3) << "the fourth request grew the pool by three";
    EXPECT_EQ(names, (std::vector<std::string>{"Spark 0", "Spark 1", "Spark 2", "Spark 0"}))
        << "the new copies are numbered from 0 again; the oldest new one comes first";
    EXPECT_TRUE(taken[0]->gameObject()->activeSelf());

    // Returned copies queue behind the ones still waiting from the growth.
    taken[1]->gameObject()->SetActive(false);
    EXPECT_EQ(PooledMonobehaviour::Get(kSpark, true)->gameObject()->name, "Spark 1");
    EXPECT_EQ(PooledMonobehaviour::Get(kSpark, true)->gameObject()->name, "Spark 2");
    EXPECT_EQ(PooledMonobehaviour::Get(kSpark, true), taken[1]);
}

TEST_F(PoolTest, CopiesDestroyedWhileWaitingAreSkippedAndACopyReturnedTwiceIsQueuedOnce) {
    engine::Transform* enemy = world.Create("Enemy")->transform();
    engine::Ref<Spark> a = PooledMonobehaviour::Get(kSpark, enemy, true); // a spark on an enemy
    Spark* b = PooledMonobehaviour::Get(kSpark, true);
    PooledMonobehaviour::Get(kSpark, true);
    EXPECT_EQ(a->transform()->parent(), enemy);
    engine::Destroy(enemy->gameObject()); // the enemy dies and takes its spark along: the spark's
    world.Step();                         // disabled handler still queued it
    ASSERT_FALSE(a);
    EXPECT_EQ(Pool::GetPool(kSpark)->ReadyCount(), 1) << "the dead copy waits in the queue";
    const long long before = Pool::CreatedCopies();
    Spark* fresh = PooledMonobehaviour::Get(kSpark, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(Pool::CreatedCopies(), before + 3) << "the dead copy was dropped and the pool grew";

    // Returned by being disabled, then once more by a late second count-down.
    b->gameObject()->SetActive(false);
    b->OnDestroyEvent();
    EXPECT_TRUE(b->IsWaitingInPool());
    std::vector<Spark*> out;
    for (int i = 0; i < 4; ++i) // the two copies left from the growth, then b, then a new one
        out.push_back(PooledMonobehaviour::Get(kSpark, true));
    EXPECT_EQ(out[2], b);
    EXPECT_EQ(std::count(out.begin(), out.end(), b), 1) << "handed out once";
}

TEST_F(PoolTest, GetWithAParentPlacesTheCopyAndParkingLeavesHandedOutCopiesAlone) {
    engine::Transform* hand = world.Create("Hand")->transform();
    hand->SetPosition(Vector3(5, 1, 0));
    Spark* placed =
        PooledMonobehaviour::Get(kSpark, hand, Vector3(0, 2, 0), engine::Quaternion(1, 0, 0, 0), false);
    EXPECT_FALSE(placed->gameObject()->activeSelf()) << "not enabled when not asked";
    EXPECT_EQ(placed->transform()->position(), Vector3(5, 3, 0));
    world.Step();
    EXPECT_EQ(placed->transform()->parent(), hand) << "a handed-out copy stays with its user";

    Spark* reset = PooledMonobehaviour::Get(kSpark, hand, true);
    EXPECT_EQ(reset->transform()->position(), Vector3(5, 1, 0));
    reset->gameObject()->SetActive(false);
    world.Step();
    EXPECT_EQ(reset->transform()->parent(), Pool::GetPool(kSpark)->transform())
        << "a returned copy is parked";
}

TEST_F(PoolTest, CleanPoolRemovesOnlyOneTimePoolsAndNamesThem) {
    Pool* kept = Pool::GetPool(kSpark);
    engine::Ref<Pool> cleaned = Pool::GetPool(kOneTimeSpark);
    engine::Debug::Capture log;
    Pool::CleanPool();
    world.Step();
    EXPECT_TRUE(log.Contains("Cleaning : OneTimeSpark"));
    EXPECT_FALSE(log.Contains("Cleaning : Spark"));
    EXPECT_FALSE(cleaned) << "the one-time pool's object is gone";
    EXPECT_EQ(Pool::GetPool(kSpark), kept);
    EXPECT_NE(Pool::GetPool(kOneTimeSpark), nullptr) << "asked again, a new pool is made";
}

TEST_F(PoolTest, ADestroyedPoolIsReplacedOnTheNextRequest) {
    engine::Ref<Pool> first = Pool::GetPool(kSpark);
    engine::Destroy(first->gameObject());
    world.Step();
    ASSERT_FALSE(first);
    Pool* second = Pool::GetPool(kSpark, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ReadyCount(), 2) << "grown by the warm-up count";
}

TEST_F(PoolTest, ATemplateWithoutAPooledComponentIsReportedAndASizeOfZeroStillHandsOutCopies) {
    static const engine::Prefab<engine::GameObject> plain("Plain",
                                                          [] { return engine::GameObject::Create("Plain"); });
    engine::Debug::Capture log;
    Pool* pool = Pool::GetPool(plain);
    EXPECT_EQ(pool->Get<Spark>(), nullptr);
    EXPECT_TRUE(log.Contains("carries no pooled component"));

    static const engine::Prefab<Spark> empty("Empty", [] {
        auto* spark = engine::GameObject::Create("Empty")->AddComponent<Spark>();
        spark->initialPoolSize = 0;
        return spark;
    });
    Spark* first = PooledMonobehaviour::Get(empty, true);
    Spark* second = PooledMonobehaviour::Get(empty, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

TEST_F(ParticlePoolTest, ACopyReturnsAfterItsDurationWhileStayingActive) {
    ParticlePool* puff = ParticlePool::Play(kPuff, Vector3(1, 2, 3), 2, true);
    ASSERT_NE(puff, nullptr);
    EXPECT_TRUE(puff->Particle->isPlaying());
    EXPECT_EQ(puff->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(puff->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(puff->IsWaitingInPool());
    EXPECT_EQ(puff->pool.get(), Pool::GetPool(kPuff));
    world.StepSeconds(0.45f);
    EXPECT_FALSE(puff->IsWaitingInPool());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(puff->IsWaitingInPool());
    EXPECT_TRUE(puff->gameObject()->activeSelf()) << "its particles fade out where they are";
    EXPECT_FALSE(puff->Particle->isEmitting());

    // Played again before a second count-down of its old life could fire: the new life is whole.
    puff->CountDown();
    ParticlePool* again = ParticlePool::Play(kPuff, Vector3(0, 0, 0), 1, true);
    EXPECT_EQ(again, puff);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(again->IsWaitingInPool());
}

TEST_F(ParticlePoolTest, AttachAndSetForwardPlaceAParticleCopy) {
    engine::Transform* target = world.Create("Target")->transform();
    target->SetPosition(Vector3(2, 0, 0));
    ParticlePool* puff = ParticlePool::Play(kPuff, Vector3(0, 0, 0), 3, false);
    puff->Attach(target);
    EXPECT_EQ(puff->transform()->position(), Vector3(2, 0, 0));
    EXPECT_EQ(puff->transform()->localScale(), Vector3(1, 1, 1));
    puff->SetForward(Vector3(1, 0, 0));
    EXPECT_NEAR(puff->transform()->forward().x, 1, 1e-5f);
    world.StepSeconds(1);
    EXPECT_FALSE(puff->IsWaitingInPool()) << "without Auto it waits for Finish";
    puff->Finish();
    EXPECT_TRUE(puff->IsWaitingInPool());
    EXPECT_FALSE(puff->Particle->isEmitting());
}
