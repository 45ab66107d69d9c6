/*
 * Checks that typed handles turn null when their target is destroyed and stay null afterwards, and
 * that component lookup by type covers the object itself, its children and its parents. Each test
 * keeps a Runtime in scope for as long as its objects are used.
 */
#include "engine/core/object.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

struct Thing : Behaviour {};

TEST(RefTest, HandlesGoNullAtDestructionAndNeverResolveToALaterObject) {
    Runtime runtime;
    Ref<Thing> empty;
    EXPECT_FALSE(empty);

    GameObject& a = GameObject::Create("a");
    Ref<Thing> thing(a.AddComponent<Thing>());
    Ref<Behaviour> asBase = thing;
    EXPECT_EQ(asBase.get(), thing.get());
    // Destroying the object takes its component along; the handles turn null only once the step
    // has processed the request.
    Object::Destroy(&a);
    runtime.Step(0.01);
    EXPECT_FALSE(thing);
    EXPECT_FALSE(asBase);

    // The freed slot is reused by the next object: the old handle must still be null.
    GameObject& b = GameObject::Create("b");
    Thing& reused = b.AddComponent<Thing>();
    EXPECT_FALSE(thing);
    EXPECT_EQ(Ref<Thing>(reused).get(), &reused);
}

TEST(GameObjectTest, ComponentsAreFoundByTypeInObjectChildrenAndParents) {
    Runtime runtime;
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.transform());
    Thing& deep = child.AddComponent<Thing>();
    EXPECT_EQ(root.GetComponent<Thing>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Thing>(), &deep);
    // The upward search starts at the object itself, so the child's own transform is found before
    // the root's.
    EXPECT_EQ(child.GetComponentInParent<Transform>(), &child.transform());
    EXPECT_EQ(deep.GetComponent<Behaviour>(), &deep);
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Thing>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Thing>(true), &deep);
    EXPECT_EQ(root.GetComponentsInChildren<Thing>(true).size(), 1u);
}

}  // namespace
}  // namespace engine
