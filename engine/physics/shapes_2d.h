#pragma once
// Collider shapes as authored (in the owner's local space) and as placed in the world, and the
// one overlap test every part of the physics layer uses.
//
// A placed circle scales its radius by the larger of the transform's two axis scales; a placed
// box keeps its rotation and per-axis scale, so boxes are oriented. Penetrate() gives the depth
// and direction that would separate two shapes: depth > 0 means they overlap, 0 means they touch.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/transform.h"
#include "engine/core/vector_math.h"

namespace engine {

enum class ShapeKind : uint8_t { Circle, Box };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Circle;
    bool isTrigger = false;  // = false  solid: pushes and is pushed, no trigger events
    Vector2 offset{};        // = (0, 0)  centre relative to the owner, in its local space
    float radius = 0.5f;     // = 0.5  circles
    Vector2 size{1, 1};      // = (1, 1)  boxes, full width and height
};

struct WorldShape {
    ShapeKind kind = ShapeKind::Circle;
    Vector2 center{};
    float radius = 0;     // circles
    Vector2 axis{1, 0};   // boxes: the box's own x axis, unit length
    Vector2 half{};       // boxes: half width and height along the box's axes

    // Half extents of the axis-aligned bounds.
    Vector2 extents() const {
        if (kind == ShapeKind::Circle) return {radius, radius};
        float c = std::fabs(axis.x), s = std::fabs(axis.y);
        return {c * half.x + s * half.y, s * half.x + c * half.y};
    }
    Rect bounds() const;
};

// The rotation and scale of a shape's owner: the linear part of its world matrix, with the
// lengths of its axes worked out once per change rather than once per shape and step.
struct OwnerPlacement {
    float a = 1, b = 0, c = 0, d = 1;
    float scaleX = 1, scaleY = 1;

    static OwnerPlacement From(const Affine2D& ownerToWorld);
};

// Inline: every collider is placed every step.
inline WorldShape PlaceShape(const ColliderShape& shape, const OwnerPlacement& m, Vector2 ownerPosition) {
    WorldShape w;
    w.kind = shape.kind;
    w.center = ownerPosition + Vector2{m.a * shape.offset.x + m.c * shape.offset.y, m.b * shape.offset.x + m.d * shape.offset.y};
    if (shape.kind == ShapeKind::Circle) {
        w.radius = shape.radius * std::max(m.scaleX, m.scaleY);
    } else {
        w.axis = m.scaleX > 0 ? Vector2{m.a / m.scaleX, m.b / m.scaleX} : Vector2{1, 0};
        w.half = {shape.size.x * 0.5f * m.scaleX, shape.size.y * 0.5f * m.scaleY};
    }
    return w;
}

struct Penetration {
    Vector2 normal{};  // unit, pointing from the first shape towards the second
    float depth = 0;  // > 0 overlapping; <= 0 apart (not a distance for boxes)
};

Penetration Penetrate(const WorldShape& a, const WorldShape& b);

}  // namespace engine
