/*
 * Maps between world, viewport (0 to 1) and screen pixels for an orthographic camera, and keeps
 * the list of enabled cameras. The conversions rest on two rectangles computed on each call:
 * viewRect, the world area seen, and pixelRect, the part of the screen it fills. Only the camera's
 * position enters, not its rotation, and y grows the same way in all three spaces.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"

namespace engine {
namespace {
std::vector<Camera*> g_cameras;  // enabled, in enabling order
}  // namespace

// The list holds plain pointers, so a camera must leave it before it dies, even if OnDisable did
// not run.
Camera::~Camera() { std::erase(g_cameras, this); }

void Camera::OnEnable() {
    if (std::find(g_cameras.begin(), g_cameras.end(), this) == g_cameras.end()) g_cameras.push_back(this);
}
void Camera::OnDisable() { std::erase(g_cameras, this); }

void Camera::SetOrthographicSize(float halfHeight) {
    // Written as !(x > 0) so that NaN is refused too. The size ends up as a divisor in
    // WorldToViewportPoint.
    if (!(halfHeight > 0) || !std::isfinite(halfHeight)) {
        Log::Error("Camera '" + gameObject().name() + "': orthographic size must be positive, got " +
                   std::to_string(halfHeight));
        return;
    }
    orthographicSize_ = halfHeight;
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0) || !std::isfinite(aspect)) {
        Log::Error("Camera: aspect must be positive, got " + std::to_string(aspect));
        return;
    }
    aspect_ = aspect;
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    PixelRect p = pixelRect();
    return p.height > 0 ? float(p.width) / float(p.height) : 1.0f;
}

PixelRect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    // Rounds the edges, not the size, so that neighbours meet without gap or overlap: on a 101
    // pixel wide screen two halves become 0 to 51 and 51 to 101.
    int x0 = int(std::lround(rect_.x * w)), y0 = int(std::lround(rect_.y * h));
    int x1 = int(std::lround(rect_.xMax() * w)), y1 = int(std::lround(rect_.yMax() * h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Size 5 and aspect 1.6 at the origin give {-8, -5, 16, 10}.
Rect Camera::viewRect() const {
    Vector3 p = transform().position();
    float hh = orthographicSize_, hw = hh * aspect();
    return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Rect v = viewRect();
    return {(world.x - v.x) / v.width, (world.y - v.y) / v.height, world.z - transform().position().z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Rect v = viewRect();
    return {v.x + viewport.x * v.width, v.y + viewport.y * v.height, transform().position().z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    PixelRect p = pixelRect();
    // An empty viewport divides by 1 instead of 0.
    return {(screen.x - float(p.x)) / float(std::max(p.width, 1)), (screen.y - float(p.y)) / float(std::max(p.height, 1)),
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    PixelRect p = pixelRect();
    return {float(p.x) + v.x * float(p.width), float(p.y) + v.y * float(p.height), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// WorldToScreenPoint's x and y as one scale and offset. A 16 by 10 view on 1600 by 1000 pixels,
// centred on the origin, scales by 100 and adds (800, 500), so world (4, 0) lands on (1200, 500).
Affine2D Camera::worldToScreen() const {
    Rect v = viewRect();
    PixelRect p = pixelRect();
    float sx = float(p.width) / v.width, sy = float(p.height) / v.height;
    return {sx, 0, 0, sy, float(p.x) - v.x * sx, float(p.y) - v.y * sy};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // The lowest depth wins and the earliest enabled on a tie, which is also the first entry of
    // GetAllCameras. Null when no camera is enabled.
    for (Camera* c : g_cameras)
        if (!best || c->depth_ < best->depth_) best = c;
    return best;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    // Sorting the copy leaves g_cameras in enabling order, which decides ties.
    out = g_cameras;
    // Stable by depth. Insertion: a scene has a few cameras, and stable_sort takes a buffer from
    // the heap on every call, i.e. every frame.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth_ < out[j - 1]->depth_; --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
