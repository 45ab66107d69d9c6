/*
 * Moves the camera with its target, keeps the darkness sprite as large as the view, and answers
 * questions about the visible area. The static queries read the live instance's position and
 * camera afresh on each call, so a move or resize shows in the next answer. The half extents are
 * the base of the bounds, and the bounds are the base of the edge tests and random points.
 * FitDarknessToView uses the same static extents, so the instance and its camera must be set
 * before it can work.
 */
#include "game/world/camera_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/stage_data.h"
#include "game/world/i_field_behavior.h"

namespace Halcyon {

using engine::Vector2;

engine::Ref<CameraManager> CameraManager::instance;

void CameraManager::Awake() {
    instance = engine::Ref<CameraManager>(*this);
    mainCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    // The offset is taken once from where the two stand now; without a target it stays as it was
    // until SetTarget.
    if (engine::Transform* followed = target.get()) offset = transform().position() - followed->position();
    // Comes last because HalfWidth and HalfHeight read instance and mainCamera, and would give 0
    // before both are set.
    FitDarknessToView();
}

void CameraManager::OnDestroy() {
    // Clears the reference only if it is this camera, so a newer instance survives the end of an
    // older one.
    if (instance.get() == this) instance = {};
}

void CameraManager::SetTarget(engine::Transform& newTarget) {
    target = engine::Ref<engine::Transform>(newTarget);
    offset = transform().position() - newTarget.position();
}

void CameraManager::Init(const StageData& stageData) {
    if (engine::SpriteRenderer* spot = spotlightRenderer.get()) spot->SetColor(stageData.SpotlightColor());
    if (engine::SpriteRenderer* dark = spotlightShadowRenderer.get()) dark->SetColor(stageData.SpotlightShadowColor());
}

void CameraManager::SetSize(float size) {
    if (engine::Camera* camera = mainCamera.get()) camera->SetOrthographicSize(size);
    FitDarknessToView();
}

void CameraManager::LateUpdate() {
    if (engine::Transform* followed = target.get()) transform().SetPosition(followed->position() + offset);
    // The screen's shape can change under a window; the darkness must still cover the view.
    FitDarknessToView();
}

float CameraManager::Aspect() const {
    engine::Camera* camera = mainCamera.get();
    return camera ? camera->aspect() : 0;
}

void CameraManager::FitDarknessToView() {
    engine::SpriteRenderer* dark = spotlightShadowRenderer.get();
    if (!dark) return;
    // With a half height of 10 and an aspect of 0.5 the half width is 5, and the darkness becomes
    // 10 by 20.
    Vector2 view{2 * HalfWidth(), 2 * HalfHeight()};
    if (dark->drawMode() != engine::SpriteDrawMode::Sliced) dark->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // LateUpdate comes here every frame, so mode and size are written only when they differ.
    if (dark->size() != view) dark->SetSize(view);
}

float CameraManager::HalfHeight() {
    CameraManager* live = instance.get();
    engine::Camera* camera = live ? live->mainCamera.get() : nullptr;
    return camera ? camera->orthographicSize() : 0;
}

float CameraManager::HalfWidth() {
    CameraManager* live = instance.get();
    return live ? HalfHeight() * live->Aspect() : 0;
}

Vector2 CameraManager::Position() {
    CameraManager* live = instance.get();
    if (!live) return {};
    engine::Vector3 p = live->transform().position();
    return {p.x, p.y};
}

bool CameraManager::IsPointOutsideCameraRight(Vector2 point, float& distance) {
    // The difference is positive beyond the edge: with the right bound at 5, a point at x = 7
    // gives 2. The left and bottom tests subtract the other way round to keep that sign.
    return PointBeyondEdge(point.x - RightBound(), distance);
}
bool CameraManager::IsPointOutsideCameraLeft(Vector2 point, float& distance) {
    return PointBeyondEdge(LeftBound() - point.x, distance);
}
bool CameraManager::IsPointOutsideCameraTop(Vector2 point, float& distance) {
    return PointBeyondEdge(point.y - TopBound(), distance);
}
bool CameraManager::IsPointOutsideCameraBottom(Vector2 point, float& distance) {
    return PointBeyondEdge(BottomBound() - point.y, distance);
}

Vector2 CameraManager::GetPointInsideCamera(float padding) {
    // Padding must not exceed half of the view's shorter side, or the low end of a range passes
    // its high end. The braces fix the order of the draws: x first, then y.
    return {engine::Random::gameplay().Range(LeftBound() + padding, RightBound() - padding),
            engine::Random::gameplay().Range(BottomBound() + padding, TopBound() - padding)};
}

Vector2 CameraManager::GetRandomPointOutsideCamera(float padding) {
    CameraManager* live = instance.get();
    float a = live ? live->Aspect() : 1;
    // Both values are drawn before the branch, so either path makes the same number of calls on
    // the stream.
    float u = engine::Random::spawning().value(), v = engine::Random::spawning().value();
    // a / (a + 1) is the share of width in width plus height. At an aspect of 0.5 it is 1/3, so
    // about two thirds of the points go to the left and right edges.
    if (u > a / (a + 1)) {
        float x = v > 0.5f ? LeftBound() - padding : RightBound() + padding;
        return {x, engine::Random::spawning().Range(BottomBound() - padding, TopBound() + padding)};
    }
    float y = v > 0.5f ? TopBound() + padding : BottomBound() - padding;
    return {engine::Random::spawning().Range(LeftBound() - padding, RightBound() + padding), y};
}

}  // namespace Halcyon
