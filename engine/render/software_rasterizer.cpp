/*
 * Draws a DrawList into an Image on the CPU, split into horizontal bands that threads fill in
 * parallel. Within a band, each pass clears its viewport and its items follow in list order; each
 * quad becomes one or two convex polygons, which are cut into pixel rows and shaded. Quads of one
 * colour without effects take an integer path, the rest a float path. Colours stay premultiplied
 * throughout, and Unpremultiply converts a finished image to straight alpha. No two threads write
 * the same row, so the target needs no lock.
 */
#include "engine/render/software_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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

    // Clamping repeats the border texels outwards, so the filter may ask for x + 1 past the edge.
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
        // Texel centres lie at half positions. With width 4 and u = 0.5, tx becomes 1.5, an even
        // mix of texels 1 and 2.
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
    bool fast = false;          // this quad takes the integer path (see CanBeFast)
    uint32_t tint[4] = {};      // fast path: premultiplied tint, 0..256 per channel
};

// Per-pixel attributes, interpolated over the plane of three vertices.
struct Attributes {
    float u, v, r, g, b, a;
};
constexpr int kAttributeCount = 6;

// An attribute at (x, y) is base + dx * (x - x0) + dy * (y - y0).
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

// C++ division truncates towards zero, which would shift spans at negative coordinates: -7 / 2
// gives -3, FloorDiv gives -4.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

constexpr int kSubpixelBits = 8;
// Vertices are snapped to 1/256 pixel, so 1.5 becomes 384 and all coverage tests are exact integer
// sums.
constexpr int64_t kOne = int64_t(1) << kSubpixelBits;

// A directed edge of a counter-clockwise polygon with y up; the inside lies to its left.
struct Edge {
    int64_t ax, ay, dx, dy;
    int64_t bias;  // 0 on top and left edges, which own the pixel centres lying on them
};

