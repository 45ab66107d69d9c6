/*
 * Turns a sprite, its size and its flips into world-space quads for the DrawContext. LocalEdges
 * places the edges around the pivot for bounds and for the simple and sliced modes, while
 * DrawTiled lays out its own cells from the same pivot. Vertices go bottom-left, bottom-right,
 * top-right, top-left before flipping, and the bottom takes the larger v because v = 0 is the top
 * row.
 */
#include "engine/render/sprite_renderer.h"

#include <array>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

// Leaving Simple with no size set adopts the sprite's natural size; a zero size would yield no
// tiles at all.
void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode != SpriteDrawMode::Simple && drawMode_ == SpriteDrawMode::Simple && size_ == Vector2{})
        size_ = sprite_.size();
    drawMode_ = mode;
}

void SpriteRenderer::SetSize(Vector2 size) { size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)}; }

// For pivot 0.25 and width 4 the edges are -1 and 3; flipped they become 1 and -3, so x0 may
// exceed x1 and callers must allow for that.
void SpriteRenderer::LocalEdges(float& x0, float& y0, float& x1, float& y1) const {
    Vector2 s = size(), p = sprite_.pivot();
    x0 = -p.x * s.x;
    x1 = x0 + s.x;
    y0 = -p.y * s.y;
    y1 = y0 + s.y;
    // Mirroring about the pivot: the texture's left edge now lies at the right.
    if (flipX_) x0 = -x0, x1 = -x1;
    if (flipY_) y0 = -y0, y1 = -y1;
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    float x0, y0, x1, y1;
    LocalEdges(x0, y0, x1, y1);
    const Affine2D& m = transform().localToWorld();
    Vector2 c[4] = {m.TransformPoint({x0, y0}), m.TransformPoint({x1, y0}), m.TransformPoint({x1, y1}),
                    m.TransformPoint({x0, y1})};
    // All four corners take part because a rotation can make any of them extreme; the min and max
    // also absorb flipped edges.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector2& v : c) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

// Cuts the edge [a, b] (b may lie left of a when flipped) at two borders given in sprite pixels;
// when they do not fit, both shrink by the same factor, texture and geometry alike.
void Slice(float a, float b, float borderA, float borderB, float ppu, float t0, float t1, float texelsPerPixel,
           std::array<float, 4>& pos, std::array<float, 4>& tex) {
    // The edge is measured in sprite pixels. Borders of 30 and 30 on a length of 0.3 at 100 pixels
    // per unit have 30 pixels for 60, so k = 0.5 and both cuts meet at 0.15, leaving the middle
    // without width.
    float length = std::abs(b - a) * ppu, sum = borderA + borderB;
    float k = sum > length ? length / sum : 1.0f;
    // Geometry and texture directions are independent: flipping reverses the first, while v runs
    // from yMax down to y and reverses the second.
    float dir = b >= a ? 1.0f : -1.0f, tdir = t1 >= t0 ? 1.0f : -1.0f;
    pos = {a, a + dir * borderA * k / ppu, b - dir * borderB * k / ppu, b};
    tex = {t0, t0 + tdir * borderA * k * texelsPerPixel, t1 - tdir * borderB * k * texelsPerPixel, t1};
}

}  // namespace

