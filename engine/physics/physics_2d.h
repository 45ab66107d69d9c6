#pragma once
// Physics2D: what game code asks of the current physics world (PhysicsWorld2D::current()):
// the layer collision matrix, gravity and overlap queries.
//
// Queries find colliders (triggers included) on the layers of the mask that overlap or touch
// the shape, as the last fixed step placed them; colliders enabled since are found where their
// transforms are now. The "All" forms clear and fill the caller's vector, so a vector kept by
// the caller makes them allocation-free. Without a world every call logs an error and finds
// nothing.

#include <cstdint>
#include <vector>

#include "engine/core/vector_math.h"

namespace engine {

class Collider2D;

namespace Physics2D {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

// Layers outside 0..31 are refused with a logged error.
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);

Vector2 gravity();
void SetGravity(Vector2 gravity);

Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);
Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = kAllLayers);
// size is the full width and height; the box turns counter-clockwise by angle degrees.
Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle = 0, uint32_t layerMask = kAllLayers);

size_t OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results, uint32_t layerMask = kAllLayers);
size_t OverlapCircleAll(Vector2 center, float radius, std::vector<Collider2D*>& results,
                        uint32_t layerMask = kAllLayers);
size_t OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<Collider2D*>& results,
                     uint32_t layerMask = kAllLayers);

}  // namespace Physics2D
}  // namespace engine
