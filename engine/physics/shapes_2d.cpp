#include "engine/physics/shapes_2d.h"

#include <cmath>

namespace engine {
namespace {

Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

Penetration CircleCircle(const WorldShape& a, const WorldShape& b) {
    Vector2 d = b.center - a.center;
    float distance = d.magnitude();
    // Coincident centres have no direction; the caller chooses one.
    Vector2 normal = distance > 1e-6f ? d / distance : Vector2{};
    return {normal, a.radius + b.radius - distance};
}

Penetration CircleBox(const WorldShape& circle, const WorldShape& box) {
    Vector2 perp = Perpendicular(box.axis);
    Vector2 p = circle.center - box.center;
    Vector2 local{Vector2::Dot(p, box.axis), Vector2::Dot(p, perp)};
    float gapX = box.half.x - std::fabs(local.x), gapY = box.half.y - std::fabs(local.y);
    if (gapX >= 0 && gapY >= 0) {
        // Centre inside the box: leave through the nearest face.
        Vector2 outward = gapX < gapY ? Vector2{std::copysign(1.0f, local.x), 0} : Vector2{0, std::copysign(1.0f, local.y)};
        Vector2 world = box.axis * outward.x + perp * outward.y;
        return {-world, circle.radius + std::min(gapX, gapY)};
    }
    Vector2 closest{std::clamp(local.x, -box.half.x, box.half.x), std::clamp(local.y, -box.half.y, box.half.y)};
    Vector2 away = local - closest;
    float distance = away.magnitude();
    Vector2 world = (box.axis * away.x + perp * away.y) / distance;
    return {-world, circle.radius - distance};
}

// Separating axes: the two axes of each box; the shallowest overlap is the way out.
Penetration BoxBox(const WorldShape& a, const WorldShape& b) {
    const Vector2 axes[4] = {a.axis, Perpendicular(a.axis), b.axis, Perpendicular(b.axis)};
    Vector2 aPerp = axes[1], bPerp = axes[3];
    Vector2 d = b.center - a.center;
    Penetration best{{}, INFINITY};
    for (Vector2 u : axes) {
        float ra = a.half.x * std::fabs(Vector2::Dot(a.axis, u)) + a.half.y * std::fabs(Vector2::Dot(aPerp, u));
        float rb = b.half.x * std::fabs(Vector2::Dot(b.axis, u)) + b.half.y * std::fabs(Vector2::Dot(bPerp, u));
        float distance = Vector2::Dot(d, u);
        float overlap = ra + rb - std::fabs(distance);
        if (overlap < best.depth) best = {distance < 0 ? -u : u, overlap};
    }
    return best;
}

}  // namespace

Rect WorldShape::bounds() const {
    Vector2 e = extents();
    return {center.x - e.x, center.y - e.y, 2 * e.x, 2 * e.y};
}

OwnerPlacement OwnerPlacement::From(const Affine2D& m) {
    // Not hypot: its care for overflow costs more than the rest of placing a body, and no
    // transform scales anything near 1e19.
    return {m.a, m.b, m.c, m.d, std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

Penetration Penetrate(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Circle) return b.kind == ShapeKind::Circle ? CircleCircle(a, b) : CircleBox(a, b);
    if (b.kind == ShapeKind::Box) return BoxBox(a, b);
    Penetration p = CircleBox(b, a);
    return {-p.normal, p.depth};
}

}  // namespace engine
