#pragma once
// CameraManager: the run's orthographic camera. It follows its target (the player) at the offset
// it had from it when it got it, with no smoothing and no clamping to the field, and answers the
// run's questions about the visible area: its bounds, whether a point lies beyond an edge and by
// how much, random points inside it and just outside it. The queries are static and act on the
// live instance; with none they describe an empty view at the origin.
//
// It runs its LateUpdate after every other behaviour's, so whatever moved the target this frame
// is already in place when the view is set. Bounds and edge tests are strict: a point exactly on
// an edge is inside.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Halcyon {

class StageData;

class CameraManager : public engine::Behaviour {
public:
    static engine::Ref<CameraManager> instance;

    engine::Ref<engine::Transform> target;                    // authored: what the camera follows
    engine::Ref<engine::SpriteRenderer> spotlightRenderer;    // authored: the light spot on the player
    engine::Ref<engine::SpriteRenderer> spotlightShadowRenderer;  // authored: darkness over the view

    // Colours the spot and the darkness with the stage's colours.
    void Init(const StageData& stageData);
    // Sets the half height of the view; the width, the bounds and the darkness follow at once.
    void SetSize(float size);
    // Follows another transform from now on, at the offset the camera has from it now.
    void SetTarget(engine::Transform& newTarget);

    static float HalfHeight();
    static float HalfWidth();
    static engine::Vector2 Position();
    static float LeftBound() { return Position().x - HalfWidth(); }
    static float RightBound() { return Position().x + HalfWidth(); }
    static float TopBound() { return Position().y + HalfHeight(); }
    static float BottomBound() { return Position().y - HalfHeight(); }

    static bool IsPointOutsideCameraRight(engine::Vector2 point) { return point.x > RightBound(); }
    // Each: whether the point lies beyond that edge; distance is how far beyond, else 0.
    static bool IsPointOutsideCameraRight(engine::Vector2 point, float& distance);
    static bool IsPointOutsideCameraLeft(engine::Vector2 point, float& distance);
    static bool IsPointOutsideCameraTop(engine::Vector2 point, float& distance);
    static bool IsPointOutsideCameraBottom(engine::Vector2 point, float& distance);

    // Uniform inside the view shrunk by padding on every side (the gameplay stream: meteors).
    static engine::Vector2 GetPointInsideCamera(float padding = 0);
    // On the rectangle padding outside the view; each edge is chosen in proportion to its length,
    // so points spread evenly along the perimeter (on a portrait phone most land at the sides).
    // Drawn from the spawning stream: the spawner places its enemies there.
    static engine::Vector2 GetRandomPointOutsideCamera(float padding = 0);

    static constexpr int kExecutionOrder = 1000;
    int executionOrder() const override { return kExecutionOrder; }
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float Aspect() const;
    void FitDarknessToView();

    engine::Vector3 offset;  // camera position - target position
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Halcyon
