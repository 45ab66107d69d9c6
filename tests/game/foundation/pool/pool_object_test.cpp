/*
 * Tests the pool of whole game objects: filling, handing out, growing, releasing and losing
 * instances. The object's own active flag is the only record of use, so GetEntity takes the first
 * entry whose flag is off, switches it on, and makes a new instance at the end of the list when
 * none is free. Destroyed entries are swept out along the way without reordering the rest. There
 * is no call for returning an instance; users switch it off, or DisableAllEntities does so for all
 * of them.
 */
#include "game/foundation/pool/pool_object.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {
namespace {

struct Marker : engine::Behaviour {
    int value = 0;
};

class PoolObjectTest : public ::testing::Test {
protected:
    engine::Runtime runtime_;
    engine::Prefab prefab_{"Gem", [](engine::GameObject& root) { root.AddComponent<Marker>(); }};

    // Reads the object's own flag, not its state in the hierarchy, and dereferences each entry, so
    // it is meant for pools without lost instances.
    static int ActiveCount(const PoolObject& pool) {
        int n = 0;
        for (const auto& e : pool.entities()) n += e->activeSelf();
        return n;
    }
};

TEST_F(PoolObjectTest, StartingInstancesAreInactiveAndTheListGrowsWithoutLimit) {
    PoolObject pool("Gems", prefab_, 3);
    ASSERT_EQ(pool.entities().size(), 3u);
    EXPECT_EQ(ActiveCount(pool), 0);
    // A set, so an instance handed out twice would leave fewer than four members.
    std::set<engine::GameObject*> handedOut;
    // One more get than the three starting instances, so the last one has to grow the list.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* gem = pool.GetEntity();
        ASSERT_NE(gem, nullptr);
        EXPECT_TRUE(gem->activeSelf());
        handedOut.insert(gem);
    }
    EXPECT_EQ(handedOut.size(), 4u);
    EXPECT_EQ(pool.entities().size(), 4u);
}

TEST_F(PoolObjectTest, TheOldestFreeInstanceIsHandedOutFirst) {
    PoolObject pool(prefab_, 3);
    engine::GameObject* first = pool.GetEntity();
    engine::GameObject* second = pool.GetEntity();
    engine::GameObject* third = pool.GetEntity();
    EXPECT_EQ(first, pool.entities()[0].get());
    EXPECT_EQ(third, pool.entities()[2].get());
    third->SetActive(false);
    second->SetActive(false);  // freed later, but older in the list
    // The first instance is still out, so the search passes entry 0 and stops at entry 1, then at
    // entry 2 on the next call.
    EXPECT_EQ(pool.GetEntity(), second);
    EXPECT_EQ(pool.GetEntity(), third);
    pool.DisableAllEntities();
    EXPECT_EQ(ActiveCount(pool), 0);
    EXPECT_EQ(pool.GetEntity(), first);
}

TEST_F(PoolObjectTest, FreeMeansTheObjectsOwnActiveFlagIsOff) {
    PoolObject pool(prefab_, 1);
    engine::GameObject* gem = pool.GetEntity();
    engine::GameObject& holder = engine::GameObject::Create("holder");
    // The gem's own flag stays on while its parent is off. Taking that for free would hand the
    // same object to a second user.
    gem->transform().SetParent(&holder.transform());
    holder.SetActive(false);
    EXPECT_NE(pool.GetEntity(), gem) << "inactive through its parent, but still handed out";
}

TEST_F(PoolObjectTest, StartingSizeZeroMakesTheFirstInstanceOnDemand) {
    PoolObject pool(prefab_, 0);
    EXPECT_TRUE(pool.entities().empty());
    engine::GameObject* gem = pool.GetEntity();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(pool.entities().size(), 1u);
    EXPECT_EQ(gem->name(), "Gem");
    EXPECT_NE(gem->GetComponent<Marker>(), nullptr);
}

TEST_F(PoolObjectTest, LostInstancesAreSweptAndTheOrderOfTheRestKept) {
    PoolObject pool(prefab_, 4);
    engine::GameObject* a = pool.entities()[0].get();
    engine::GameObject* c = pool.entities()[2].get();
    engine::GameObject* d = pool.entities()[3].get();
    // The list holds four entries, and this marks the second for destruction while leaving it in
    // place.
    engine::Object::Destroy(pool.entities()[1].get());
    EXPECT_EQ(pool.GetEntity(), a) << "being destroyed already counts as lost";
    EXPECT_EQ(pool.GetEntity(), c);
    // The sweep has closed the gap, leaving a, c and d, so c has moved from index 2 to index 1.
    ASSERT_EQ(pool.entities().size(), 3u);
    EXPECT_EQ(pool.entities()[1].get(), c);
    runtime_.Step(0.01);  // the destruction happens
    engine::Object::Destroy(d);
    runtime_.Step(0.01);
    // With d lost and both a and c still out, nothing is free, so a new instance joins at index 2.
    engine::GameObject* fresh = pool.GetEntity();
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(pool.entities().size(), 3u);
    EXPECT_EQ(pool.entities()[2].get(), fresh);
}

TEST_F(PoolObjectTest, DestroyEmptiesThePoolWhichStaysUsable) {
    PoolObject pool(prefab_, 2);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> old = pool.GetEntity();
    pool.Destroy();
    EXPECT_TRUE(pool.entities().empty());
    runtime_.Step(0.01);
    EXPECT_FALSE(old);
    EXPECT_NE(pool.GetEntity(), nullptr);
    EXPECT_EQ(pool.entities().size(), 1u);
}

TEST_F(PoolObjectTest, GetEntityOfAComponentTypeHandsOutTheObjectsComponent) {
    PoolObject pool(prefab_, 1);
    Marker* marker = pool.GetEntity<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(&marker->gameObject(), pool.entities()[0].get());
    EXPECT_TRUE(marker->gameObject().activeSelf());
    // The first instance is still out, so this get adds entry 1.
    engine::Transform* second = pool.GetEntity<engine::Transform>();
    ASSERT_EQ(pool.entities().size(), 2u);
    EXPECT_EQ(second, &pool.entities()[1]->transform());
}

TEST_F(PoolObjectTest, APoolIsLabelledByTheHashOfItsNameOrOfItsTemplatesName) {
    // A starting size of 0 lets the label be tested without making any instances.
    EXPECT_TRUE(PoolObject("Warning Circle", prefab_, 0).CompareHash(Save::StringHash("Warning Circle")));
    EXPECT_EQ(PoolObject(prefab_, 0).hash(), Save::StringHash("Gem"));
}

}  // namespace
}  // namespace Halcyon::Pool
