/*
 * Checks how a pool makes, hands out, reserves and loses instances of a prefab, each represented
 * by one component. The constructor fills the pool with inactive instances, GetEntity activates a
 * free one, and its user gives it back simply by deactivating its game object. Tests that destroy
 * something step the runtime before looking at the result, so that the destruction has taken
 * effect.
 */
#include "game/foundation/pool/pool_component.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Pool {
namespace {

struct Projectile : engine::Behaviour {
    // Counts activations, which shows that a hand-out really enabled the component once, where an
    // active flag would only show the final state.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class PoolComponentTest : public ::testing::Test {
protected:
    engine::Runtime runtime_;
    // The name matters: a pool built without a name of its own takes its hash from it.
    engine::Prefab prefab_{"Dagger", [](engine::GameObject& root) { root.AddComponent<Projectile>(); }};
};

TEST_F(PoolComponentTest, HandsOutActivatedComponentsMadeUnderTheParent) {
    engine::Transform& parent = engine::GameObject::Create("projectiles").transform();
    PoolComponent<Projectile> pool("Daggers", prefab_, 2, &parent);
    EXPECT_TRUE(pool.CompareHash(Save::StringHash("Daggers")));
    ASSERT_EQ(parent.childCount(), 2u);
    Projectile* stored = pool.entities()[0].get();
    EXPECT_FALSE(stored->isActiveAndEnabled());
    // Taken as a baseline, so the test does not depend on whether making the instance already
    // enabled it.
    int enables = stored->enables;
    Projectile* dagger = pool.GetEntity();
    EXPECT_EQ(dagger, stored);
    EXPECT_EQ(dagger->transform().parent(), &parent);
    EXPECT_TRUE(dagger->gameObject().activeSelf());
    EXPECT_EQ(dagger->enables, enables + 1);
    // This is the whole release. The next get returns the same dagger although the second instance
    // is free too.
    dagger->gameObject().SetActive(false);
    EXPECT_EQ(pool.GetEntity(), dagger);
    EXPECT_EQ(dagger->enables, enables + 2);
}

TEST_F(PoolComponentTest, ReservingMakesInactiveInstancesUpToTheCountAndTheyCoverThatManyGets) {
    engine::Transform& parent = engine::GameObject::Create("mines").transform();
    PoolComponent<Projectile> pool("Mines", prefab_, 2, &parent);
    // The argument is a total, not an addition: the pool holds 2 and makes 3 more.
    pool.Reserve(5);
    ASSERT_EQ(parent.childCount(), 5u);
    for (const engine::Ref<Projectile>& mine : pool.entities()) EXPECT_FALSE(mine->gameObject().activeSelf());
    pool.Reserve(3);
    EXPECT_EQ(parent.childCount(), 5u) << "reserving fewer than it holds keeps them all";
    // Nothing is deactivated between the gets, so each one uses up another instance and the sixth
    // has to make one.
    for (int i = 0; i < 5; ++i) ASSERT_NE(pool.GetEntity(), nullptr);
    EXPECT_EQ(parent.childCount(), 5u) << "the reserved instances were handed out, none made";
    pool.GetEntity();
    EXPECT_EQ(parent.childCount(), 6u);
}

TEST_F(PoolComponentTest, AnInstanceWhoseComponentWasDestroyedIsLost) {
    PoolComponent<Projectile> pool(prefab_, 2);
    EXPECT_EQ(pool.hash(), Save::StringHash("Dagger"));
    Projectile* first = pool.entities()[0].get();
    // Destroys the component only; its game object stays, but the pool's entry no longer refers to
    // anything usable.
    engine::Object::Destroy(first);
    runtime_.Step(0.01);
    Projectile* handed = pool.GetEntity();
    // The get dropped the dead entry, so the list shrank from 2 to 1 and the survivor moved to
    // index 0.
    EXPECT_EQ(handed, pool.entities()[0].get());
    EXPECT_EQ(pool.entities().size(), 1u);
    pool.Destroy();  // the object of the lost entry is not this pool's to destroy any more
    EXPECT_TRUE(pool.entities().empty());
}

TEST_F(PoolComponentTest, SurvivingInstancesWithoutAParentGoToThePersistentScene) {
    // No parent, and the last argument asks for the instances to survive scene changes.
    PoolComponent<Projectile> pool(prefab_, 1, nullptr, true);
    EXPECT_EQ(pool.GetEntity()->gameObject().scene().name(), engine::SceneManager::kPersistentSceneName);
    engine::Transform& parent = engine::GameObject::Create("holder").transform();
    PoolComponent<Projectile> parented(prefab_, 1, &parent, true);
    EXPECT_EQ(parented.GetEntity()->transform().parent(), &parent) << "a parent keeps them where it is";
}

TEST_F(PoolComponentTest, ATemplateWithoutThePooledComponentIsAnErrorThatLeavesNothingBehind) {
    // The error is expected, so it is kept off the console; the capture still receives it.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    engine::Prefab empty{"Empty", [](engine::GameObject&) {}};
    PoolComponent<Projectile> pool(empty, 2);
    EXPECT_TRUE(log.Contains("Pool 'Empty'", engine::LogLevel::Error));
    EXPECT_TRUE(pool.entities().empty());
    EXPECT_EQ(pool.GetEntity(), nullptr);
    // Lets the destruction of the rejected instances take effect before the search by name.
    runtime_.Step(0.01);
    EXPECT_EQ(engine::GameObject::Find("Empty"), nullptr);
    // The console switch is static and would stay off for later tests.
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Halcyon::Pool
