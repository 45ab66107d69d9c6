/*
 * Checks how local and world values of a parent and child transform relate through moves,
 * rotation, scaling and reparenting. Local values are what a transform keeps, and world values are
 * derived through its ancestors and cached, so a change to the parent has to reach the child.
 * Sibling order, refused cycles and inherited activity are covered as well.
 */
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Compares by component with a small tolerance, since rotation brings in sines and cosines that
// are not exact.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime runtime_;
    // Depends on the order of declaration: the runtime comes first, then the parent, whose address
    // the child needs.
    Transform& parent_ = GameObject::Create("parent").transform();
    Transform& child_ = GameObject::Create("child", &parent_).transform();
};

TEST_F(TransformTest, WorldValuesComposeTranslationRotationAndScale) {
    parent_.SetLocalPosition({10, 0, 1});
    parent_.SetLocalRotation(90);
    parent_.SetLocalScale({2, 2, 1});
    child_.SetLocalPosition({1, 0, 0.5f});
    // (1, 0) scaled by 2 then rotated a quarter turn lands on (0, 2), then moved by (10, 0).
    ExpectNear(child_.position(), {10, 2, 1.5f});
    EXPECT_FLOAT_EQ(child_.rotation(), 90);
    ExpectNear(child_.lossyScale(), {2, 2, 1});
    ExpectNear(child_.InverseTransformPoint(child_.position()), {0, 0, 0});
    // The inverse undoes the steps in reverse: subtracting the position gives (0, 2), turning back
    // 90 degrees gives (2, 0), and dividing by the scale gives (1, 0).
    ExpectNear(parent_.InverseTransformPoint({10, 2, 1}), {1, 0, 0});
    Vector2 right = child_.right();
    EXPECT_NEAR(right.x, 0, 1e-5f);
    EXPECT_NEAR(right.y, 1, 1e-5f);
}

TEST_F(TransformTest, MovingAParentMovesTheCachedWorldPositionOfItsChildren) {
    child_.SetLocalPosition({1, 1, 0});
    ExpectNear(child_.position(), {1, 1, 0});  // fills the cache
    uint32_t before = child_.version();
    parent_.SetLocalPosition({5, 0, 0});
    // The child itself was not touched, so its version must also change when an ancestor moves.
    EXPECT_NE(child_.version(), before);
    ExpectNear(child_.position(), {6, 1, 0});
    // Sets a world position, so the local one has to make up for the parent: 0 - 5 = -5.
    child_.SetPosition({0, 0, 0});
    ExpectNear(child_.localPosition(), {-5, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalOnesOnRequest) {
    parent_.SetLocalPosition({3, 4, 0});
    parent_.SetLocalRotation(30);
    Transform& other = GameObject::Create("other").transform();
    other.SetLocalPosition({1, 1, 0});
    // World values are kept by default, so the local position and rotation are recomputed to
    // cancel the parent's 30 degree turn.
    other.SetParent(&parent_);
    ExpectNear(other.position(), {1, 1, 0});
    EXPECT_NEAR(other.rotation(), 0, 1e-4f);
    EXPECT_EQ(parent_.childCount(), 2u);

    // Passing false keeps the local values instead; without a parent, local and world positions
    // coincide.
    other.SetParent(nullptr, false);
    ExpectNear(other.position(), other.localPosition());
    other.SetParent(&parent_, false);
    ExpectNear(other.position(), parent_.TransformPoint(other.localPosition()));
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
    // Accepting this would make a cycle, and a walk up the parents would never end. The refusal
    // leaves both links unchanged.
    parent_.SetParent(&child_);
    EXPECT_EQ(parent_.parent(), nullptr);
    EXPECT_EQ(child_.parent(), &parent_);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& second = GameObject::Create("second", &parent_).transform();
    Transform& third = GameObject::Create("third", &parent_).transform();
    // The order goes from child, second, third to third, child, second; moving the child last then
    // gives third, second, child.
    third.SetAsFirstSibling();
    EXPECT_EQ(&parent_.GetChild(0), &third);
    EXPECT_EQ(third.GetSiblingIndex(), 0u);
    child_.SetAsLastSibling();
    EXPECT_EQ(&parent_.GetChild(2), &child_);
    EXPECT_EQ(second.GetSiblingIndex(), 1u);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsReparenting) {
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    child_.SetParent(&hidden.transform());
    EXPECT_FALSE(child_.gameObject().activeInHierarchy());
    // The child's own flag was never cleared, so leaving the hidden parent is enough to make it
    // active again.
    child_.SetParent(nullptr);
    EXPECT_TRUE(child_.gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace engine
