#include "game/world/stage_chunk_behavior.h"

#include "engine/core/game_object.h"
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
    return renderer && renderer->isVisible();
}

bool StageChunkBehavior::HasEmptyLeft() const { return LeftBound() > CameraManager::LeftBound(); }
bool StageChunkBehavior::HasEmptyRight() const { return RightBound() < CameraManager::RightBound(); }
bool StageChunkBehavior::HasEmptyTop() const { return TopBound() < CameraManager::TopBound(); }
bool StageChunkBehavior::HasEmptyBottom() const { return BottomBound() > CameraManager::BottomBound(); }

void StageChunkBehavior::Clear() {
    for (const engine::Ref<engine::GameObject>& border : borders)
        if (engine::GameObject* piece = border.get()) piece->SetActive(false);
    borders.clear();
    gameObject().SetActive(false);
}

}  // namespace Halcyon
