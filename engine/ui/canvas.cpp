/*
 * Places root canvases on the screen, orders them and sends their visible graphics to the render
 * module. Enabled canvases sit in one shared list, and a single draw source, registered while
 * canvases are enabled, sorts that list in each pass and walks the canvases that belong to the
 * pass. Camera choice, pixel rectangle, scale factor and world-to-screen mapping are worked out on
 * each call from the current screen, so layout, drawing and pointer conversion agree without
 * cached values to refresh.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tree.h"

namespace engine::ui {
namespace {

class DrawVisitor final : public UiVisitor {
public:
    DrawVisitor(DrawContext& context, const Canvas& canvas)
        : context_(context),
          sort_{.layer = canvas.sortingLayer(), .order = canvas.sortingOrder(), .depth = canvas.transform().position().z},
          pixelsPerUnit_(canvas.scaleFactor()),
          referencePixelsPerUnit_(canvas.referencePixelsPerUnit()) {}

    void Visit(const UiNode& node) override {
        // Comes before the early return, so a selectable that is fully faded or has no graphic
        // still follows its group's interactability.
        if (node.selectable) node.selectable->ShowState(node.group.interactable);
        if (!node.graphic || node.group.alpha <= 0) return;
        // UI draws in tree order: every item of a canvas has its plane's depth.
        DrawStyle style{.sort = sort_, .clip = node.clip};
        node.graphic->Draw({.context = context_,
                            .style = style,
                            .tint = {1, 1, 1, node.group.alpha},
                            .pixelsPerUnit = pixelsPerUnit_,
                            .referencePixelsPerUnit = referencePixelsPerUnit_,
                            .rect = node.localRect,
                            .localToWorld = node.rect.transform().localToWorld()});
    }

private:
    DrawContext& context_;
    SortingPosition sort_;
    float pixelsPerUnit_;
    float referencePixelsPerUnit_;
};

// Draws the live root canvases of every rendered frame: overlays in the screen-space pass,
// camera canvases in their camera's pass.
class CanvasDrawSource final : public DrawSource {
public:
    void Draw(DrawContext& context) override {
        Canvas::GetRootCanvases(canvases_);
        for (Canvas* canvas : canvases_) {
            // Overlay canvases have no drawing camera, so they match the pass whose camera is
            // null. A camera canvas whose camera is missing or disabled lands there too.
            if (canvas->drawingCamera() != context.camera()) continue;
            DrawVisitor visitor(context, *canvas);
            WalkCanvas(*canvas, visitor);
        }
    }

private:
    std::vector<Canvas*> canvases_;
};

struct LiveCanvases {
    std::vector<Canvas*> list;  // in enabling order
    CanvasDrawSource source;
};

LiveCanvases& Live() {
    static LiveCanvases live;
    return live;
}

// NaN fails the first test and infinity the second.
bool ValidFactor(float value) { return value > 0 && std::isfinite(value); }

}  // namespace

// Erasing an absent pointer does nothing, so this is harmless after OnDisable; it keeps a dead
// canvas out of the list if OnDisable did not run.
Canvas::~Canvas() { std::erase(Live().list, this); }

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

Camera* Canvas::drawingCamera() const {
    if (renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = worldCamera_.get();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

float Canvas::scaleFactor() const {
    const RectTransform* rect = rect_.get();
    // The registered part saves a component search. Until Awake sets rect_, or on an object
    // without a RectTransform, the search is the fallback. A disabled scaler leaves the stored
    // factor in charge.
    const CanvasScaler* scaler = rect ? rect->parts().scaler : gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ComputeScaleFactor(pixelRect().size()) : scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    if (!ValidFactor(factor)) {
        Log::Error("Canvas '" + gameObject().name() + "': a scale factor must be positive, got " + std::to_string(factor));
        return;
    }
    scaleFactor_ = factor;
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    if (!ValidFactor(value)) {
        Log::Error("Canvas '" + gameObject().name() + "': reference pixels per unit must be positive, got " +
                   std::to_string(value));
        return;
    }
    referencePixelsPerUnit_ = value;
}

bool Canvas::isRootCanvas() const {
    // Disabled ancestor canvases count too, so a nested canvas does not become a root, and start
    // drawing by itself, when the outer one is disabled.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // The climb goes on to the top, each canvas found replacing the last, so the outermost wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

Rect Canvas::pixelRect() const {
    if (Camera* camera = drawingCamera()) {
        PixelRect p = camera->pixelRect();
        return {float(p.x), float(p.y), float(p.width), float(p.height)};
    }
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

Vector2 Canvas::size() const { return pixelRect().size() / scaleFactor(); }

Affine2D Canvas::worldToScreen() const {
    Camera* camera = drawingCamera();
    return camera ? camera->worldToScreen() : Affine2D{};
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const { return worldToScreen().TransformPoint(world); }

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const { return worldToScreen().Inverse().TransformPoint(screen); }

// An overlay on a 540x960 screen with scale 0.5 is centred at (270, 480), gets local scale 0.5 and
// returns {-540, -960, 1080, 1920}: canvas units around the object's own origin.
Rect Canvas::ResolveRoot() {
    float scale = scaleFactor();
    Rect pixels = pixelRect();
    // The root sits where the canvas's pixels are in its world: the screen itself for an overlay,
    // the camera's view on a plane in front of it otherwise.
    Affine2D toWorld = worldToScreen().Inverse();
    Vector2 center = toWorld.TransformPoint(pixels.center());
    // One coefficient serves both axes, so this relies on a mapping that scales x and y alike and
    // does not rotate.
    float worldScale = scale * toWorld.a;
    Camera* camera = drawingCamera();
    float z = camera ? camera->transform().position().z + planeDistance_ : 0;
    Transform& t = transform();
    // World values are written as local ones, which is right only for an object without a parent.
    // Comparing first leaves the transform untouched while the screen stays the same.
    if (t.localPosition() != Vector3{center.x, center.y, z}) t.SetLocalPosition({center.x, center.y, z});
    if (t.localScale() != Vector3{worldScale, worldScale, 1}) t.SetLocalScale({worldScale, worldScale, 1});
    if (t.localRotation() != 0) t.SetLocalRotation(0);
    Vector2 s = pixels.size() / scale;
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
    // Camera passes draw before the overlay, by camera depth; within a pass layer, then order.
    auto before = [](const Canvas* a, const Canvas* b) {
        const Camera* ca = a->drawingCamera();
        const Camera* cb = b->drawingCamera();
        // When just one of the two has a camera, that one goes first, which puts it behind the
        // overlay.
        if (bool(ca) != bool(cb)) return bool(ca);
        if (ca && ca->depth() != cb->depth()) return ca->depth() < cb->depth();
        if (a->sortingLayer_ != b->sortingLayer_) return a->sortingLayer_ < b->sortingLayer_;
        return a->sortingOrder_ < b->sortingOrder_;
    };
    // An insertion sort: stable, as the enabling order breaks ties, and free of the allocation
    // std::stable_sort makes every frame.
    out.clear();
    for (Canvas* c : Live().list) {
        if (!c->isRootCanvas()) continue;
        out.push_back(c);
        // The new canvas moves back only past those it must strictly precede. Orders 5, 0, 5
        // become 0, 5, 5, with the first 5 still ahead of the second.
        for (size_t i = out.size() - 1; i > 0 && before(out[i], out[i - 1]); --i) std::swap(out[i], out[i - 1]);
    }
}

void Canvas::Awake() {
    RectTransform::RegisterPart(gameObject(), &RectTransform::UiParts::canvas, this);
    rect_ = gameObject().GetComponent<RectTransform>();
}

void Canvas::OnEnable() {
    LiveCanvases& live = Live();
    live.list.push_back(this);
    // Exactly one entry means the list was empty before, so the source is added once however many
    // canvases follow.
    if (live.list.size() == 1) DrawSources::Add(live.source);
}

void Canvas::OnDisable() {
    LiveCanvases& live = Live();
    std::erase(live.list, this);
    if (live.list.empty()) DrawSources::Remove(live.source);
}

// Pairs with Awake rather than OnDisable, so a disabled canvas stays registered as a part.
void Canvas::OnDestroy() { RectTransform::UnregisterPart(gameObject(), &RectTransform::UiParts::canvas, this); }

}  // namespace engine::ui