void SpriteRenderer::Draw(DrawContext& context) {
    if (!sprite_) return;
    Color tint;
    DrawStyle style = BaseStyle(tint);
    style.texture = sprite_.texture();
    Color color = color_ * tint;
    float x0, y0, x1, y1;
    LocalEdges(x0, y0, x1, y1);
    const Affine2D& m = transform().localToWorld();
    Rect uv = sprite_.uv();
    SpriteBorder border = sprite_.border();

    if (drawMode_ == SpriteDrawMode::Tiled) return DrawTiled(context, style, color);
    if (drawMode_ == SpriteDrawMode::Simple || border.isZero()) {
        std::array<DrawVertex, 4> v{{{m.TransformPoint({x0, y0}), {uv.x, uv.yMax()}, color},
                                     {m.TransformPoint({x1, y0}), {uv.xMax(), uv.yMax()}, color},
                                     {m.TransformPoint({x1, y1}), {uv.xMax(), uv.y}, color},
                                     {m.TransformPoint({x0, y1}), {uv.x, uv.y}, color}}};
        context.PushQuads(style, v);
        return;
    }

    // Nine slices: borders keep their size in world units and in texels.
    float ppu = sprite_.pixelsPerUnit();
    Rect r = sprite_.rect();
    std::array<float, 4> xs, ys, us, vs;
    Slice(x0, x1, border.left, border.right, ppu, uv.x, uv.xMax(), uv.width / r.width, xs, us);
    Slice(y0, y1, border.bottom, border.top, ppu, uv.yMax(), uv.y, uv.height / r.height, ys, vs);

    // Room for nine slices of four vertices.
    std::array<DrawVertex, 36> v;
    uint32_t n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border puts two cuts at the same position, and that row or column is left
            // out.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            v[n++] = {m.TransformPoint({xs[i], ys[j]}), {us[i], vs[j]}, color};
            v[n++] = {m.TransformPoint({xs[i + 1], ys[j]}), {us[i + 1], vs[j]}, color};
            v[n++] = {m.TransformPoint({xs[i + 1], ys[j + 1]}), {us[i + 1], vs[j + 1]}, color};
            v[n++] = {m.TransformPoint({xs[i], ys[j + 1]}), {us[i], vs[j + 1]}, color};
        }
    context.PushQuads(style, std::span<const DrawVertex>(v.data(), n));
}

void SpriteRenderer::DrawTiled(DrawContext& context, const DrawStyle& style, Color color) const {
    Vector2 cell = sprite_.size(), p = sprite_.pivot();
    // Guards the divisions by the cell size below, including for a sprite of size zero.
    if (cell.x <= 0 || cell.y <= 0) return;
    // Whole counts, so a size that is a multiple of the cell does not gain a sliver of a cell.
    constexpr float kSliver = 1e-4f;
    // A width of 2.5 cells gives 3 columns, the last one trimmed to half.
    int columns = int(std::ceil(size_.x / cell.x - kSliver)), rows = int(std::ceil(size_.y / cell.y - kSliver));
    float left = -p.x * size_.x, bottom = -p.y * size_.y;
    // Cells are laid out unflipped and mirrored about the pivot afterwards, so a trimmed cell
    // moves to the opposite side when flipped.
    float mirrorX = flipX_ ? -1.0f : 1.0f, mirrorY = flipY_ ? -1.0f : 1.0f;
    const Affine2D& m = transform().localToWorld();
    Rect uv = sprite_.uv();
    for (int j = 0; j < rows; ++j) {
        float y = bottom + cell.y * float(j), h = std::min(cell.y, bottom + size_.y - y);
        // Trimming removes the top of a cell, so the lower part of the texture stays: at half
        // height, v stops midway between yMax and y.
        float vTop = uv.yMax() - uv.height * (h / cell.y);  // v = 0 is the texture's top row
        for (int i = 0; i < columns; ++i) {
            float x = left + cell.x * float(i), w = std::min(cell.x, left + size_.x - x);
            // Shortens u by the same share as the width, so a trimmed tile is cut off and not
            // squeezed.
            float uRight = uv.x + uv.width * (w / cell.x);
            float x0 = mirrorX * x, x1 = mirrorX * (x + w), y0 = mirrorY * y, y1 = mirrorY * (y + h);
            std::array<DrawVertex, 4> v{{{m.TransformPoint({x0, y0}), {uv.x, uv.yMax()}, color},
                                         {m.TransformPoint({x1, y0}), {uRight, uv.yMax()}, color},
                                         {m.TransformPoint({x1, y1}), {uRight, vTop}, color},
                                         {m.TransformPoint({x0, y1}), {uv.x, vTop}, color}}};
            context.PushQuads(style, v);
        }
    }
}

}  // namespace engine
