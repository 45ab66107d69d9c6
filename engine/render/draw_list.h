#pragma once
// The frame's draw list: everything one rendered frame shows, as quads in target pixels, in
// drawing order. The render system builds it once per frame from the scene (sprite renderers,
// particles, trails) and from every registered DrawSource (the UI), sorts it, and hands the same
// list to whichever backend presents it (OpenGL window or software rasteriser), so the two
// cannot disagree about what is drawn or in which order.
//
// Spaces. Target pixels have their origin at the bottom-left corner of the screen, x right and
// y up: the convention of Camera's screen points and of Input's pointer positions. Texture
// coordinates run 0..1 across a texture with v = 0 at its top row. A quad's four corners go
// counter-clockwise from its bottom-left: bottom-left, bottom-right, top-right, top-left.
//
// Order. One pass per enabled camera by ascending depth, then the screen-space overlay pass.
// Within a pass items sort by sorting layer, then order in layer, then depth (larger world z,
// farther from the viewer, first), then height (larger first: on a layer sorted by height, what
// stands lower on the screen is in front), then the style's serial, then submission order. An
// item's quads draw in their order.
//
// Pixels (the same math in both backends): c = texel * colour (tint, straight alpha); the
// "_Overlay" colour replaces c's colour by the overlay's alpha (c's alpha is kept); "_Disolve"
// d removes the pixels whose noise value lies under d, with a soft edge: 0 intact, 1 gone.
// Blending is "over" in premultiplied alpha, or additive.
//
// For a UI layer: implement DrawSource, register it with DrawSources::Add, and push quads from
// Draw(), which runs once per pass of every rendered frame. Check context.camera() to draw in
// the overlay pass (null: screen pixels) or through one camera (world units). Textures of your
// own (rendered text) come from Textures::Create and Textures::Update (texture.h).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/vector_math.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;

enum class BlendMode : uint8_t { Alpha, Additive };

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // origin bottom-left
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct SortingPosition {
    int layer = 0;     // = 0  sorting layer value ("Default"); lower draws first
    int order = 0;     // = 0  order in layer; lower draws first
    float depth = 0;   // = 0  world z; larger draws first among equals
    float height = 0;  // = 0  world y on a layer sorted by height (else 0); larger draws first among equals
};

struct DrawVertex {
    Vector2 position{};  // target pixels (in DrawContext: the pass's space)
    Vector2 uv{};
    Color color = Color::white();  // straight alpha
};

// How one item is drawn.
struct DrawStyle {
    TextureHandle texture{};          // = none  solid colour; texture coordinates are ignored
    SortingPosition sort{};
    BlendMode blend = BlendMode::Alpha;
    Color overlay = Color::clear();   // = clear  no overlay
    float dissolve = 0;               // = 0  intact; 1 gone
    std::optional<PixelRect> clip{};  // = none  only pixels inside are touched (target pixels)
    uint32_t serial = 0;              // = 0  breaks ties before submission order (renderers: enabling order)
};

struct DrawItem {
    uint32_t pass = 0;
    SortingPosition sort;
    uint32_t serial = 0;
    uint32_t sequence = 0;
    TextureHandle texture;
    BlendMode blend = BlendMode::Alpha;
    PixelRect clip;  // always set: at most the pass's viewport
    Color overlay = Color::clear();
    float dissolve = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // four per quad
};

struct DrawPass {
    PixelRect viewport{};
    bool clear = false;               // = false  keep what earlier passes drew
    Color clearColor = Color::black();
};

class DrawList {
public:
    // Empties the list for a frame drawn into a target of that size; keeps the storage.
    void Reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Items added from now on belong to this pass.
    uint32_t BeginPass(const DrawPass& pass);
    // Appends an item of quadCount quads and returns its vertices to fill (four per quad). The
    // span stays valid until the next AddItem. Quads styled exactly like the item submitted just
    // before join that item (the glyphs of a line of labels, a row of tiles): what is drawn and in
    // which order stays the same, with fewer items to sort.
    std::span<DrawVertex> AddItem(const DrawStyle& style, uint32_t quadCount);

    // Puts the items in drawing order (stable).
    void Sort();

    const std::vector<DrawPass>& passes() const { return passes_; }
    // In drawing order after Sort().
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    size_t quadCount() const { return vertices_.size() / 4; }

private:
    bool JoinsLast(const DrawItem& item) const;

    int width_ = 0, height_ = 0;
    std::vector<DrawPass> passes_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> sorted_;
    std::vector<DrawVertex> vertices_;
};

// One pass of the frame as a DrawSource sees it: a camera's view in world units, or the
// screen-space overlay in target pixels.
class DrawContext {
public:
    DrawContext(DrawList& list, const Camera* camera, const Affine2D& toPixels, PixelRect viewport)
        : list_(list), camera_(camera), toPixels_(toPixels), viewport_(viewport) {}

    // The camera of this pass, or null in the overlay pass.
    const Camera* camera() const { return camera_; }
    bool isOverlay() const { return camera_ == nullptr; }
    int screenWidth() const { return list_.width(); }
    int screenHeight() const { return list_.height(); }
    PixelRect viewport() const { return viewport_; }
    // A point of this pass's space in target pixels.
    Vector2 ToPixels(Vector2 p) const { return toPixels_.TransformPoint(p); }

    // One quad; corners counter-clockwise from the bottom-left in the pass's space; uv is the
    // texture rectangle (v = 0 at the top) mapped onto it.
    void PushQuad(const DrawStyle& style, const std::array<Vector2, 4>& corners, Rect uv, Color color);
    // Several quads of one item, four vertices each, positions in the pass's space.
    void PushQuads(const DrawStyle& style, std::span<const DrawVertex> vertices);

private:
    DrawList& list_;
    const Camera* camera_;
    Affine2D toPixels_;
    PixelRect viewport_;
};

class DrawSource {
public:
    virtual ~DrawSource() = default;
    // Once per pass of every rendered frame, after the scene's renderers of that pass.
    virtual void Draw(DrawContext& context) = 0;
};

// The registered sources, drawn in registration order (sorting decides the final order).
// Main thread; a source removes itself before it dies.
namespace DrawSources {
void Add(DrawSource& source);
void Remove(DrawSource& source);
void DrawAll(DrawContext& context);
}  // namespace DrawSources

}  // namespace engine
