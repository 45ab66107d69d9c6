/*
 * Collects a frame's quads as vertices plus items that point into them, then orders the items for
 * drawing. Reset starts a frame, BeginPass opens a pass, and quads pushed through a DrawContext
 * are converted to target pixels and stored by AddItem under the newest pass. Sort comes last and
 * moves only items, so vertices stay in submission order. The registered sources live in one list
 * shared by the whole program, which tolerates changes while it is being walked.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    // Disjoint rectangles give a zero size, not a negative one: x 0..10 against x 20..25 yields x0
    // = 20, x1 = 10 and width 0.
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    passes_.clear();
    items_.clear();
    vertices_.clear();
}

uint32_t DrawList::BeginPass(const DrawPass& pass) {
    DrawPass p = pass;
    // Keeps the viewport inside the target, and with it the clip of each item, which AddItem cuts
    // to the viewport.
    p.viewport = p.viewport.Intersect({0, 0, width_, height_});
    passes_.push_back(p);
    return uint32_t(passes_.size() - 1);
}

std::span<DrawVertex> DrawList::AddItem(const DrawStyle& style, uint32_t quadCount) {
    // Without an open pass, items fall into a default one that covers the whole target and clears
    // nothing.
    if (passes_.empty()) BeginPass({.viewport = {0, 0, width_, height_}});
    const DrawPass& pass = passes_.back();
    DrawItem item{
        .pass = uint32_t(passes_.size() - 1),
        .sort = style.sort,
        .serial = style.serial,
        .sequence = uint32_t(items_.size()),
        .texture = style.texture,
        .blend = style.blend,
        .clip = style.clip ? style.clip->Intersect(pass.viewport) : pass.viewport,
        .overlay = style.overlay,
        .dissolve = std::clamp(style.dissolve, 0.0f, 1.0f),
        .firstVertex = uint32_t(vertices_.size()),
        .vertexCount = quadCount * 4,
    };
    uint32_t first = item.firstVertex;
    // Joining only extends the count: an item at vertex 8 with 4 vertices, followed by a matching
    // quad at 12, becomes 8 vertices from 8.
    if (!items_.empty() && JoinsLast(item)) items_.back().vertexCount += item.vertexCount;
    else items_.push_back(item);
    // Growing may move the storage, so the returned pointer is taken afterwards.
    vertices_.resize(vertices_.size() + item.vertexCount);
    return {vertices_.data() + first, quadCount * 4};
}

// An item drawn exactly like the one submitted just before it, whose vertices end the list: the
// two would sort side by side (nothing can come between consecutive submissions of equal keys),
// so one item of both draws the same, at the cost of one.
bool DrawList::JoinsLast(const DrawItem& item) const {
    const DrawItem& last = items_.back();
    return last.firstVertex + last.vertexCount == item.firstVertex && last.pass == item.pass &&
           last.sort.layer == item.sort.layer && last.sort.order == item.sort.order &&
           last.sort.depth == item.sort.depth && last.sort.height == item.sort.height && last.serial == item.serial && last.texture == item.texture &&
           last.blend == item.blend && last.clip == item.clip && last.overlay == item.overlay &&
           last.dissolve == item.dissolve;
}

void DrawList::Sort() {
    // Submission order is the last key, so a plain sort is stable.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        // The first differing key decides: layer 0 with order 5 draws before layer 1 with order 0.
        if (a.pass != b.pass) return a.pass < b.pass;
        if (a.sort.layer != b.sort.layer) return a.sort.layer < b.sort.layer;
        if (a.sort.order != b.sort.order) return a.sort.order < b.sort.order;
        if (a.sort.depth != b.sort.depth) return a.sort.depth > b.sort.depth;
        if (a.sort.height != b.sort.height) return a.sort.height > b.sort.height;
        if (a.serial != b.serial) return a.serial < b.serial;
        return a.sequence < b.sequence;
    });
}

void DrawContext::PushQuad(const DrawStyle& style, const std::array<Vector2, 4>& corners, Rect uv, Color color) {
    std::span<DrawVertex> v = list_.AddItem(style, 1);
    // v grows downwards, so the bottom corners, which come first, take yMax.
    const Vector2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    for (int i = 0; i < 4; ++i) v[i] = {toPixels_.TransformPoint(corners[i]), uvs[i], color};
}

void DrawContext::PushQuads(const DrawStyle& style, std::span<const DrawVertex> vertices) {
    // Rounds down to whole quads: of 7 vertices, 4 are copied.
    std::span<DrawVertex> v = list_.AddItem(style, uint32_t(vertices.size() / 4));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = {toPixels_.TransformPoint(vertices[i].position), vertices[i].uv, vertices[i].color};
}

namespace {
std::vector<DrawSource*>& Sources() {
    static std::vector<DrawSource*> sources;
    return sources;
}
// Depth of nested DrawAll calls; holes are swept only when the outermost ends.
int g_drawing = 0;
}  // namespace

void DrawSources::Add(DrawSource& source) {
    auto& s = Sources();
    if (std::find(s.begin(), s.end(), &source) == s.end()) s.push_back(&source);
}

void DrawSources::Remove(DrawSource& source) {
    auto& s = Sources();
    auto it = std::find(s.begin(), s.end(), &source);
    if (it == s.end()) return;
    // While drawing, leave a hole so the walk's indices stay put; it is swept afterwards.
    if (g_drawing) *it = nullptr;
    else s.erase(it);
}

void DrawSources::DrawAll(DrawContext& context) {
    auto& s = Sources();
    ++g_drawing;
    // Walks by index and rereads the size because Draw may add sources, which can move the
    // storage; those added are drawn in this same walk.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i]) s[i]->Draw(context);
    if (--g_drawing == 0) std::erase(s, nullptr);
}

}  // namespace engine
