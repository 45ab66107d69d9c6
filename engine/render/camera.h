#pragma once
// Camera: an orthographic 2D view of the scene at its object's position.
//
// orthographicSize is the half height of the view in world units; the half width is that times
// the aspect (width / height), which follows the camera's pixel rectangle on the screen unless
// set explicitly. Cameras do not rotate or scale the view: only their position counts.
//
// Points. Viewport points run 0..1 across the camera's rectangle from its bottom-left, with z
// the distance in front of the camera (world z minus the camera's z). Screen points are pixels
// from the bottom-left of the screen, as Input's pointer positions are.
// Cameras draw in ascending depth; Camera::main() is the enabled camera of lowest depth.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/vector_math.h"
#include "engine/render/draw_list.h"

namespace engine {

enum class CameraClearFlags : uint8_t { SolidColor, Nothing };

class Camera final : public Component {
public:
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    // Refuses (logged) sizes that are not positive and finite.
    void SetOrthographicSize(float halfHeight);
    float aspect() const;
    void SetAspect(float aspect);  // a fixed aspect; ResetAspect follows the screen again
    void ResetAspect() { aspect_ = 0; }

    // Normalised rectangle of the screen the camera draws into; = the whole screen.
    Rect rect() const { return rect_; }
    void SetRect(Rect normalised) { rect_ = normalised; }
    PixelRect pixelRect() const;
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t layers) { cullingMask_ = layers; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }

    // The visible world rectangle.
    Rect viewRect() const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // World units to screen pixels, for the draw list.
    Affine2D worldToScreen() const;

    // The enabled camera of lowest depth (first enabled among equals), or null.
    static Camera* main();
    // Enabled cameras in drawing order.
    static void GetAllCameras(std::vector<Camera*>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    float aspect_ = 0;  // 0: follow the pixel rectangle
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    Color background_ = Color::FromHex(0x181A22FF);
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
};

}  // namespace engine
