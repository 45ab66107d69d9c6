#include "game/abilities/projectiles/camera_space_projectile.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/abilities/player_multipliers.h"
#include "game/world/camera_manager.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Abilities {
namespace {

using engine::Vector2;

// How far the corner lies beyond the camera's edge or, failing that, the field's border; 0 when
// beyond neither. One test per side, so the two walls of a side never add up.
using EdgeTest = bool (*)(Vector2 point, float& distance);
using FieldTest = bool (StageFieldManager::*)(Vector2 point, float& distance) const;

float Beyond(Vector2 corner, EdgeTest cameraEdge, FieldTest fieldBorder) {
    float distance = 0;
    if (cameraEdge(corner, distance)) return distance;
    const StageFieldManager* field = StageFieldManager::instance.get();
    if (field && (field->*fieldBorder)(corner, distance)) return distance;
    return 0;
}

// One axis of the box: turns the component when it heads out of a crossed side and returns the
// overshoot to take back (signed along the axis: negative past the far side).
float Bounce(float& component, float farOvershoot, float nearOvershoot) {
    if (farOvershoot > 0) {
        if (component > 0) component = -component;
        return -farOvershoot;
    }
    if (nearOvershoot > 0) {
        if (component < 0) component = -component;
        return nearOvershoot;
    }
    return 0;
}

// Back inside along the direction, by the overshoot measured on the axis of `component`.
engine::Vector3 TakeBack(engine::Vector3 direction, float component, float overshoot, bool horizontal) {
    if (component == 0) return horizontal ? engine::Vector3{overshoot, 0, 0} : engine::Vector3{0, overshoot, 0};
    return direction * std::abs(overshoot / component);
}

}  // namespace

void CameraSpaceProjectile::Update() {
    float step = engine::Time::deltaTime() * Speed * PlayerMultipliers::ProjectileSpeed();
    transform().SetPosition(transform().position() + Direction * step);
    KeepInside();
}

void CameraSpaceProjectile::KeepInside() {
    engine::Rect bounds = GetBounds();
    Vector2 max{bounds.xMax(), bounds.yMax()}, min{bounds.x, bounds.y};
    float dx = Bounce(Direction.x, Beyond(max, CameraManager::IsPointOutsideCameraRight, &StageFieldManager::IsPointOutsideFieldRight),
                      Beyond(min, CameraManager::IsPointOutsideCameraLeft, &StageFieldManager::IsPointOutsideFieldLeft));
    if (dx != 0) transform().SetPosition(transform().position() + TakeBack(Direction, Direction.x, dx, true));
    float dy = Bounce(Direction.y, Beyond(max, CameraManager::IsPointOutsideCameraTop, &StageFieldManager::IsPointOutsideFieldTop),
                      Beyond(min, CameraManager::IsPointOutsideCameraBottom, &StageFieldManager::IsPointOutsideFieldBottom));
    if (dy != 0) transform().SetPosition(transform().position() + TakeBack(Direction, Direction.y, dy, false));
}

}  // namespace Halcyon::Abilities
