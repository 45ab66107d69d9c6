#pragma once
// Text: a label in the game's font, placed in its rectangle by its alignment, wrapped at the
// rectangle's width when wrapping is on, optionally outlined (numbers over the field), with
// inline sprite tags (text_layout.h) drawn as icons in the line.
//
// A label is rasterised at the screen's resolution (font size x the canvas's pixels per unit)
// into one texture of the render module's store, and again only when what it shows changes: its
// text, size, colour (alpha aside), outline, alignment, inline sprites, or, while wrapping, its
// width in pixels. Per frame an unchanged label costs only its quads (one for the glyphs, one per
// icon): alpha, group fades and state tints are applied when drawing.
//
// A label whose text changes often (a counter, the gold, damage numbers) is drawn instead glyph
// by glyph from the shared glyph atlas (glyph_atlas.h): a changed text then costs its layout and
// one quad per glyph (two when outlined), no rasterising and, in steady state, no allocation.
// TextRendering::Auto moves a label there for good once its text has changed twice within a
// second after it was first drawn; labels set once keep their whole-label texture and look. The
// glyph drawing shows the same glyphs of the same faces; a line's glyphs may sit up to a pixel
// from where the whole-label render puts them, and a fading outlined label shows its outline
// through the fill where the whole label fades as one picture.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class TextRendering {
    Auto,        // one texture, glyphs once the text changes often
    WholeLabel,  // always one texture
    Glyphs,      // always from the glyph atlas
};

class Text final : public Graphic {
public:
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Canvas units: the font's pixel size on a canvas of scale 1.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool wrapping() const { return wrapping_; }
    void SetWrapping(bool wrap);
    float outlineWidth() const { return outlineWidth_; }
    Color outlineColor() const { return outlineColor_; }
    // A width of 0 removes the outline.
    void SetOutline(float width, Color color = Color::black());
    // What <sprite=N> refers to.
    const std::vector<Sprite>& inlineSprites() const { return inlineSprites_; }
    void SetInlineSprites(std::vector<Sprite> sprites);

    // Size of the text without wrapping, and its height wrapped at the current width, in canvas
    // units at the canvas's current scale.
    float preferredWidth() const;
    float preferredHeight() const;

    TextRendering rendering() const { return rendering_; }
    void SetRendering(TextRendering rendering);
    // Whether the label is drawn from the glyph atlas now.
    bool drawsGlyphs() const { return drawsGlyphs_; }
    // Puts the characters in the glyph atlas in the faces this label draws them with at the
    // canvas's current scale, so that showing them later rasterises nothing (a counter's digits,
    // made ready before play). Nothing for a label drawn whole.
    void PrepareGlyphs(std::string_view characters) const;

    // How many times the label has been rasterised as a whole: what the cache saves is visible here.
    int rasterizations() const { return rasterizations_; }

    void Draw(const GraphicDrawArgs& args) override;
    void OnDestroy() override;

private:
    struct RasterKey {
        int pixelSize = 0;
        int outline = 0;
        int wrapWidth = 0;  // 0 when not wrapping
        uint32_t rgb = 0;
        bool operator==(const RasterKey&) const = default;
    };
    RasterKey KeyFor(float pixelsPerUnit, float rectWidth) const;
    TextLayout LayOut(const RasterKey& key) const;
    void Rasterize(const RasterKey& key);
    void LayOutGlyphs(const RasterKey& key);
    void DrawGlyphs(const GraphicDrawArgs& args, const DrawStyle& style, Vector2 topLeft, Color tint) const;
    void DrawWholeLabel(const GraphicDrawArgs& args, const DrawStyle& style, Vector2 topLeft, Color tint) const;
    void UseGlyphs();
    float canvasScale() const;

    std::string text_;
    float fontSize_ = 36;  // = 36  canvas units
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrapping_ = true;
    float outlineWidth_ = 0;  // = 0  none
    Color outlineColor_ = Color::black();
    std::vector<Sprite> inlineSprites_;

    // The last rasterisation: its layout in pixels and its texture.
    TextLayout layout_;
    TextureHandle texture_;
    RasterKey rasterKey_;
    bool dirty_ = true;
    int rasterizations_ = 0;
    TextRendering rendering_ = TextRendering::Auto;
    bool drawsGlyphs_ = false;
    double lastTextChange_ = -1e9;  // unscaled seconds, once drawn
};

}  // namespace engine::ui
