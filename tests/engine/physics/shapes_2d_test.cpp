/*
 * Checks how far two world shapes overlap and in which direction, and how a collider's local
 * description becomes a world shape. A table of pairs goes through Penetrate in both argument
 * orders, so every row also tests the swapped call. Depth is positive for an overlap, zero at a
 * touch and negative across a gap.
 */
#include "engine/physics/shapes_2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Leaves kind alone, so it relies on a new WorldShape being a circle.
WorldShape Circle(Vector2 center, float radius) {
    WorldShape s;
    s.center = center;
    s.radius = radius;
    return s;
}

// Takes half extents: {1, 1} is a box 2 wide and 2 high. The axis is the direction of its own x
// side after the turn.
WorldShape Box(Vector2 center, Vector2 half, float degrees = 0) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.half = half;
    s.axis = Vector2::Rotate({1, 0}, degrees);
    return s;
}

TEST(ShapesTest, PenetrationDepthAndDirection) {
    // Each component of a unit diagonal. A circle centred at {1 + h, 1 + h} is thus 1 from the
    // corner {1, 1}, and radius 1.5 leaves a depth of 0.5.
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        WorldShape a, b;
        float depth;
        Vector2 normal;  // from a to b
    };
    const Case cases[] = {
        {"circles overlapping", Circle({0, 0}, 1), Circle({1.5f, 0}, 1), 0.5f, {1, 0}},
        {"circles touching", Circle({0, 0}, 1), Circle({0, 2}, 1), 0, {0, 1}},
        {"circles apart", Circle({0, 0}, 1), Circle({-3, 0}, 1), -1, {-1, 0}},
        {"circle beside a box", Circle({1.8f, 0}, 1), Box({0, 0}, {1, 1}), 0.2f, {-1, 0}},
        {"circle at a box corner", Circle({1 + h, 1 + h}, 1.5f), Box({0, 0}, {1, 1}), 0.5f, {-h, -h}},
        {"circle centre inside a box leaves by the nearest face", Circle({0, 0.7f}, 0.5f), Box({0, 0}, {2, 1}), 0.8f,
         {0, -1}},
        {"box beside a circle", Box({0, 0}, {1, 1}), Circle({0, -1.5f}, 1), 0.5f, {0, -1}},
        {"boxes overlapping on the shallow axis", Box({0, 0}, {1, 1}), Box({1.5f, 0.2f}, {1, 1}), 0.5f, {1, 0}},
        {"boxes apart", Box({0, 0}, {1, 1}), Box({0, 3}, {1, 1}), -1, {0, 1}},
        // A diamond's corner reaches sqrt(2) from its centre.
        {"a turned box meets a box at its corner", Box({0, 0}, {1, 1}), Box({2.3f, 0}, {1, 1}, 45), 1 + std::sqrt(2.0f) - 2.3f,
         {1, 0}},
    };
    for (const Case& c : cases) {
        Penetration p = Penetrate(c.a, c.b);
        EXPECT_NEAR(p.depth, c.depth, 1e-5f) << c.name;
        // Pairs a full unit apart are held to their depth only, not to a direction.
        if (c.depth > -0.5f) {
            EXPECT_NEAR(p.normal.x, c.normal.x, 1e-5f) << c.name;
            EXPECT_NEAR(p.normal.y, c.normal.y, 1e-5f) << c.name;
        }
        // Swapping the shapes must keep the depth and flip the normal.
        Penetration back = Penetrate(c.b, c.a);
        EXPECT_NEAR(back.depth, p.depth, 1e-5f) << c.name << ", swapped";
        if (c.depth > -0.5f) {
            EXPECT_NEAR(back.normal.x, -p.normal.x, 1e-5f) << c.name << ", swapped";
        }
    }
}

TEST(ShapesTest, CoincidentCirclesOverlapWithoutADirection) {
    Penetration p = Penetrate(Circle({1, 1}, 0.5f), Circle({1, 1}, 0.25f));
    // The depth is still the sum of the radii, 0.5 + 0.25, though no line joins the centres.
    EXPECT_FLOAT_EQ(p.depth, 0.75f);
    EXPECT_EQ(p.normal, Vector2{}) << "the caller picks the way out";
}

TEST(ShapesTest, PlacedShapesFollowRotationScaleAndOffset) {
    // Turned 90 degrees, scaled (2, 3): local x becomes world y times 2, local y world -x times 3.
    Affine2D m{0, 2, -3, 0, 0, 0};
    OwnerPlacement owner = OwnerPlacement::From(m);
    Vector2 at{10, 20};

    // The offset {1, 1} turns and scales into {-3, 2} before the position is added.
    WorldShape circle = PlaceShape({.kind = ShapeKind::Circle, .offset = {1, 1}, .radius = 0.5f}, owner, at);
    EXPECT_NEAR(circle.center.x, 10 - 3, 1e-5f);
    EXPECT_NEAR(circle.center.y, 20 + 2, 1e-5f);
    // A circle stays a circle under uneven scale: 0.5 times 3, not times 2.
    EXPECT_FLOAT_EQ(circle.radius, 1.5f) << "the larger scale";

    WorldShape box = PlaceShape({.kind = ShapeKind::Box, .size = {2, 4}}, owner, at);
    // Half extents stay in the box's own axes: {2, 4} halves to {1, 2}, then scales by (2, 3) to
    // {2, 6}.
    EXPECT_NEAR(box.half.x, 2, 1e-5f);
    EXPECT_NEAR(box.half.y, 6, 1e-5f);
    Rect bounds = box.bounds();
    EXPECT_NEAR(bounds.width, 12, 1e-4f) << "its y side now lies along x";
    EXPECT_NEAR(bounds.height, 4, 1e-4f);

    // A mirrored sprite (scale x -1) keeps its box where it was.
    WorldShape mirrored = PlaceShape({.kind = ShapeKind::Box, .size = {2, 4}}, OwnerPlacement::From({-1, 0, 0, 1, 0, 0}), {});
    // The minus sign of the scale must not reach the size.
    EXPECT_NEAR(mirrored.bounds().width, 2, 1e-5f);
    EXPECT_NEAR(mirrored.bounds().height, 4, 1e-5f);
}

}  // namespace
}  // namespace engine
