/*
 * Resets a child under a moved, turned and scaled parent, once in the parent's space and once in
 * world space. ResetLocal clears local position, rotation and scale; ResetGlobal clears world
 * position and rotation but sets the local scale to one. Both return the transform they were
 * given.
 */
#include "game/foundation/extensions/transform_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace Halcyon::Extensions {
namespace {

using namespace TransformExtensions;
using engine::Vector3;

class TransformExtensionsTest : public ::testing::Test {
protected:
    // Each value set here differs from its rest value, so one that a reset forgets is noticed.
    TransformExtensionsTest() {
        parent_.SetPosition({5, -2, 1});
        parent_.SetRotation(30);
        parent_.SetLocalScale({2, 2, 1});
        child_.SetParent(&parent_);
        child_.SetLocalPosition({1, 1, 1});
        child_.SetLocalRotation(45);
        child_.SetLocalScale({3, 0.5f, 1});
    }
    engine::Runtime runtime_;
    engine::Transform& parent_ = engine::GameObject::Create("parent").transform();
    engine::Transform& child_ = engine::GameObject::Create("child").transform();
};

TEST_F(TransformExtensionsTest, ResetLocalPutsTheChildAtRestInItsParentsSpace) {
    EXPECT_EQ(&ResetLocal(child_), &child_);
    EXPECT_EQ(child_.localPosition(), Vector3::zero());
    EXPECT_EQ(child_.localRotation(), 0);
    EXPECT_EQ(child_.localScale(), Vector3::one());
    EXPECT_EQ(child_.position(), parent_.position());
}

TEST_F(TransformExtensionsTest, ResetGlobalPutsTheChildAtTheWorldOriginUnrotated) {
    EXPECT_EQ(&ResetGlobal(child_), &child_);
    // World values pass through the parent's rotation and scale, hence a tolerance instead of
    // exact equality.
    EXPECT_NEAR(child_.position().x, 0, 1e-5);
    EXPECT_NEAR(child_.position().y, 0, 1e-5);
    EXPECT_NEAR(child_.position().z, 0, 1e-5);
    EXPECT_NEAR(child_.rotation(), 0, 1e-4);
    EXPECT_EQ(child_.localScale(), Vector3::one());
}

}  // namespace
}  // namespace Halcyon::Extensions
