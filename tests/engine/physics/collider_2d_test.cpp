/*
 * Checks how colliders follow transforms, changed settings and bad input. The fixture's Circle
 * makes objects that log their trigger events, Step runs the physics, and Take hands over the log
 * and empties it, so each check sees only what came since the last one. Bounds are up to date as
 * soon as a transform changes, while a changed shape affects contacts only at the next step.
 */
#include "engine/physics/collider_2d.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_test_support.h"

namespace engine::testing {
namespace {

using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, BoundsFollowTheTransformNow) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({4, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("child", &parent.transform());
    auto& circle = child.AddComponent<CircleCollider2D>(CircleCollider2D::Settings{.radius = 0.5f, .offset = {1, 0}});
    // The parent's scale of 2 applies to offset and radius alike: the centre is 4 + 2 * 1 = 6, and
    // the width is 2 * (2 * 0.5) = 2.
    Rect b = circle.bounds();
    EXPECT_FLOAT_EQ(b.center().x, 6);
    EXPECT_FLOAT_EQ(b.width, 2);

    // A quarter turn takes the scaled offset (2, 0) to (0, 2), which puts the centre at (4, 2).
    parent.transform().SetRotation(90);  // no step needed
    EXPECT_NEAR(circle.bounds().center().x, 4, 1e-5f);
    EXPECT_NEAR(circle.bounds().center().y, 2, 1e-5f);

    auto& box = GameObject::Create("box").AddComponent<BoxCollider2D>(BoxCollider2D::Settings{.size = {2, 2}});
    box.transform().SetRotation(45);
    // Bounds stay parallel to the axes, so a square of side 2 turned by 45 degrees is as wide as
    // its diagonal.
    EXPECT_NEAR(box.bounds().width, 2 * std::sqrt(2.0f), 1e-5f);
}

TEST_F(ColliderTest, ShapeChangesAreSeenOnTheNextStep) {
    GameObject& player = Circle("player", {0, 0}, {.radius = 0.2f, .isTrigger = true},
                                BodySettings{.bodyType = RigidbodyType2D::Kinematic});
    GameObject& enemy = Circle("enemy", {1, 0}, {.radius = 0.2f});
    auto& trigger = *player.GetComponent<CircleCollider2D>();
    Step();
    EXPECT_EQ(Take(), Lines{});

    // The centres are 1 apart. The radii summed to 0.4 before and sum to 1.2 now, so the shapes
    // overlap, but the setter itself must report nothing.
    trigger.SetRadius(1);
    EXPECT_EQ(Take(), Lines{});
    Step();
    EXPECT_EQ(Take(), (Lines{"player enter enemy", "enemy enter player"}));

    // No longer a trigger: the pair is solid now, so the contact ends and the bodies push.
    trigger.SetIsTrigger(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"player exit enemy", "enemy exit player"}));
    // The player is kinematic and is not pushed, so the enemy takes the whole correction, away
    // from the player.
    EXPECT_GT(At(enemy).x, 1.0f);

    // An offset moves the shape off its body.
    trigger.SetIsTrigger(true);
    // The circle now reaches from x = -6 to -4, far from the enemy, though the player's body has
    // not moved.
    trigger.SetOffset({-5, 0});
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(ColliderTest, BoxesMeetCirclesAndBoxesTurnedWithTheirObjects) {
    GameObject& gate = GameObject::Create("gate");
    // The gate has no body; the runner's is enough for a contact. Lying flat, the gate reaches up
    // to y = 0.1 and the runner down to 0.7. Upright, it covers x from -0.1 to 0.1 and meets the
    // runner at x = 0, but not at 0.5, where the runner's edge is at 0.2.
    gate.AddComponent<BoxCollider2D>(BoxCollider2D::Settings{.size = {4, 0.2f}, .isTrigger = true});
    gate.AddComponent<TriggerLog>(log_);
    GameObject& runner = Circle("runner", {0, 1}, {.radius = 0.3f}, BodySettings{.bodyType = RigidbodyType2D::Kinematic});
    Step();
    EXPECT_EQ(Take(), Lines{}) << "the gate lies flat";
    gate.transform().SetRotation(90);
    Step();
    EXPECT_EQ(Take(), (Lines{"gate enter runner", "runner enter gate"}));
    runner.transform().SetPosition({0.5f, 1});
    Step();
    EXPECT_EQ(Take(), (Lines{"gate exit runner", "runner exit gate"}));
}

TEST_F(ColliderTest, BadSizesAreRefusedByName) {
    LogCapture logs;
    GameObject& o = GameObject::Create("crab");
    auto& circle = o.AddComponent<CircleCollider2D>(CircleCollider2D::Settings{.radius = -1});
    EXPECT_TRUE(logs.Contains("Collider radius of 'crab' must be a length >= 0", LogLevel::Error));
    // A bad radius in the settings becomes 0, while the refused setters below leave the box with
    // the size and offset it had.
    EXPECT_EQ(circle.radius(), 0);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({1, NAN});
    box.SetOffset({INFINITY, 0});
    EXPECT_TRUE(logs.Contains("Collider height of 'crab'", LogLevel::Error));
    EXPECT_TRUE(logs.Contains("Collider offset of 'crab'", LogLevel::Error));
    EXPECT_EQ(box.size(), (Vector2{1, 1}));
    EXPECT_EQ(box.offset(), Vector2{});
}

TEST(ColliderWithoutWorldTest, SaysSoAndTakesNoPart) {
    // A Runtime alone: the fixture would bring a world with it.
    Runtime runtime;
    LogCapture logs;
    GameObject::Create("lonely").AddComponent<CircleCollider2D>();
    EXPECT_TRUE(logs.Contains("No physics world: the collider of 'lonely'", LogLevel::Warning));
}

}  // namespace
}  // namespace engine::testing
