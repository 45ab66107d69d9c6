#pragma once
// Glyph atlas: the game font's glyphs, each rasterised once per face (pixel size and outline)
// into shared texture pages, so that a label whose text changes often is drawn as one quad per
// glyph and never rasterised again. Glyphs are stored white, their coverage in alpha, and take
// their colour from the quad's tint.
//
// A glyph's image is the face's one-character render: as tall as the face's line box, its
// origin at the pen position of the line's top, so glyphs of a line sit side by side the way
// the face renders a whole line. Advances are the plain face's, fractional (measured once from
// runs of the glyph), so that a line is as wide as the face measures it to within a pixel.
//
// Pages are 512 pixels square and added as needed; new glyphs reach the textures at the next
// Flush. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/core/vector_math.h"
#include "engine/render/texture.h"

namespace engine::ui {

struct Glyph {
    TextureHandle texture;  // empty for a glyph that shows nothing (a space)
    Rect uv;                // in the page, v = 0 at the top
    float width = 0, height = 0;  // pixels
    float advance = 0;            // pixels, of the plain face
};

namespace GlyphAtlas {

// The glyph of a code point in the face of that pixel size and outline, advancing by the plain
// face's measure; null when the font cannot be opened. Rasterised on first use; the pointer
// stays valid for the process.
const Glyph* Get(int pixelSize, int outline, char32_t codepoint);
// Sends pages that gained glyphs to their textures.
void Flush();
// The width of a line in pixels by the glyphs' advances.
float Measure(int pixelSize, std::string_view utf8);
// Decodes one code point of UTF-8 at `at` and moves past it; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view utf8, size_t& at);
// How many glyphs have been rasterised so far: what the atlas saves is visible here.
int rasterizedGlyphs();

}  // namespace GlyphAtlas
}  // namespace engine::ui
