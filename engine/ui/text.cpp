#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Measures with the same Font that Rasterize renders with. It holds a reference, so the Font must
// outlive the adapter.
class FontAdapter final : public FontMetrics {
public:
    explicit FontAdapter(const Font& font) : font_(font) {}
    float ascent() const override { return float(font_.ascent()); }
    float lineHeight() const override { return float(font_.lineSkip()); }
    float Measure(std::string_view utf8) const override { return float(font_.Measure(utf8)); }

private:
    const Font& font_;
};

// Measures by the glyph atlas's advances, so that layout and glyph drawing agree.
class GlyphMetrics final : public FontMetrics {
public:
    explicit GlyphMetrics(const Font& font) : font_(font) {}
    float ascent() const override { return float(font_.ascent()); }
    float lineHeight() const override { return float(font_.lineSkip()); }
    float Measure(std::string_view utf8) const override { return GlyphAtlas::Measure(font_.pixelSize(), utf8); }

private:
    const Font& font_;
};

// A line that needs no breaking and no icons, which is what often-changing labels hold.
bool IsPlainLine(std::string_view text) { return text.find_first_of("<\r\n") == std::string_view::npos; }

// Horizontal 0 / 0.5 / 1 from the left; vertical 0 / 0.5 / 1 from the top.
Vector2 AlignmentFactors(TextAnchor anchor) {
    // Relies on the enumerators running row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2
    // gives 1 across and 5 / 3 = 1 gives 0.5 down.
    int i = int(anchor);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

HorizontalAlignment HorizontalOf(TextAnchor anchor) {
    switch (int(anchor) % 3) {
        case 1: return HorizontalAlignment::Center;
        case 2: return HorizontalAlignment::Right;
        default: return HorizontalAlignment::Left;
    }
}

// Alpha is left out, so a fading label keeps its RasterKey and is not rasterised again.
uint32_t PackRgb(Color c) {
    auto byte = [](float v) { return uint32_t(std::lround(Mathf::Clamp01(v) * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Color UnpackRgb(uint32_t rgb) {
    return {float((rgb >> 16) & 0xFF) / 255, float((rgb >> 8) & 0xFF) / 255, float(rgb & 0xFF) / 255, 1};
}

// At least 1, because 0 in a RasterKey means no outline or no wrapping: an outline of 0.3 pixels
// still gets one pixel, and a rectangle of zero width still wraps.
int ToPixels(float units, float pixelsPerUnit) { return std::max(1, int(std::lround(units * pixelsPerUnit))); }

}  // namespace

Text::~Text() { Textures::Destroy(texture_); }

void Text::SetText(std::string text) {
    if (text == text_) return;
    // Assigning keeps the label's buffer, so a counter's new text allocates nothing.
    text_.assign(text);
    dirty_ = true;
    // Changes made before the first whole-label rasterisation do not count towards the switch, so
    // setting up a label in several steps leaves it in whole-label mode.
    if (rendering_ != TextRendering::Auto || drawsGlyphs_ || rasterizations_ == 0) return;
    double now = Time::unscaledTime();
    // Compares with the previous counted change: changes at 10.0 and 10.4 seconds switch to
    // glyphs, changes at 10.0 and 11.5 do not. The initial -1e9 keeps the first one from
    // switching.
    if (now - lastTextChange_ < 1.0) UseGlyphs();
    lastTextChange_ = now;
}

// Going back to Auto leaves the current mode as it is; only WholeLabel takes a label off the glyph
// atlas.
void Text::SetRendering(TextRendering rendering) {
    rendering_ = rendering;
    if (rendering == TextRendering::Glyphs) UseGlyphs();
    if (rendering == TextRendering::WholeLabel && drawsGlyphs_) drawsGlyphs_ = false, dirty_ = true;
}

void Text::UseGlyphs() {
    if (drawsGlyphs_) return;
    drawsGlyphs_ = true;
    dirty_ = true;
    Textures::Destroy(texture_);
    texture_ = {};
    // A plain line is laid out as one run in place: its room is made while the label is built,
    // not at its first draw (a pooled number first shown in the middle of a fight).
    layout_.runs.reserve(1);
}

void Text::SetFontSize(float size) {
    // Written as !(size > 0) so that NaN is refused too; the second test refuses infinity.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Error("Text '" + gameObject().name() + "': a font size must be positive, got " + std::to_string(size));
        return;
    }
    // Combined with |= so that setting an unchanged value cannot clear a change still waiting for
    // Draw.
    dirty_ |= size != fontSize_;
    fontSize_ = size;
}

void Text::SetAlignment(TextAnchor alignment) {
    dirty_ |= alignment != alignment_;
    alignment_ = alignment;
}

void Text::SetWrapping(bool wrap) {
    dirty_ |= wrap != wrapping_;
    wrapping_ = wrap;
}

void Text::SetOutline(float width, Color color) {
    width = std::max(width, 0.0f);
    dirty_ |= width != outlineWidth_ || color != outlineColor_;
    outlineWidth_ = width;
    outlineColor_ = color;
}

void Text::SetInlineSprites(std::vector<Sprite> sprites) {
    dirty_ |= sprites != inlineSprites_;
    inlineSprites_ = std::move(sprites);
}

float Text::canvasScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1;
}

// The pixel values that decide whether a cached result still fits: size 36 at 1.5 pixels per unit
// gives 54. The rectangle's width enters only while wrapping, so resizing an unwrapped label costs
// no new layout.
Text::RasterKey Text::KeyFor(float pixelsPerUnit, float rectWidth) const {
    return {.pixelSize = ToPixels(fontSize_, pixelsPerUnit),
            .outline = outlineWidth_ > 0 ? ToPixels(outlineWidth_, pixelsPerUnit) : 0,
            .wrapWidth = wrapping_ ? ToPixels(rectWidth, pixelsPerUnit) : 0,
            .rgb = PackRgb(color())};
}

TextLayout Text::LayOut(const RasterKey& key) const {
    Font* font = Font::Get(key.pixelSize);
    if (!font) return {};
    FontAdapter metrics(*font);
    return LayOutText(text_, metrics,
                      {.maxWidth = float(key.wrapWidth), .alignment = HorizontalOf(alignment_),
                       .indexedSprites = inlineSprites_});
}

float Text::preferredWidth() const {
    float scale = canvasScale();
    RasterKey key = KeyFor(scale, 0);
    // A line drawn glyph by glyph is as wide as its glyphs' advances (as LayOutGlyphs places
    // them): measured without a layout, so a counter changing every frame asks it for free.
    if (drawsGlyphs_ && IsPlainLine(text_)) return GlyphAtlas::Measure(key.pixelSize, text_) / scale;
    // With wrapping on, KeyFor turns the width 0 into 1 pixel, which would break the text at every
    // space; 0 switches wrapping off.
    key.wrapWidth = 0;
    return LayOut(key).width / scale;
}

float Text::preferredHeight() const {
    float scale = canvasScale();
    return LayOut(KeyFor(scale, rectTransform().rect().width)).height / scale;
}

void Text::PrepareGlyphs(std::string_view characters) const {
    if (!drawsGlyphs_) return;
    RasterKey key = KeyFor(canvasScale(), 0);
    for (size_t at = 0; at < characters.size();) {
        char32_t c = GlyphAtlas::NextCodepoint(characters, at);
        GlyphAtlas::Get(key.pixelSize, 0, c);
        if (key.outline > 0) GlyphAtlas::Get(key.pixelSize, key.outline, c);
    }
    GlyphAtlas::Flush();
}

// The glyph-mode counterpart of Rasterize: it fills layout_ and the atlas but makes no texture and
// does not count as a rasterisation.
void Text::LayOutGlyphs(const RasterKey& key) {
    Font* font = Font::Get(key.pixelSize);
    Font* outline = key.outline > 0 ? Font::Get(key.pixelSize, key.outline) : nullptr;
    if (!font || (key.outline > 0 && !outline)) {
        layout_ = {};  // stays dirty, as a whole label does (Font logged why)
        return;
    }
    float width = IsPlainLine(text_) ? GlyphAtlas::Measure(key.pixelSize, text_) : 0;
    // A single line that fits needs no breaking, and since it is itself the widest line, alignment
    // cannot shift it: its run starts at x = 0. Anything else goes through LayOutText.
    if (IsPlainLine(text_) && (key.wrapWidth == 0 || width <= float(key.wrapWidth))) {
        // One run, laid out in place: the runs and their text keep their buffers.
        layout_.runs.resize(1);
        TextRun& run = layout_.runs[0];
        run.text.assign(text_);
        run.icon = {};
        run.box = {0, 0, width, float(font->lineSkip())};
        run.line = 0;
        layout_.width = width;
        layout_.height = run.box.height;
        layout_.lineCount = 1;
        layout_.missingSprites.clear();
    } else {
        GlyphMetrics metrics(*font);
        layout_ = LayOutText(text_, metrics,
                             {.maxWidth = float(key.wrapWidth), .alignment = HorizontalOf(alignment_),
                              .indexedSprites = inlineSprites_});
        for (const std::string& tag : layout_.missingSprites)
            Log::Warning("Text '" + gameObject().name() + "': no sprite for " + tag);
    }
    // Set only once the fonts were found, so after a failure the next Draw tries again.
    rasterKey_ = key;
    dirty_ = false;
    // Every glyph the label shows is in the atlas before it is drawn.
    for (const TextRun& run : layout_.runs)
        for (size_t at = 0; at < run.text.size();) {
            char32_t c = GlyphAtlas::NextCodepoint(run.text, at);
            GlyphAtlas::Get(key.pixelSize, 0, c);
            if (key.outline > 0) GlyphAtlas::Get(key.pixelSize, key.outline, c);
        }
    GlyphAtlas::Flush();
}

// The common entry for both modes. On success it must leave rasterKey_ equal to key and dirty_
// false, or Draw would repeat the work each frame.
void Text::Rasterize(const RasterKey& key) {
    if (drawsGlyphs_) return LayOutGlyphs(key);
    Font* font = Font::Get(key.pixelSize);
    Font* outline = key.outline > 0 ? Font::Get(key.pixelSize, key.outline) : nullptr;
    if (!font || (key.outline > 0 && !outline)) {
        // Nothing to show; stays dirty so that a font found later is used (Font logged why).
        layout_ = {};
        Textures::Destroy(texture_);
        texture_ = {};
        return;
    }
    layout_ = LayOut(key);
    rasterKey_ = key;
    dirty_ = false;
    ++rasterizations_;
    for (const std::string& tag : layout_.missingSprites)
        Log::Warning("Text '" + gameObject().name() + "': no sprite for " + tag);

    // A label of icons alone needs no texture, as Draw takes the icons from their sprites.
    bool hasGlyphs = std::any_of(layout_.runs.begin(), layout_.runs.end(), [](const TextRun& r) { return !r.isIcon(); });
    if (!hasGlyphs) {
        Textures::Destroy(texture_);
        texture_ = {};
        return;
    }
    int o = key.outline;
    RgbaImage image;
    // Rounded up so that a fractional width loses no pixels, plus the outline on both sides: a
    // layout 100.2 wide with outline 2 gives 101 + 4 = 105.
    image.Reset(int(std::ceil(layout_.width)) + 2 * o, int(std::ceil(layout_.height)) + 2 * o);
    Color fill = UnpackRgb(key.rgb);
    for (const TextRun& run : layout_.runs) {
        if (run.isIcon()) continue;
        int x = int(std::lround(run.box.x)), y = int(std::lround(run.box.y));
        // The outlined face draws each glyph grown by o on every side, so it goes o up and left.
        if (outline) outline->Render(run.text, outlineColor_, image, x, y);
        font->Render(run.text, fill, image, x + o, y + o);
    }
    // A live texture is updated under its existing handle, even when the image size has changed.
    if (Textures::IsAlive(texture_)) Textures::Update(texture_, image.width, image.height, image.pixels.data());
    else texture_ = Textures::Create(image.width, image.height, image.pixels.data());
}

void Text::Draw(const GraphicDrawArgs& args) {
    if (text_.empty()) return;
    RasterKey key = KeyFor(args.pixelsPerUnit, args.rect.width);
    // Must run before layout_ is read below, since the sizes and runs have to belong to this key.
    if (dirty_ || key != rasterKey_) Rasterize(key);

    const Rect& r = args.rect;
    float scale = args.pixelsPerUnit;
    float margin = float(key.outline) / scale;
    float width = layout_.width / scale, height = layout_.height / scale;
    Vector2 align = AlignmentFactors(alignment_);
    // The layout counts y downwards from its top, the rectangle upwards, so the offset is taken
    // from yMax: a label 40 high in a rectangle 100 high, aligned to the middle, starts 30 below
    // the top.
    Vector2 topLeft{r.x + (r.width - width) * align.x, r.yMax() - (r.height - height) * align.y};
    if (args.context.isOverlay()) {
        // Whole screen pixels keep the glyphs as sharp as they were rasterised.
        const Affine2D& m = args.localToWorld;
        // The outlined corner is the one snapped, since the texture starts there. A corner at x =
        // 10.3 on screen needs a move of -0.3, which the inverse turns into local units.
        Vector2 corner = m.TransformPoint({topLeft.x - margin, topLeft.y + margin});
        Vector2 snap{std::round(corner.x) - corner.x, std::round(corner.y) - corner.y};
        topLeft += m.Inverse().TransformVector(snap);
    }

    // White with the label's alpha, because the texture already holds the text colour. Icons
    // therefore fade with the label but do not take on its colour.
    Color tint = Color{1, 1, 1, color().a} * StateTint(args);
    DrawStyle style = args.style;
    if (drawsGlyphs_) DrawGlyphs(args, style, topLeft, tint);
    else DrawWholeLabel(args, style, topLeft, tint);
    for (const TextRun& run : layout_.runs) {
        if (!run.isIcon()) continue;
        style.texture = run.icon.texture();
        // A quad's y is its bottom edge, so the run's lower edge is subtracted: at scale 2, a box
        // from 40 to 80 pixels down has its bottom 40 units below topLeft.
        Rect box{topLeft.x + run.box.x / scale, topLeft.y - run.box.yMax() / scale, run.box.width / scale,
                 run.box.height / scale};
        PushQuad(args, style, box, run.icon.uv(), tint);
    }
}

// The outline margin comes from rasterKey_, the key the texture was made with. The quad grows by
// it on each side, which keeps the fill at topLeft.
void Text::DrawWholeLabel(const GraphicDrawArgs& args, const DrawStyle& style, Vector2 topLeft, Color tint) const {
    if (!texture_) return;
    float scale = args.pixelsPerUnit;
    float margin = float(rasterKey_.outline) / scale;
    float width = layout_.width / scale, height = layout_.height / scale;
    DrawStyle textured = style;
    textured.texture = texture_;
    PushQuad(args, textured, {topLeft.x - margin, topLeft.y - height - margin, width + 2 * margin, height + 2 * margin},
             {0, 0, 1, 1}, tint);
}

// Glyph quads where the whole label's texture would have them: the outlined face's glyphs at the
// pen, the plain ones `outline` pixels right and down, all outlines under all fills.
void Text::DrawGlyphs(const GraphicDrawArgs& args, const DrawStyle& style, Vector2 topLeft, Color tint) const {
    float scale = args.pixelsPerUnit;
    int size = rasterKey_.pixelSize, o = rasterKey_.outline;
    float margin = float(o) / scale;
    Color fill = color();
    // Draws one face for all runs. An unavailable glyph ends the whole pass, not just its run.
    auto pass = [&](int outline, Vector2 origin, Color colour) {
        DrawStyle textured = style;
        for (const TextRun& run : layout_.runs) {
            float pen = run.box.x;
            for (size_t at = 0; at < run.text.size();) {
                const Glyph* g = GlyphAtlas::Get(size, outline, GlyphAtlas::NextCodepoint(run.text, at));
                if (!g) return;
                if (g->texture) {
                    // Only the drawn position is rounded; pen keeps its fraction, so rounding
                    // errors do not add up along the line.
                    float x = std::round(pen), y = std::round(run.box.y);
                    textured.texture = g->texture;
                    PushQuad(args, textured,
                             {origin.x + x / scale, origin.y - (y + g->height) / scale, g->width / scale,
                              g->height / scale},
                             g->uv, colour);
                }
                // Also reached for a glyph without a texture, which draws nothing but still takes
                // its space.
                pen += g->advance;
            }
        }
    };
    if (o > 0) pass(o, {topLeft.x - margin, topLeft.y + margin}, outlineColor_ * tint);
    // The fill's alpha is replaced by 1 because tint already carries it; otherwise an alpha of 0.5
    // would be applied twice and give 0.25.
    pass(0, topLeft, Color{fill.r, fill.g, fill.b, 1} * tint);
}

void Text::OnDestroy() {
    Textures::Destroy(texture_);
    // Cleared so that the destructor, which also destroys texture_, does not pass the old handle
    // again.
    texture_ = {};
    Graphic::OnDestroy();
}

}  // namespace engine::ui
