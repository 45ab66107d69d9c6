/*
 * Forwards calls to whichever world is current at that moment, and supplies a neutral answer when
 * there is none. Overlap queries first turn their arguments into a WorldShape with Circle or Box,
 * then go through First for a single hit or All for a list. World does the lookup and logs under
 * the operation's name, so its callers only test for null.
 */
#include "engine/physics/physics_2d.h"

#include <string>

#include "engine/core/log.h"
#include "engine/physics/physics_world_2d.h"

namespace engine::Physics2D {
namespace {

PhysicsWorld2D* World(const char* operation) {
    PhysicsWorld2D* world = PhysicsWorld2D::current();
    if (!world) Log::Error(std::string("Physics2D.") + operation + ": there is no physics world");
    return world;
}

WorldShape Circle(Vector2 center, float radius) {
    WorldShape s;
    s.center = center;
    s.radius = radius;
    return s;
}

// The axis is the box's own x direction as a unit vector; the half extents are measured along and
// across it, so size (4, 2) gives half (2, 1).
WorldShape Box(Vector2 center, Vector2 size, float angle) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.axis = Vector2::Rotate({1, 0}, angle);
    s.half = size * 0.5f;
    return s;
}

// Returns the first hit in the world's search order, which need not be the nearest one.
Collider2D* First(const char* operation, const WorldShape& shape, uint32_t layerMask) {
    PhysicsWorld2D* world = World(operation);
    return world ? world->OverlapFirst(shape, layerMask) : nullptr;
}

size_t All(const char* operation, const WorldShape& shape, uint32_t layerMask, std::vector<Collider2D*>& results) {
    PhysicsWorld2D* world = World(operation);
    if (!world) {
        // Cleared here too, so a reused vector does not show the hits of an earlier query.
        results.clear();
        return 0;
    }
    return world->OverlapAll(shape, layerMask, results);
}

}  // namespace

void IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (PhysicsWorld2D* world = World("IgnoreLayerCollision")) world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld2D* world = World("GetIgnoreLayerCollision");
    return world && world->GetIgnoreLayerCollision(layer1, layer2);
}

Vector2 gravity() {
    PhysicsWorld2D* world = World("gravity");
    return world ? world->gravity() : Vector2{};
}

void SetGravity(Vector2 gravity) {
    if (PhysicsWorld2D* world = World("SetGravity")) world->SetGravity(gravity);
}

Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask) {
    // A circle of radius 0 stands for the point; the world's test accepts depth 0, so touching is
    // enough.
    return First("OverlapPoint", Circle(point, 0), layerMask);
}

Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask) {
    return First("OverlapCircle", Circle(center, radius), layerMask);
}

Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask) {
    return First("OverlapBox", Box(center, size, angle), layerMask);
}

size_t OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, uint32_t layerMask) {
    return All("OverlapPointAll", Circle(point, 0), layerMask, results);
}

size_t OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results, uint32_t layerMask) {
    return All("OverlapCircleAll", Circle(center, radius), layerMask, results);
}

size_t OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& results,
                     uint32_t layerMask) {
    return All("OverlapBoxAll", Box(center, size, angle), layerMask, results);
}

}  // namespace engine::Physics2D
