/*
 * Looks glyphs up by face and code point and, on a miss, renders one through Font, copies it into
 * a shared page and remembers where it went. Pages fill left to right in shelves, and space once
 * given out is not taken back. The page's pixels in memory are the master copy: rasterising writes
 * there and marks the page dirty, and Flush uploads it afterwards. Flush therefore has to run
 * between the last Get and the drawing that uses its glyphs.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/font.h"

namespace engine::ui {
namespace {

constexpr int kPageSize = 512;
constexpr int kPadding = 1;  // transparent texels between glyphs, so filtering never bleeds

struct Page {
    RgbaImage image;
    TextureHandle texture;
    // The next free spot, and the height of the tallest glyph on the current shelf, which decides
    // how far down the next shelf starts.
    int x = kPadding, y = kPadding, shelf = 0;
    bool dirty = false;
};

struct Atlas {
    std::vector<std::unique_ptr<Page>> pages;
    // Keyed by face and code point; node-based, so references handed out stay valid.
    std::unordered_map<uint64_t, Glyph> glyphs;
    // Overwritten by each rasterisation, so its pixels must be copied to a page before the next
    // one.
    RgbaImage scratch;
    int rasterized = 0;
};

Atlas& TheAtlas() {
    static Atlas atlas;
    return atlas;
}

// Packs the three parts into separate bit ranges: the code point below bit 24, the outline from
// bit 24 and the pixel size from bit 40. An outline of 65536 or more would run into the size and
// make two faces share a key.
uint64_t KeyOf(int pixelSize, int outline, char32_t codepoint) {
    return uint64_t(pixelSize) << 40 | uint64_t(outline) << 24 | uint64_t(codepoint);
}

// A free spot of w x h, opening a shelf or a page when needed.
Page& Reserve(Atlas& atlas, int w, int h, int& x, int& y) {
    if (atlas.pages.empty()) atlas.pages.push_back(std::make_unique<Page>());
    // Only the newest page is tried; gaps left in earlier ones stay unused.
    Page* page = atlas.pages.back().get();
    // With x at 480, a glyph 40 wide would need 521 of the 512 texels, so it starts a new shelf
    // below the tallest glyph of this one.
    if (page->x + w + kPadding > kPageSize) page->x = kPadding, page->y += page->shelf + kPadding, page->shelf = 0;
    if (page->y + h + kPadding > kPageSize) {
        atlas.pages.push_back(std::make_unique<Page>());
        page = atlas.pages.back().get();
    }
    if (page->image.width == 0) page->image.Reset(kPageSize, kPageSize);
    x = page->x, y = page->y;
    page->x += w + kPadding;
    page->shelf = std::max(page->shelf, h);
    return *page;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12), out += char(0x80 | (c >> 6 & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18), out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F)), out += char(0x80 | (c & 0x3F));
    }
}

// The plain face's advance of a code point, fractional: the face lays lines out in fractions of
// a pixel, and one glyph's whole-pixel advance would drift a few pixels over a line. The
// difference of two runs of the glyph cancels the bearings at the runs' ends.
float FractionalAdvance(const Font& plain, char32_t codepoint) {
    // The run holds 17 copies, one more than kRun, so taking away a single copy leaves 16
    // advances. If one measures 10 and the run 163, the advance is 153 / 16 = 9.5625.
    constexpr int kRun = 16;
    std::string one, run;
    AppendUtf8(one, codepoint);
    for (int i = 0; i <= kRun; ++i) run += one;
    return float(plain.Measure(run) - plain.Measure(one)) / kRun;
}

Glyph Rasterize(Atlas& atlas, const Font& face, const Font& plain, char32_t codepoint) {
    Glyph glyph;
    glyph.advance = FractionalAdvance(plain, codepoint);
    face.RenderGlyph(codepoint, atlas.scratch);
    const RgbaImage& image = atlas.scratch;
    ++atlas.rasterized;
    bool visible = false;
    // Looks at the alpha byte of each pixel until one is set. A space can have a full line box yet
    // no coverage, and then takes no room in a page.
    for (size_t i = 3; i < image.pixels.size() && !visible; i += 4) visible = image.pixels[i] != 0;
    // The size check is what lets Reserve assume that a glyph fits on an empty page. A glyph
    // refused here keeps its advance but has no texture, so the text after it stays in place.
    if (!visible || image.width + 2 * kPadding > kPageSize || image.height + 2 * kPadding > kPageSize) return glyph;
    int x = 0, y = 0;
    Page& page = Reserve(atlas, image.width, image.height, x, y);
    for (int row = 0; row < image.height; ++row)
        std::memcpy(page.image.pixels.data() + (size_t(y + row) * kPageSize + size_t(x)) * 4,
                    image.pixels.data() + size_t(row) * size_t(image.width) * 4, size_t(image.width) * 4);
    page.dirty = true;
    // The glyph stores the handle by value, so the texture must exist before the entry is made
    // rather than wait for Flush.
    if (!page.texture) page.texture = Textures::Create(kPageSize, kPageSize, page.image.pixels.data());
    glyph.texture = page.texture;
    glyph.uv = {float(x) / kPageSize, float(y) / kPageSize, float(image.width) / kPageSize,
                float(image.height) / kPageSize};
    glyph.width = float(image.width), glyph.height = float(image.height);
    return glyph;
}

}  // namespace

namespace GlyphAtlas {

const Glyph* Get(int pixelSize, int outline, char32_t codepoint) {
    Atlas& atlas = TheAtlas();
    uint64_t key = KeyOf(pixelSize, outline, codepoint);
    auto it = atlas.glyphs.find(key);
    if (it != atlas.glyphs.end()) return &it->second;
    Font* face = Font::Get(pixelSize, outline);
    Font* plain = outline > 0 ? Font::Get(pixelSize) : face;
    // A failure is not stored, so the next call for this glyph asks Font again.
    if (!face || !plain) return nullptr;
    return &atlas.glyphs.emplace(key, Rasterize(atlas, *face, *plain, codepoint)).first->second;
}

void Flush() {
    for (auto& page : TheAtlas().pages) {
        if (!page->dirty) continue;
        page->dirty = false;
        if (!Textures::IsAlive(page->texture)) page->texture = Textures::Create(kPageSize, kPageSize, page->image.pixels.data());
        else Textures::Update(page->texture, kPageSize, kPageSize, page->image.pixels.data());
    }
}

// Goes through Get, so measuring also rasterises glyphs not seen before. Glyphs without a font add
// nothing.
float Measure(int pixelSize, std::string_view utf8) {
    float width = 0;
    for (size_t at = 0; at < utf8.size();)
        if (const Glyph* g = Get(pixelSize, 0, NextCodepoint(utf8, at))) width += g->advance;
    return width;
}

// Needs at < s.size(). On malformed input only the lead byte is consumed, so decoding resumes at
// the byte after it.
char32_t NextCodepoint(std::string_view s, size_t& at) {
    uint8_t lead = uint8_t(s[at++]);
    if (lead < 0x80) return lead;
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || at + size_t(extra) > s.size()) return 0xFFFD;
    // Keeps the payload bits of the lead: 5, 4 or 3 of them for 1, 2 or 3 further bytes. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    char32_t c = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        uint8_t next = uint8_t(s[at + size_t(i)]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = c << 6 | (next & 0x3F);
    }
    at += size_t(extra);
    return c;
}

int rasterizedGlyphs() { return TheAtlas().rasterized; }

}  // namespace GlyphAtlas
}  // namespace engine::ui
