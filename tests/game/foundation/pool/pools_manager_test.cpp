/*
 * Tests the component that keeps several object pools and finds them by name or by the hash of
 * that name. The pools are built from a list of entries when the component is created, each filled
 * to its own starting size. GetEntity first looks up the pool and then takes an instance from it,
 * so an unknown name gives null at either step.
 */
#include "game/foundation/pool/pools_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {
namespace {

// Empty component types whose presence on an instance shows which prefab it was made from.
struct WarningCircle : engine::Behaviour {};
struct Chest : engine::Behaviour {};

class PoolsManagerTest : public ::testing::Test {
protected:
    engine::Runtime runtime_;
    engine::Prefab circle_{"Circle", [](engine::GameObject& root) { root.AddComponent<WarningCircle>(); }};
    engine::Prefab chest_{"Chest", [](engine::GameObject& root) { root.AddComponent<Chest>(); }};
};

TEST_F(PoolsManagerTest, PreloadedPoolsAreMadeAtCreationAndFoundByNameOrHash) {
    auto& manager = engine::GameObject::Create("Pools").AddComponent<PoolsManager>(
        std::vector<PoolData>{{"Warning Circle", circle_, 3}, {"Chest", chest_, 1}});
    PoolObject* circles = manager.GetPool("Warning Circle");
    ASSERT_NE(circles, nullptr);
    EXPECT_EQ(circles->entities().size(), 3u);
    // Same pointer as the lookup by name, so both ways of asking reach one pool and not two
    // copies.
    EXPECT_EQ(manager.GetPool(Save::StringHash("Warning Circle")), circles);

    engine::GameObject* object = manager.GetEntity("Chest");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->activeSelf());
    WarningCircle* circle = manager.GetEntity<WarningCircle>(Save::StringHash("Warning Circle"));
    ASSERT_NE(circle, nullptr);
    // Nothing had been taken from this pool yet, so the first entry is the one handed out.
    EXPECT_EQ(&circle->gameObject(), circles->entities()[0].get());
}

TEST_F(PoolsManagerTest, AnUnknownNameGivesNullAndCreatesNothing) {
    auto& manager = engine::GameObject::Create("Pools").AddComponent<PoolsManager>(
        std::vector<PoolData>{{"Warning Circle", circle_, 1}});
    // Counted after the preloading, so any increase can only come from the failed lookups.
    size_t objects = manager.gameObject().scene().objectCount();
    EXPECT_EQ(manager.GetPool("Boss Shadow"), nullptr);
    EXPECT_EQ(manager.GetEntity("Boss Shadow"), nullptr);
    EXPECT_EQ(manager.GetEntity<WarningCircle>("Boss Shadow"), nullptr);
    EXPECT_EQ(manager.gameObject().scene().objectCount(), objects);
}

TEST_F(PoolsManagerTest, ALaterEntryOfTheSameNameReplacesAnEarlierOne) {
    auto& manager = engine::GameObject::Create("Pools").AddComponent<PoolsManager>(
        std::vector<PoolData>{{"Loot", circle_, 1}, {"Loot", chest_, 2}});
    PoolObject* loot = manager.GetPool("Loot");
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->entities().size(), 2u);
    // Finding a Chest shows that the second entry's prefab is in use, not just its size of 2.
    EXPECT_NE(manager.GetEntity<Chest>("Loot"), nullptr);
}

}  // namespace
}  // namespace Halcyon::Pool
