// The object pool: stock made at start, oldest handed out first, growth, raised stock, and a
// template that has run out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "gameplay/ObjectPool.h"

namespace og {
namespace {

// Exercises ObjectPool on a bare runtime with two templates: Fixed, which may not grow, and
// Growing, which may. Each test builds its pool through MakePool with its own stock, then takes
// objects out and gives them back, reading the free counts and the order of hand-out. The captured
// log shows the warnings and errors behind a null result.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Fixed", "Growing"})
            runtime.RegisterTemplate(name, [](engine::Runtime& rt) -> engine::SceneObject& {
                // The builder's own name is neither template's, so the names checked later can't
                // come from here.
                engine::SceneObject& obj = rt.CreateObject("built");
                rt.CreateObject("child", &obj.transform());
                return obj;
            });
    }

    ObjectPool& MakePool(std::vector<int32_t> stock) {
        // The scope stays open while the fields are set after AddComponent. The tests expect the
        // stock to follow these fields as soon as MakePool returns, with no frame run.
        engine::Runtime::BuildScope build(runtime);
        auto& pool = runtime.CreateObject("Pool").AddComponent<ObjectPool>();
        // The three lists are matched by index: entry 0 describes Fixed, entry 1 Growing. A stock
        // list that is too short falls back to the default, so {2} gives 2 Fixed and 3 Growing.
        pool._prefabs = {"Fixed", "Growing"};
        pool._canGrows = {false, true};
        pool._amountToBuffer = std::move(stock);
        pool._defaultBufferAmount = 3;
        return pool;
    }

    engine::Runtime runtime;
    engine::LogCapture log;
};

TEST_F(ObjectPoolTest, StockIsMadeHiddenUnderTheContainerAndMissingEntriesTakeTheDefault) {
    ObjectPool& pool = MakePool({2});
    ASSERT_EQ(ObjectPool::current(), &pool);
    EXPECT_EQ(pool.FreeCount("Fixed"), 2u);
    EXPECT_EQ(pool.FreeCount("Growing"), 3u);
    engine::SceneObject* container = runtime.Find("ObjectPool");
    ASSERT_NE(container, nullptr);
    // 2 Fixed and 3 Growing make 5. The nested child in each instance is not counted, as only
    // direct children are.
    EXPECT_EQ(container->transform().childCount(), 5u);
    for (engine::Transform* child : container->transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, AFixedTemplateRunsOutAndHandsOutTheFirstReturnedFirst) {
    ObjectPool& pool = MakePool({2, 0});
    engine::SceneObject* a = pool.GetObject("Fixed");
    engine::SceneObject* b = pool.GetObject("Fixed");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Fixed");
    // A handed-out object has left the container but is still hidden: the caller places it and
    // then shows it.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.GetObject("Fixed"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ObjectPool has no free Fixed"));

    a->SetActive(true);
    a->transform().SetPosition({3, 4, 0});
    // Here b goes back before a, the reverse of how they were taken, so the order checked below is
    // that of return and not of creation.
    pool.PoolObject(*b);
    pool.PoolObject(*a);
    EXPECT_FALSE(a->activeSelf());
    // Giving an object back also clears its position, so its next user doesn't find it at (3, 4,
    // 0).
    EXPECT_EQ(a->transform().localPosition(), engine::Vec3::Zero());
    EXPECT_EQ(pool.GetObject("Fixed"), b);
    EXPECT_EQ(pool.GetObject("Fixed"), a);
}

TEST_F(ObjectPoolTest, AGrowingTemplateMakesANewInstanceWithTheTemplatesNameThatGoesBackToItsList) {
    ObjectPool& pool = MakePool({0, 0});
    engine::SceneObject* made = pool.GetObject("Growing");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Growing");
    EXPECT_FALSE(made->activeSelf());
    // PoolObject gets only the object, with no template name; the count of 1 shows that it still
    // found the Growing list.
    pool.PoolObject(*made);
    EXPECT_EQ(pool.FreeCount("Growing"), 1u);
    EXPECT_EQ(pool.GetObject("Growing"), made);
}

TEST_F(ObjectPoolTest, AddObjectMakesOnlyTheMissingInstances) {
    ObjectPool& pool = MakePool({4, 1});
    pool.AddObject("Fixed", 2);  // below the free count: only the recorded stock changes
    EXPECT_EQ(pool.FreeCount("Fixed"), 4u);
    // One is already free, so 4 are made to reach 5. The number is a target, not an amount to add.
    pool.AddObject("Growing", 5);
    EXPECT_EQ(pool.FreeCount("Growing"), 5u);
}

TEST_F(ObjectPoolTest, AnUnknownNameGivesNothingAndASecondPoolRemovesItself) {
    ObjectPool& pool = MakePool({1, 1});
    EXPECT_EQ(pool.GetObject("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ObjectPool has no template named Nothing"));
    ObjectPool& second = MakePool({1, 1});
    EXPECT_EQ(ObjectPool::current(), &pool);
    // The second pool is only marked for destruction. No frame has run since, so it can still be
    // read here.
    EXPECT_TRUE(second.gameObject().destroyRequested());
}

TEST_F(ObjectPoolTest, ManyRoundTripsHandOutInTheOrderGivenBack) {
    ObjectPool& pool = MakePool({3, 0});
    std::vector<engine::SceneObject*> order;
    for (int i = 0; i < 3; ++i) order.push_back(pool.GetObject("Fixed"));
    for (int round = 0; round < 5; ++round) {
        // An order of a, b, c becomes b, c, a, so each round gives the objects back in another
        // order than it got them. A stack, or a pool that kept its creation order, would fail.
        std::rotate(order.begin(), order.begin() + 1, order.end());
        for (engine::SceneObject* obj : order) pool.PoolObject(*obj);
        std::vector<engine::SceneObject*> out;
        for (int i = 0; i < 3; ++i) out.push_back(pool.GetObject("Fixed"));
        EXPECT_EQ(out, order) << "round " << round;
    }
}

}  // namespace
}  // namespace og
