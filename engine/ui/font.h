#pragma once
// Font: the game's one typeface, DejaVu Sans Bold, staged under the assets' fonts/ folder and
// drawn through SDL_ttf at a pixel size, plain or outlined. The file is read once, and one SDL_ttf
// font reading it from memory serves every face; faces are kept for the process (all made anew
// if the assets path changes); a font file that cannot be opened is logged once, and Get then
// answers null. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/vector_math.h"

namespace engine::ui {

// Straight-alpha RGBA8, rows top first: what Textures::Create takes.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    void Reset(int w, int h);  // transparent
};

class Font {
public:
    // pixelSize is clamped to at least 1; an outline of n pixels grows every glyph by n on each side.
    static Font* Get(int pixelSize, int outline = 0);
    // For start-up: throws std::runtime_error naming the font file when it cannot be opened,
    // since a game without text cannot be played.
    static void Require();
    ~Font();

    int pixelSize() const { return pixelSize_; }
    int outline() const { return outline_; }
    int ascent() const;
    int lineSkip() const;
    // Width of a line of text in pixels (measure with the plain face to lay text out).
    int Measure(std::string_view utf8) const;
    // Draws a line of text with the top-left of its box (outline included) at (x, y), blending
    // over what the image holds.
    void Render(std::string_view utf8, Color color, RgbaImage& into, int x, int y) const;
    // One glyph as the face renders a line of it alone, in white with its coverage in alpha;
    // `into` takes the render's size (empty when the face has nothing to show).
    void RenderGlyph(char32_t codepoint, RgbaImage& into) const;

private:
    Font(int pixelSize, int outline);

    int pixelSize_;
    int outline_;
};

}  // namespace engine::ui
