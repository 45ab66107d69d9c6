#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sprite_shading.h"

namespace engine {
namespace {

struct Vec4 {
    float r, g, b, a;
};

constexpr float kInv255 = 1.0f / 255.0f;

struct Sampler {
    const uint8_t* pixels = nullptr;  // premultiplied; null samples opaque white
    int width = 1, height = 1;
    bool nearest = false;
    float noiseWidth = shading::kSolidNoiseScale, noiseHeight = shading::kSolidNoiseScale;

    const uint8_t* Texel(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }

    Vec4 Sample(float u, float v) const {
        if (!pixels) return {1, 1, 1, 1};
        float tx = u * float(width), ty = v * float(height);
        if (nearest) {
            const uint8_t* t = Texel(int(std::floor(tx)), int(std::floor(ty)));
            return {t[0] * kInv255, t[1] * kInv255, t[2] * kInv255, t[3] * kInv255};
        }
        tx -= 0.5f, ty -= 0.5f;
        float fx = std::floor(tx), fy = std::floor(ty);
        int x = int(fx), y = int(fy);
        float wx = tx - fx, wy = ty - fy;
        const uint8_t *a = Texel(x, y), *b = Texel(x + 1, y), *c = Texel(x, y + 1), *d = Texel(x + 1, y + 1);
        float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
        auto mix = [&](int i) { return (a[i] * w00 + b[i] * w10 + c[i] * w01 + d[i] * w11) * kInv255; };
        return {mix(0), mix(1), mix(2), mix(3)};
    }
};

struct Shade {
    Vec4 overlay;
    float dissolve;
    BlendMode blend;
};

// Per-pixel attributes, interpolated over the plane of three vertices.
struct Attributes {
    float u, v, r, g, b, a;
};
constexpr int kAttributeCount = 6;

struct Plane {
    float x0, y0;
    float base[kAttributeCount], dx[kAttributeCount], dy[kAttributeCount];
};

void Load(const DrawVertex& v, float out[kAttributeCount]) {
    out[0] = v.uv.x, out[1] = v.uv.y;
    out[2] = v.color.r, out[3] = v.color.g, out[4] = v.color.b, out[5] = v.color.a;
}

bool MakePlane(const DrawVertex& p0, const DrawVertex& p1, const DrawVertex& p2, Plane& plane) {
    float ax = p1.position.x - p0.position.x, ay = p1.position.y - p0.position.y;
    float bx = p2.position.x - p0.position.x, by = p2.position.y - p0.position.y;
    float det = ax * by - bx * ay;
    if (std::abs(det) < 1e-12f) return false;
    float a0[kAttributeCount], a1[kAttributeCount], a2[kAttributeCount];
    Load(p0, a0), Load(p1, a1), Load(p2, a2);
    plane.x0 = p0.position.x, plane.y0 = p0.position.y;
    for (int i = 0; i < kAttributeCount; ++i) {
        float d1 = a1[i] - a0[i], d2 = a2[i] - a0[i];
        plane.base[i] = a0[i];
        plane.dx[i] = (d1 * by - d2 * ay) / det;
        plane.dy[i] = (d2 * ax - d1 * bx) / det;
    }
    return true;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

constexpr int kSubpixelBits = 8;
constexpr int64_t kOne = int64_t(1) << kSubpixelBits;

struct Edge {
    int64_t ax, ay, dx, dy;
    int64_t bias;  // 0 on top and left edges, which own the pixel centres lying on them
};

inline void ShadePixel(uint8_t* dst, const Attributes& at, const Sampler& sampler, const Shade& shade) {
    Vec4 t = sampler.Sample(at.u, at.v);
    float ta = at.a;
    Vec4 c{t.r * at.r * ta, t.g * at.g * ta, t.b * at.b * ta, t.a * ta};
    if (shade.overlay.a > 0) {
        const Vec4& o = shade.overlay;
        c.r += (o.r * c.a - c.r) * o.a;
        c.g += (o.g * c.a - c.g) * o.a;
        c.b += (o.b * c.a - c.b) * o.a;
    }
    if (shade.dissolve > 0) {
        float n = shading::DissolveNoise(at.u * sampler.noiseWidth, at.v * sampler.noiseHeight);
        float k = shading::DissolveKeep(n, shade.dissolve);
        c = {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    if (c.a <= 0.5f / 255 && (shade.blend == BlendMode::Alpha || c.r + c.g + c.b <= 0.5f / 255)) return;
    float keep = shade.blend == BlendMode::Alpha ? 1 - c.a : 1;
    auto out = [&](uint8_t d, float s) {
        float v = s * 255.0f + float(d) * keep;
        return uint8_t(v >= 255.0f ? 255 : int(v + 0.5f));
    };
    dst[0] = out(dst[0], c.r);
    dst[1] = out(dst[1], c.g);
    dst[2] = out(dst[2], c.b);
    dst[3] = out(dst[3], c.a);
}

// Fills the convex polygon of n (3 or 4) vertices, taken in the given order.
void FillConvex(const DrawVertex* const* v, int n, const Plane& plane, const PixelRect& clip, const Sampler& sampler,
                const Shade& shade, Image& target) {
    int64_t px[4], py[4];
    float minX = v[0]->position.x, maxX = minX, minY = v[0]->position.y, maxY = minY;
    for (int i = 0; i < n; ++i) {
        px[i] = std::llround(double(v[i]->position.x) * double(kOne));
        py[i] = std::llround(double(v[i]->position.y) * double(kOne));
        minX = std::min(minX, v[i]->position.x), maxX = std::max(maxX, v[i]->position.x);
        minY = std::min(minY, v[i]->position.y), maxY = std::max(maxY, v[i]->position.y);
    }
    int64_t area2 = 0;
    for (int i = 0; i < n; ++i) area2 += px[i] * py[(i + 1) % n] - px[(i + 1) % n] * py[i];
    if (area2 == 0) return;
    bool ccw = area2 > 0;

    Edge edges[4];
    for (int i = 0; i < n; ++i) {
        int a = ccw ? i : (n - i) % n, b = ccw ? (i + 1) % n : (n - i - 1 + n) % n;
        Edge& e = edges[i];
        e.ax = px[a], e.ay = py[a], e.dx = px[b] - px[a], e.dy = py[b] - py[a];
        bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx < 0);
        e.bias = topLeft ? 0 : 1;
    }

    int x0 = std::max(clip.x, int(std::floor(minX))), x1 = std::min(clip.xMax(), int(std::ceil(maxX)));
    int y0 = std::max(clip.y, int(std::floor(minY))), y1 = std::min(clip.yMax(), int(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

    for (int y = y0; y < y1; ++y) {
        int64_t cy = int64_t(y) * kOne + kOne / 2;
        int64_t lo = x0, hi = x1 - 1;
        for (int i = 0; i < n && lo <= hi; ++i) {
            const Edge& e = edges[i];
            // Inside when dx (cy - ay) - dy (cx - ax) - bias >= 0, with cx = x kOne + kOne / 2.
            int64_t c = e.dx * (cy - e.ay) - e.dy * (kOne / 2 - e.ax) - e.bias;
            int64_t s = e.dy * kOne;
            if (s > 0) hi = std::min(hi, FloorDiv(c, s));
            else if (s < 0) lo = std::max(lo, CeilDiv(c, s));
            else if (c < 0) hi = lo - 1;
        }
        if (lo > hi) continue;
        float fx = float(lo) + 0.5f - plane.x0, fy = float(y) + 0.5f - plane.y0;
        float a[kAttributeCount];
        for (int i = 0; i < kAttributeCount; ++i) a[i] = plane.base[i] + plane.dx[i] * fx + plane.dy[i] * fy;
        uint8_t* row = target.rowFromTop(target.height() - 1 - y);
        for (int64_t x = lo; x <= hi; ++x) {
            ShadePixel(row + x * 4, Attributes{a[0], a[1], a[2], a[3], a[4], a[5]}, sampler, shade);
            for (int i = 0; i < kAttributeCount; ++i) a[i] += plane.dx[i];
        }
    }
}

bool IsParallelogram(const DrawVertex* q) {
    auto near = [](float a, float b) { return std::abs(a - b) <= 1e-3f * std::max(1.0f, std::abs(a) + std::abs(b)); };
    auto check = [&](auto get) { return near(get(q[0]) + get(q[2]), get(q[1]) + get(q[3])); };
    return check([](const DrawVertex& v) { return v.position.x; }) &&
           check([](const DrawVertex& v) { return v.position.y; }) &&
           check([](const DrawVertex& v) { return v.uv.x; }) && check([](const DrawVertex& v) { return v.uv.y; }) &&
           check([](const DrawVertex& v) { return v.color.r; }) && check([](const DrawVertex& v) { return v.color.g; }) &&
           check([](const DrawVertex& v) { return v.color.b; }) && check([](const DrawVertex& v) { return v.color.a; });
}

void DrawQuad(const DrawVertex* q, const PixelRect& clip, const Sampler& sampler, const Shade& shade, Image& target) {
    Plane plane;
    if (IsParallelogram(q)) {
        if (!MakePlane(q[0], q[1], q[2], plane) && !MakePlane(q[0], q[2], q[3], plane)) return;
        const DrawVertex* v[4] = {&q[0], &q[1], &q[2], &q[3]};
        FillConvex(v, 4, plane, clip, sampler, shade, target);
        return;
    }
    const DrawVertex* t1[3] = {&q[0], &q[1], &q[2]};
    if (MakePlane(q[0], q[1], q[2], plane)) FillConvex(t1, 3, plane, clip, sampler, shade, target);
    const DrawVertex* t2[3] = {&q[0], &q[2], &q[3]};
    if (MakePlane(q[0], q[2], q[3], plane)) FillConvex(t2, 3, plane, clip, sampler, shade, target);
}

Sampler MakeSampler(TextureHandle texture) {
    Sampler s;
    if (!texture) return s;
    const TextureImage* image = Textures::Get(texture);
    if (!image) {
        // A texture destroyed under a live quad draws nothing rather than a white block.
        static const uint8_t kTransparent[4] = {0, 0, 0, 0};
        s.pixels = kTransparent;
        return s;
    }
    s.pixels = image->pixels.data();
    s.width = image->width, s.height = image->height;
    s.nearest = image->filter == TextureFilter::Nearest;
    s.noiseWidth = float(image->width), s.noiseHeight = float(image->height);
    return s;
}

void ClearRect(Image& target, const PixelRect& r, Color c) {
    auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    uint8_t px[4] = {q(c.r * c.a), q(c.g * c.a), q(c.b * c.a), q(c.a)};
    for (int y = r.y; y < r.yMax(); ++y) {
        uint8_t* row = target.rowFromTop(target.height() - 1 - y);
        for (int x = r.x; x < r.xMax(); ++x) std::copy(px, px + 4, row + size_t(x) * 4);
    }
}

}  // namespace

void SoftwareRasterizer::Draw(const DrawList& list, Image& target) {
    if (target.width() != list.width() || target.height() != list.height())
        target.Resize(list.width(), list.height());
    const std::vector<DrawItem>& items = list.items();
    const std::vector<DrawVertex>& vertices = list.vertices();
    size_t next = 0;
    for (uint32_t p = 0; p < list.passes().size(); ++p) {
        const DrawPass& pass = list.passes()[p];
        if (pass.clear) ClearRect(target, pass.viewport, pass.clearColor);
        for (; next < items.size() && items[next].pass == p; ++next) {
            const DrawItem& item = items[next];
            if (item.clip.isEmpty()) continue;
            Sampler sampler = MakeSampler(item.texture);
            Shade shade{{item.overlay.r, item.overlay.g, item.overlay.b, std::clamp(item.overlay.a, 0.0f, 1.0f)},
                        item.dissolve, item.blend};
            for (uint32_t v = 0; v + 4 <= item.vertexCount; v += 4)
                DrawQuad(&vertices[item.firstVertex + v], item.clip, sampler, shade, target);
        }
    }
}

void Unpremultiply(Image& image) {
    std::vector<uint8_t>& p = image.pixels();
    for (size_t i = 0; i < p.size(); i += 4) {
        uint32_t a = p[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) p[i + c] = uint8_t(std::min<uint32_t>(255, (p[i + c] * 255 + a / 2) / a));
    }
}

}  // namespace engine
