/*
 * Flies a ring's shot and turns its sprites along the path, with at most one bounce per launch.
 * Update and LeftItsLaunchFence both lead to Reflect, and the reflected flag lets only the first
 * of them bounce the shot.
 */
#include "game/bossfight/mask/mask_projectile.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/bossfight/boss_arena.h"
#include "game/world/boss_fence_behavior.h"

namespace Halcyon::Bossfight {

using engine::Vector2;

namespace {
Vector2 InwardNormal(BossFenceBehavior::ClosestBorder border) {
    switch (border) {
        case BossFenceBehavior::ClosestBorder::Right: return {-1, 0};
        case BossFenceBehavior::ClosestBorder::Up: return {0, -1};
        case BossFenceBehavior::ClosestBorder::Down: return {0, 1};
        default: return {1, 0};
    }
}
}  // namespace

void EnemyMaskProjectile::Init(Vector2 position, Vector2 direction) {
    direction_Mask = direction;
    SimpleEnemyProjectileBehavior::Init(position, direction);
    reflected = false;
    Face(direction);
}

// Flying left, (-1, 0) gives 180 + 180 = 360 degrees, so the art stays unturned.
void EnemyMaskProjectile::Face(Vector2 direction) {
    // The art's left-pointing axis along the flight.
    float degrees = std::atan2(direction.y, direction.x) * engine::kRad2Deg + 180;
    for (engine::SpriteRenderer* sprite : {visuals.get(), shadow.get()})
        if (sprite) sprite->transform().SetLocalRotation(degrees);
}

void EnemyMaskProjectile::Update() {
    SimpleEnemyProjectileBehavior::Update();
    if (IsActive() && reflect && !reflected && !BossArena::Accepts(Vector2(transform().position()))) Reflect();
}

void EnemyMaskProjectile::LeftItsLaunchFence() {
    if (!reflect || reflected || !Reflect()) Disable();
}

bool EnemyMaskProjectile::Reflect() {
    BossFenceBehavior* fence = BossArena::Fence();
    if (!fence) return false;
    Vector2 at(transform().position());
    Vector2 n = InwardNormal(fence->GetClosestBorder(at, {}));
    Vector2 d = direction_Mask.normalized();
    // With d (0.8, 0.6) and the right side's n (-1, 0) the dot product is -0.8, so r is (-0.8,
    // 0.6).
    Vector2 r = d - n * (2 * Vector2::Dot(d, n));
    Init(at, r);
    // Set after Init, which clears it; the other order would let the shot bounce again.
    reflected = true;
    return true;
}

}  // namespace Halcyon::Bossfight
