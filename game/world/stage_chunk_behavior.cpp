/*
 * Measures a ground tile from its transform and sprite, compares its edges with the camera's, and
 * scatters its details whenever it is enabled. Bounds are worked out on each call, so they follow
 * a moved tile, and a tile without its sprite has size zero. Clear ends a placement by switching
 * off the borders and then the tile.
 */
#include "game/world/stage_chunk_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/camera_manager.h"

namespace Halcyon {

engine::Vector2 StageChunkBehavior::Position() const {
    engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

engine::Vector2 StageChunkBehavior::Size() const {
    engine::SpriteRenderer* renderer = sprite.get();
    return renderer ? renderer->size() : engine::Vector2{};
}

bool StageChunkBehavior::IsVisible() const {
    engine::SpriteRenderer* renderer = sprite.get();
    return renderer && (renderer->isVisible() || !renderer->visibilityKnown());
}

bool StageChunkBehavior::HasEmptyLeft() const { return LeftBound() > CameraManager::LeftBound(); }
bool StageChunkBehavior::HasEmptyRight() const { return RightBound() < CameraManager::RightBound(); }
bool StageChunkBehavior::HasEmptyTop() const { return TopBound() < CameraManager::TopBound(); }
bool StageChunkBehavior::HasEmptyBottom() const { return BottomBound() > CameraManager::BottomBound(); }

void StageChunkBehavior::OnEnable() {
    // Up to a quarter of the tile away from home, never past the tile's edge.
    engine::RandomStream& random = engine::Random::effects();
    // For an 8 x 8 tile reach is 2 and limit 3.7, so a detail at home x 3 may draw 5 but stops at
    // 3.7, leaving 0.3 to the edge.
    engine::Vector2 reach = Size() * 0.25f, limit = Size() * 0.5f - engine::Vector2{0.3f, 0.3f};
    for (const Decoration& decoration : decorations) {
        engine::SpriteRenderer* renderer = decoration.renderer.get();
        if (!renderer) continue;
        float x = std::clamp(decoration.home.x + random.Range(-reach.x, reach.x), -limit.x, limit.x);
        float y = std::clamp(decoration.home.y + random.Range(-reach.y, reach.y), -limit.y, limit.y);
        // The place is computed from home, not from the current position, so repeated placements
        // do not make a detail drift.
        renderer->transform().SetLocalPosition({x, y, 0});
        renderer->SetFlipX(random.value() < 0.5f);
    }
}

void StageChunkBehavior::Clear() {
    for (const engine::Ref<engine::GameObject>& border : borders)
        if (engine::GameObject* piece = border.get()) piece->SetActive(false);
    // The list is emptied so the next use of this tile does not switch off pieces that may by then
    // belong to another.
    borders.clear();
    gameObject().SetActive(false);
}

}  // namespace Halcyon
