/*
 * Checks how the pool counts, reuses and discards items, using callbacks that count creations and
 * destructions. An item is either out or idle: Get takes an idle one or creates one, and Release
 * puts it back or, once maxSize are idle, destroys it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;

class Pooled : public Engine::Behaviour {
    AQ_COMPONENT(Pooled, Engine::Behaviour)
};

class ObjectPoolTest : public AqTest::EngineTest {
protected:
    Engine::ObjectPoolDef<Pooled> Def(int capacity, int maxSize) {
        return {.create =
                    [this] {
                        ++created;
                        GameObject* g = GameObject::Create("Item", holder->transform());
                        // Items start inactive, so a test can tell that Get leaves the active flag
                        // alone.
                        g->SetActive(false);
                        return g->AddComponent<Pooled>();
                    },
                .onDestroy =
                    [this](Pooled* p) {
                        // The count rises at once, though the object itself lasts until a frame
                        // ends, so tests can check it without stepping one.
                        ++destroyed;
                        Engine::Destroy(p->gameObject());
                    },
                .defaultCapacity = capacity,
                .maxSize = maxSize};
    }
    void SetUp() override {
        AqTest::EngineTest::SetUp();
        holder = GameObject::Create("Holder");
    }
    GameObject* holder = nullptr;
    int created = 0, destroyed = 0;
};

TEST_F(ObjectPoolTest, PrefillMakesTheDefaultCapacityAndGetReusesWithoutActivating) {
    Engine::ObjectPool<Pooled> pool(Def(20, 10000));
    pool.Prefill(20);
    EXPECT_EQ(created, 20);
    EXPECT_EQ(pool.CountInactive(), 20);
    EXPECT_EQ(pool.CountActive(), 0);
    Pooled* p = pool.Get();
    EXPECT_EQ(created, 20) << "an idle item serves without creating one";
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "Get does not activate";
    EXPECT_EQ(pool.CountActive(), 1);
}

TEST_F(ObjectPoolTest, MoreThanTheCapacityOutAtOnceCreatesAndMaxSizeDropsTheExtras) {
    Engine::ObjectPool<Pooled> pool(Def(10, 20));
    pool.Prefill(10);
    std::vector<Pooled*> out;
    for (int i = 0; i < 25; ++i) out.push_back(pool.Get());
    EXPECT_EQ(created, 25);
    // The first 20 releases fill the pool; the last 5 still return true, but their items are
    // destroyed.
    for (Pooled* p : out) EXPECT_TRUE(pool.Release(p));
    EXPECT_EQ(pool.CountInactive(), 20);
    EXPECT_EQ(destroyed, 5) << "all but 20 are destroyed";
    EXPECT_EQ(pool.CountAll(), 20);
}

TEST_F(ObjectPoolTest, DoubleReleaseIsRefusedWithAnErrorAndChangesNothing) {
    Engine::ObjectPool<Pooled> pool(Def(2, 10));
    Pooled* p = pool.Get();
    ASSERT_TRUE(pool.Release(p));
    Engine::Log::Capture capture;
    EXPECT_FALSE(pool.Release(p));
    EXPECT_EQ(capture.Count(Engine::Log::Level::Error, "already been released"), 1u);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.Get(), p);
    // The first Get emptied the pool, so this one has to create an item.
    EXPECT_NE(pool.Get(), p) << "it was in the pool once, not twice";
}

TEST_F(ObjectPoolTest, ItemsDestroyedElsewhereAreNeverHandedOut) {
    Engine::ObjectPool<Pooled> pool(Def(3, 10));
    pool.Prefill(3);
    Pooled* first = pool.Get();
    pool.Release(first);
    Engine::Destroy(first->gameObject());
    Frames(1);
    Pooled* next = pool.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->gameObject() != nullptr && !next->IsDestroying());
    // Of the 3 items one died while idle. Get passes over it and hands out another, leaving 1 out
    // and 1 idle.
    EXPECT_EQ(pool.CountAll(), 2) << "the dead item no longer counts";
    EXPECT_EQ(pool.CountInactive(), 1);
}

}  // namespace