// The order is tint, overlay, dissolve, blend. The colour stays premultiplied at every step, so
// each of them must scale or mix with alpha in mind.
inline void ShadePixel(uint8_t* dst, const Attributes& at, const Sampler& sampler, const Shade& shade) {
    Vec4 t = sampler.Sample(at.u, at.v);
    float ta = at.a;
    // The texel is premultiplied but the vertex colour is straight, hence the extra factor ta on
    // the colour channels.
    Vec4 c{t.r * at.r * ta, t.g * at.g * ta, t.b * at.b * ta, t.a * ta};
    if (shade.overlay.a > 0) {
        const Vec4& o = shade.overlay;
        // Scaling the overlay by c.a keeps it within the sprite's shape. With c.r = 0.2, c.a = 0.5
        // and a full overlay of red 1, the result is 0.5, which is pure red at that alpha.
        c.r += (o.r * c.a - c.r) * o.a;
        c.g += (o.g * c.a - c.g) * o.a;
        c.b += (o.b * c.a - c.b) * o.a;
    }
    if (shade.dissolve > 0) {
        float n = shading::DissolveNoise(at.u * sampler.noiseWidth, at.v * sampler.noiseHeight);
        float k = shading::DissolveKeep(n, shade.dissolve);
        c = {c.r * k, c.g * k, c.b * k, c.a * k};
    }
    // Skips what would round to nothing. Outside Alpha mode a pixel with no alpha can still add
    // light, so its colour must be negligible too.
    if (c.a <= 0.5f / 255 && (shade.blend == BlendMode::Alpha || c.r + c.g + c.b <= 0.5f / 255)) return;
    // Every mode but Alpha keeps the whole destination and adds to it.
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

// The common case in integers: a constant tint, no overlay, no dissolve, "over" blending.
// Matches ShadePixel to within one step of rounding.
inline uint32_t Lerp2(uint32_t a, uint32_t b, uint32_t w) {  // w in 0..256
    // Works on two channels at once in 16-bit lanes. The weights sum to 256, so a lane reaches at
    // most 255 * 256 = 65280 and can't spill into its neighbour.
    uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    // No shift back: the high byte of each lane is already where alpha and green belong.
    uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// Builds the word byte by byte, so red is lowest and alpha highest on any byte order; FastSpan
// relies on that.
inline uint32_t Load32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint32_t FastSample(const Sampler& s, float u, float v) {
    if (!s.pixels) return 0xFFFFFFFFu;
    if (s.nearest) {
        // The offset turns the cast's truncation into a floor for negative positions: -0.25
        // becomes 65535.75, then 65535, then -1, which clamps to 0.
        int x = std::clamp(int(u * float(s.width) + 65536.0f) - 65536, 0, s.width - 1);
        int y = std::clamp(int(v * float(s.height) + 65536.0f) - 65536, 0, s.height - 1);
        return Load32(s.pixels + (size_t(y) * size_t(s.width) + size_t(x)) * 4);
    }
    // Texel position in 1/256 steps, again offset to stay positive through the cast. With u *
    // width = 2.25 it is 448: texel 1, and a weight of 192 / 256 towards texel 2.
    int fx = int((u * float(s.width) - 0.5f) * 256.0f + 16777216.0f) - 16777216;
    int fy = int((v * float(s.height) - 0.5f) * 256.0f + 16777216.0f) - 16777216;
    int x0 = fx >> 8, y0 = fy >> 8;
    uint32_t wx = uint32_t(fx & 255), wy = uint32_t(fy & 255);
    // Taken from x0 before x0 is clamped. At u = 0, x0 is -1 and x1 is 0, so both end on the
    // border texel; the other order would blend in texel 1.
    int x1 = std::clamp(x0 + 1, 0, s.width - 1), y1 = std::clamp(y0 + 1, 0, s.height - 1);
    x0 = std::clamp(x0, 0, s.width - 1), y0 = std::clamp(y0, 0, s.height - 1);
    const uint8_t* r0 = s.pixels + size_t(y0) * size_t(s.width) * 4;
    const uint8_t* r1 = s.pixels + size_t(y1) * size_t(s.width) * 4;
    uint32_t top = Lerp2(Load32(r0 + x0 * 4), Load32(r0 + x1 * 4), wx);
    uint32_t bottom = Lerp2(Load32(r1 + x0 * 4), Load32(r1 + x1 * 4), wx);
    return Lerp2(top, bottom, wy);
}

// Rounded x / 255 without a division, for products of two bytes: 128 * 255 = 32640 gives 128.
inline uint8_t Div255(uint32_t x) { return uint8_t((x + 128 + ((x + 128) >> 8)) >> 8); }

// Blends count pixels from dst rightwards, stepping u and v by their gradients; the tint is
// constant along the span.
void FastSpan(uint8_t* dst, int64_t count, float u, float v, float du, float dv, const Sampler& sampler,
              const Shade& shade) {
    const uint32_t* k = shade.tint;
    bool white = k[0] == 256 && k[1] == 256 && k[2] == 256 && k[3] == 256;
    for (int64_t i = 0; i < count; ++i, dst += 4, u += du, v += dv) {
        uint32_t t = FastSample(sampler, u, v);
        // Alpha is the top byte, so anything below this has alpha 0.
        if (t < 0x01000000u) continue;  // transparent texel
        uint32_t r = t & 255, g = (t >> 8) & 255, b = (t >> 16) & 255, a = t >> 24;
        if (!white) {
            // A factor of 256 stands for 1.0 and leaves a byte unchanged: (255 * 256 + 128) >> 8
            // is 255.
            r = (r * k[0] + 128) >> 8, g = (g * k[1] + 128) >> 8, b = (b * k[2] + 128) >> 8, a = (a * k[3] + 128) >> 8;
            if (a == 0) continue;
        }
        uint32_t keep = 255 - a;
        // Rounding can leave a colour above its alpha, and then the sum passes 255; the min stops
        // the byte from wrapping.
        dst[0] = uint8_t(std::min<uint32_t>(255, r + Div255(dst[0] * keep)));
        dst[1] = uint8_t(std::min<uint32_t>(255, g + Div255(dst[1] * keep)));
        dst[2] = uint8_t(std::min<uint32_t>(255, b + Div255(dst[2] * keep)));
        dst[3] = uint8_t(std::min<uint32_t>(255, a + Div255(dst[3] * keep)));
    }
}

// Fills the convex polygon of n (3 or 4) vertices, taken in the given order.
void FillConvex(const DrawVertex* const* v, int n, const Plane& plane, const PixelRect& clip, const Sampler& sampler,
                const Shade& shade, Image& target) {
    int64_t px[4], py[4];
    float minX = v[0]->position.x, maxX = minX, minY = v[0]->position.y, maxY = minY;
    for (int i = 0; i < n; ++i) {
        // Neighbouring quads that share a vertex snap it to the same point, so their edges
        // coincide exactly.
        px[i] = std::llround(double(v[i]->position.x) * double(kOne));
        py[i] = std::llround(double(v[i]->position.y) * double(kOne));
        minX = std::min(minX, v[i]->position.x), maxX = std::max(maxX, v[i]->position.x);
        minY = std::min(minY, v[i]->position.y), maxY = std::max(maxY, v[i]->position.y);
    }
    // Shoelace sum, twice the signed area: positive for counter-clockwise, zero for a polygon that
    // collapsed when snapped.
    int64_t area2 = 0;
    for (int i = 0; i < n; ++i) area2 += px[i] * py[(i + 1) % n] - px[(i + 1) % n] * py[i];
    if (area2 == 0) return;
    bool ccw = area2 > 0;

    Edge edges[4];
    for (int i = 0; i < n; ++i) {
        // A clockwise polygon is walked backwards so that the inside is on the left for either
        // winding. With n = 4 the edges are then 0-3, 3-2, 2-1 and 1-0.
        int a = ccw ? i : (n - i) % n, b = ccw ? (i + 1) % n : (n - i - 1 + n) % n;
        Edge& e = edges[i];
        e.ax = px[a], e.ay = py[a], e.dx = px[b] - px[a], e.dy = py[b] - py[a];
        // Walked counter-clockwise with y up, left edges run down and top edges run left.
        bool topLeft = e.dy < 0 || (e.dy == 0 && e.dx < 0);
        // The bias pushes centres lying exactly on other edges outside, so a pixel on a shared
        // edge is blended once, neither twice nor not at all.
        e.bias = topLeft ? 0 : 1;
    }

    int x0 = std::max(clip.x, int(std::floor(minX))), x1 = std::min(clip.xMax(), int(std::ceil(maxX)));
    int y0 = std::max(clip.y, int(std::floor(minY))), y1 = std::min(clip.yMax(), int(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) return;

    for (int y = y0; y < y1; ++y) {
        // Coverage is tested at pixel centres, hence the half.
        int64_t cy = int64_t(y) * kOne + kOne / 2;
        int64_t lo = x0, hi = x1 - 1;
        for (int i = 0; i < n && lo <= hi; ++i) {
            const Edge& e = edges[i];
            // Inside when dx (cy - ay) - dy (cx - ax) - bias >= 0, with cx = x kOne + kOne / 2.
            int64_t c = e.dx * (cy - e.ay) - e.dy * (kOne / 2 - e.ax) - e.bias;
            // The inside test becomes x * s <= c. Dividing by s gives the last pixel for s > 0 and
            // the first for s < 0, where the inequality turns round. For an edge at x = 10.5, the
            // quad on its right starts at pixel 10 and the one on its left ends at 9.
            int64_t s = e.dy * kOne;
            if (s > 0) hi = std::min(hi, FloorDiv(c, s));
            else if (s < 0) lo = std::max(lo, CeilDiv(c, s));
            else if (c < 0) hi = lo - 1;
        }
        if (lo > hi) continue;
        // Each row starts afresh from the plane, so rounding from the steps along x doesn't build
        // up down the polygon.
        float fx = float(lo) + 0.5f - plane.x0, fy = float(y) + 0.5f - plane.y0;
        float a[kAttributeCount];
        for (int i = 0; i < kAttributeCount; ++i) a[i] = plane.base[i] + plane.dx[i] * fx + plane.dy[i] * fy;
        // y counts up from the bottom, image rows down from the top: in a target 960 high, y = 0
        // is row 959.
        uint8_t* row = target.rowFromTop(target.height() - 1 - y);
        if (shade.fast) {
            FastSpan(row + lo * 4, hi - lo + 1, a[0], a[1], plane.dx[0], plane.dx[1], sampler, shade);
            continue;
        }
        for (int64_t x = lo; x <= hi; ++x) {
            ShadePixel(row + x * 4, Attributes{a[0], a[1], a[2], a[3], a[4], a[5]}, sampler, shade);
            for (int i = 0; i < kAttributeCount; ++i) a[i] += plane.dx[i];
        }
    }
}

// If both diagonals have the same sums of position, uv and colour, a single plane fits all four
// corners and the quad can be filled in one go. The tolerance is relative to the sums, with a
// floor of 0.001.
bool IsParallelogram(const DrawVertex* q) {
    auto near = [](float a, float b) { return std::abs(a - b) <= 1e-3f * std::max(1.0f, std::abs(a) + std::abs(b)); };
    auto check = [&](auto get) { return near(get(q[0]) + get(q[2]), get(q[1]) + get(q[3])); };
    return check([](const DrawVertex& v) { return v.position.x; }) &&
           check([](const DrawVertex& v) { return v.position.y; }) &&
           check([](const DrawVertex& v) { return v.uv.x; }) && check([](const DrawVertex& v) { return v.uv.y; }) &&
           check([](const DrawVertex& v) { return v.color.r; }) && check([](const DrawVertex& v) { return v.color.g; }) &&
           check([](const DrawVertex& v) { return v.color.b; }) && check([](const DrawVertex& v) { return v.color.a; });
}

// Sprites and particles have one colour per quad; trails fade along theirs.
bool SameColour(const DrawVertex* q) {
    return q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
}

// shade is taken by value because the fast flag and tint are filled in per quad.
void DrawQuad(const DrawVertex* q, const PixelRect& clip, const Sampler& sampler, Shade shade, Image& target) {
    shade.fast = shade.blend == BlendMode::Alpha && shade.overlay.a <= 0 && shade.dissolve <= 0 && SameColour(q);
    if (shade.fast) {
        const Color& c = q[0].color;
        float a = std::clamp(c.a, 0.0f, 1.0f);
        auto k = [&](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); };
        // Colour is multiplied by alpha here, so that tinting a premultiplied texel gives a
        // premultiplied result.
        shade.tint[0] = k(c.r * a), shade.tint[1] = k(c.g * a), shade.tint[2] = k(c.b * a), shade.tint[3] = k(a);
    }
    Plane plane;
    if (IsParallelogram(q)) {
        if (!MakePlane(q[0], q[1], q[2], plane) && !MakePlane(q[0], q[2], q[3], plane)) return;
        const DrawVertex* v[4] = {&q[0], &q[1], &q[2], &q[3]};
        FillConvex(v, 4, plane, clip, sampler, shade, target);
        return;
    }
    // One plane can't describe this quad, so it is split along the diagonal 0-2. The edge rule
    // gives each pixel centre on the diagonal to one half only.
    const DrawVertex* t1[3] = {&q[0], &q[1], &q[2]};
    if (MakePlane(q[0], q[1], q[2], plane)) FillConvex(t1, 3, plane, clip, sampler, shade, target);
    const DrawVertex* t2[3] = {&q[0], &q[2], &q[3]};
    if (MakePlane(q[0], q[2], q[3], plane)) FillConvex(t2, 3, plane, clip, sampler, shade, target);
}

Sampler MakeSampler(TextureHandle texture) {
    Sampler s;
    // No texture means solid colour: null pixels sample as white and the vertex colour passes
    // through.
    if (!texture) return s;
    const TextureImage* image = Textures::Get(texture);
    if (!image) {
        // A texture destroyed under a live quad draws nothing rather than a white block.
        static const uint8_t kTransparent[4] = {0, 0, 0, 0};
        s.pixels = kTransparent;
        return s;
    }
    // A bare pointer into the texture, read by several threads at once: textures must not change
    // or go away during a Draw.
    s.pixels = image->pixels.data();
    s.width = image->width, s.height = image->height;
    s.nearest = image->filter == TextureFilter::Nearest;
    s.noiseWidth = float(image->width), s.noiseHeight = float(image->height);
    return s;
}

// Overwrites rather than blends, alpha included, and stores the colour premultiplied.
void ClearRect(Image& target, const PixelRect& r, Color c) {
    auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    uint8_t px[4] = {q(c.r * c.a), q(c.g * c.a), q(c.b * c.a), q(c.a)};
    for (int y = r.y; y < r.yMax(); ++y) {
        uint8_t* row = target.rowFromTop(target.height() - 1 - y);
        for (int x = r.x; x < r.xMax(); ++x) std::copy(px, px + 4, row + size_t(x) * 4);
    }
}

// Draws every item of the list that touches the band of rows.
void DrawBand(const DrawList& list, Image& target, const PixelRect& band) {
    const std::vector<DrawItem>& items = list.items();
    const std::vector<DrawVertex>& vertices = list.vertices();
    // Carried from pass to pass, so the list must be sorted by pass; an item out of order would
    // halt the walk there.
    size_t next = 0;
    for (uint32_t p = 0; p < list.passes().size(); ++p) {
        const DrawPass& pass = list.passes()[p];
        // Done even for a pass without items.
        if (pass.clear) ClearRect(target, pass.viewport.Intersect(band), pass.clearColor);
        for (; next < items.size() && items[next].pass == p; ++next) {
            const DrawItem& item = items[next];
            // Confining the clip to the band is what keeps threads out of each other's rows.
            PixelRect clip = item.clip.Intersect(band);
            if (clip.isEmpty()) continue;
            Sampler sampler = MakeSampler(item.texture);
            Shade shade{{item.overlay.r, item.overlay.g, item.overlay.b, std::clamp(item.overlay.a, 0.0f, 1.0f)},
                        item.dissolve, item.blend};
            // Four vertices make a quad; an incomplete group at the end is ignored.
            for (uint32_t v = 0; v + 4 <= item.vertexCount; v += 4)
                DrawQuad(&vertices[item.firstVertex + v], clip, sampler, shade, target);
        }
    }
}

}  // namespace

// A fixed crew of threads that each draw one band of the frame the main thread hands out.
class SoftwareRasterizer::Workers {
public:
    explicit Workers(int count) {
        // Starts at 1 because share 0 is drawn by the thread that calls Draw.
        for (int i = 1; i < count; ++i) threads_.emplace_back([this, i] { Run(i); });
        // The threads read this only after Draw has published a generation under the mutex, by
        // which time it is set.
        bands_ = count;
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so a thread between its check and its sleep can't miss the
            // wake-up.
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void Draw(const DrawList& list, Image& target) {
        {
            std::lock_guard lock(mutex_);
            list_ = &list, target_ = &target;
            pending_ = bands_ - 1;
            // The new number is what tells each thread that there is a frame it hasn't drawn.
            ++generation_;
        }
        wake_.notify_all();
        DrawShare(0);
        std::unique_lock lock(mutex_);
        // The list and target are only borrowed for this call, so it may not return while a thread
        // still uses them.
        done_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void DrawShare(int index) {
        // Rounded up so the shares cover every row: 10 rows in 4 bands make 3, 3, 3 and 1. With
        // few rows the later shares have none left, hence the test for an empty band.
        int h = target_->height(), rows = (h + bands_ - 1) / bands_;
        PixelRect band{0, index * rows, target_->width(), std::min(rows, h - index * rows)};
        if (!band.isEmpty()) DrawBand(*list_, *target_, band);
    }
    void Run(int index) {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                // Comparing with seen makes a thread draw each generation once, even after a
                // spurious wake-up.
                wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
                if (stopping_) return;
                seen = generation_;
            }
            DrawShare(index);
            // Drawing itself runs unlocked; the lock guards only the count, and the last thread to
            // finish wakes Draw.
            std::lock_guard lock(mutex_);
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const DrawList* list_ = nullptr;
    Image* target_ = nullptr;
    uint64_t generation_ = 0;
    int pending_ = 0;
    int bands_ = 1;
    bool stopping_ = false;
};

// hardware_concurrency may return 0, which the clamp turns into 1. An explicit count is taken as
// it is, without the limit of 8.
SoftwareRasterizer::SoftwareRasterizer(RasterizerConfig config)
    : threads_(config.threads > 0 ? config.threads : std::clamp(int(std::thread::hardware_concurrency()), 1, 8)) {}

SoftwareRasterizer::~SoftwareRasterizer() = default;

int SoftwareRasterizer::threadCount() const { return threads_; }

// A target of matching size isn't wiped first, so old pixels remain wherever no pass clears.
void SoftwareRasterizer::Draw(const DrawList& list, Image& target) {
    if (target.width() != list.width() || target.height() != list.height())
        target.Resize(list.width(), list.height());
    if (threads_ == 1) return DrawBand(list, target, {0, 0, target.width(), target.height()});
    // Threads are started at the first draw that needs them and reused from then on.
    if (!workers_) workers_ = std::make_unique<Workers>(threads_);
    workers_->Draw(list, target);
}

// Restores straight colour in place by a rounded division: 64 at alpha 128 becomes (16320 + 64) /
// 128 = 128. Alpha 0 has nothing to divide by and 255 changes nothing, so both are skipped.
void Unpremultiply(Image& image) {
    std::vector<uint8_t>& p = image.pixels();
    for (size_t i = 0; i < p.size(); i += 4) {
        uint32_t a = p[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) p[i + c] = uint8_t(std::min<uint32_t>(255, (p[i + c] * 255 + a / 2) / a));
    }
}

}  // namespace engine
