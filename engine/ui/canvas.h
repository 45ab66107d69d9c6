#pragma once
// The UI module (namespace engine::ui): canvases of rectangles with anchors, images, texts,
// masks, groups, buttons and toggles, and the event system that routes pointers to them.
//
// How it fits together. A Canvas is the root of a tree of UI objects, each a GameObject with a
// RectTransform. One walk of that tree (ui_tree.h) resolves the layout top-down and carries what
// ancestors impose (CanvasGroup alpha and interactability, RectMask2D clipping); drawing and
// raycasting both use it, so what a pointer hits is exactly what is drawn on top: later in the
// walk is in front, and a canvas of higher sorting order is in front of a lower one. Drawing goes
// through the render module's draw list as a DrawSource: overlay canvases in the screen-space
// pass, camera canvases in their camera's pass. Texts rasterise into the render module's texture
// store only when what they show changes.
//
// Canvas. An overlay canvas covers the screen: its world space is screen pixels (bottom-left
// origin) and its root rectangle is the screen divided by the scale factor, which a CanvasScaler
// on the same object sets. A camera canvas covers its camera's view, its plane placed
// planeDistance in front of the camera; without a camera it behaves as an overlay. A canvas below
// another canvas belongs to the outer one: it is laid out as an ordinary child, and disabling it
// hides its subtree. Root canvases should be scene roots.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/vector_math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas final : public Component {
public:
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    // Camera canvases sort with the camera's sprites by layer and order; overlay canvases by order.
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit: the enabled CanvasScaler's answer for the current screen
    // when the object has one, else the value set here.
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    // Sprite pixels per canvas unit at a sprite's own pixels-per-unit: how big images are at their
    // native size and how wide their slice borders are.
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value);

    // No canvas on an ancestor.
    bool isRootCanvas() const;
    // The outermost canvas this one belongs to (itself when root).
    Canvas& rootCanvas();
    // The camera a root camera canvas draws through: null for an overlay, or when the camera is
    // missing or disabled.
    Camera* drawingCamera() const;
    // Screen pixels the canvas covers: its camera's rectangle, or the whole screen.
    Rect pixelRect() const;
    // The root rectangle in canvas units, centred on the root object.
    Vector2 size() const;

    // Between the canvas's world space and screen pixels (bottom-left origin).
    Affine2D worldToScreen() const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    // Sizes and places a root canvas's object for the current screen; returns its rectangle.
    Rect ResolveRoot();

    // Live root canvases, back to front: camera canvases by camera depth, sorting layer and order,
    // then overlay canvases by sorting order; equal ones in enabling order.
    static void GetRootCanvases(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<RectTransform> rect_;  // set when awake: where the scaler registers
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;  // = 100  world units in front of the camera
    int sortingLayer_ = 0;          // = 0  "Default"
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;         // = 1  one screen pixel per canvas unit
    float referencePixelsPerUnit_ = 128;  // = 128  the game's sprite scale: native size = sprite pixels
};

}  // namespace engine::ui
