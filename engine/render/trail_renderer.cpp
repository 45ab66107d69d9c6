/*
 * Records the object's positions in a ring of timed points and turns them into a strip of quads.
 * PrepareFrame does the work that changes state: it drops expired points, adds a new one, and sets
 * the clock, tip and bounds. Draw reads that state, so it needs PrepareFrame to have run first in
 * the frame. Both walk the same sequence, oldest point first and the object's tip last.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

TrailRenderer::TrailRenderer() { ring_.resize(size_t(settings_.maxPoints)); }

void TrailRenderer::SetSettings(TrailSettings settings) {
    settings.maxPoints = std::max(2, settings.maxPoints);
    // The lower limit keeps the division by time in Draw away from zero, just as the minimum of
    // two points keeps the ring's modulo valid.
    settings.time = std::max(0.0001f, settings.time);
    // Another ring size would change where head_ + i lands, so the recorded points are dropped
    // rather than rearranged.
    if (settings.maxPoints != settings_.maxPoints) {
        ring_.assign(size_t(settings.maxPoints), {});
        Clear();
    }
    settings_ = std::move(settings);
}

void TrailRenderer::Clear() {
    head_ = count_ = 0;
    hasTip_ = false;
    bounds_ = {};
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

void TrailRenderer::PrepareFrame() {
    now_ = settings_.useUnscaledTime ? Time::unscaledTime() : Time::time();
    // Points are stored in time order, so the loop can stop at the first one that is young enough.
    while (count_ > 0 && now_ - At(0).time > settings_.time) {
        head_ = (head_ + 1) % uint32_t(ring_.size());
        --count_;
    }
    Vector2 position = transform().position();
    if (emitting_ && (count_ == 0 || (position - At(count_ - 1).position).magnitude() >= settings_.minVertexDistance)) {
        // A full ring gives up its oldest point first, so the write below lands in the freed place
        // and count_ never exceeds the ring's size.
        if (count_ == ring_.size()) {
            head_ = (head_ + 1) % uint32_t(ring_.size());
            --count_;
        }
        At(count_++) = {position, now_};
    }
    // Between points the ribbon still reaches the object.
    hasTip_ = emitting_ && count_ > 0 && (position - At(count_ - 1).position).sqrMagnitude() > 1e-8f;
    tip_ = position;

    uint32_t n = vertexCount();
    if (n < 2) {
        bounds_ = {};
        return;
    }
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (uint32_t i = 0; i < n; ++i) {
        Vector2 p = Vertex(i).position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Half the larger width covers the ribbon's side offset at every point.
    float pad = std::max(settings_.startWidth, settings_.endWidth) * 0.5f;
    bounds_ = {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}

void TrailRenderer::Draw(DrawContext& context) {
    uint32_t n = vertexCount();
    if (n < 2) return;
    Color tint;
    DrawStyle style = BaseStyle(tint);
    style.texture = settings_.sprite.texture();
    Rect uv = settings_.sprite ? settings_.sprite.uv() : Rect{0, 0, 1, 1};

    // Per point: its age along the trail (0 at the object, 1 at the end) and its side offset.
    auto side = [&](uint32_t i, float& along, Color& color) {
        along = std::clamp(float((now_ - Vertex(i).time) / settings_.time), 0.0f, 1.0f);
        color = settings_.color.Evaluate(along) * tint;
        // The direction runs from the previous to the next vertex, which smooths corners; the
        // first and last vertex use their single neighbour.
        Vector2 a = Vertex(i > 0 ? i - 1 : i).position, b = Vertex(i + 1 < n ? i + 1 : i).position;
        Vector2 dir = (b - a).normalized();
        float width = settings_.startWidth + (settings_.endWidth - settings_.startWidth) * along;
        return Vector2{-dir.y, dir.x} * (width * 0.5f);
    };
    scratch_.resize(size_t(n - 1) * 4);
    float alongA;
    Color colorA;
    Vector2 offsetA = side(0, alongA, colorA);
    for (uint32_t i = 0; i + 1 < n; ++i) {
        float alongB;
        Color colorB;
        Vector2 offsetB = side(i + 1, alongB, colorB);
        Vector2 a = Vertex(i).position, b = Vertex(i + 1).position;
        // Age runs right to left across the sprite: with x 0 and width 1, a point at 0.25 of its
        // life samples u = 0.75.
        float ua = uv.xMax() - (uv.width * alongA), ub = uv.xMax() - (uv.width * alongB);
        DrawVertex* v = &scratch_[size_t(i) * 4];
        v[0] = {a - offsetA, {ua, uv.yMax()}, colorA};
        v[1] = {b - offsetB, {ub, uv.yMax()}, colorB};
        v[2] = {b + offsetB, {ub, uv.y}, colorB};
        v[3] = {a + offsetA, {ua, uv.y}, colorA};
        // Reusing the far edge as the next quad's near edge leaves no gap between them.
        offsetA = offsetB, alongA = alongB, colorA = colorB;
    }
    context.PushQuads(style, scratch_);
}

}  // namespace engine
