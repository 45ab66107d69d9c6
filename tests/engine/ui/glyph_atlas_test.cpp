#include "engine/ui/glyph_atlas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/ui/font.h"

namespace engine::ui {
namespace {

TEST(GlyphAtlasTest, Utf8DecodesCodePointsAndReadsMalformedBytesAsReplacements) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    } cases[] = {
        {"x9", {U'x', U'9'}},
        {"\xC3\xA9", {0xE9}},                            // two bytes
        {"\xE2\x82\xAC" "1", {0x20AC, U'1'}},            // three
        {"\xF0\x9F\x98\x80", {0x1F600}},                 // four
        {"\x80" "a", {0xFFFD, U'a'}},                    // a stray continuation byte
        {"\xE2\x82", {0xFFFD, 0xFFFD}},                  // cut short at the end
        {"\xC3" "a", {0xFFFD, U'a'}},                    // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        for (size_t at = 0; at < c.bytes.size();) decoded.push_back(GlyphAtlas::NextCodepoint(c.bytes, at));
        EXPECT_EQ(decoded, c.expected) << c.bytes;
    }
}

TEST(GlyphAtlasTest, GlyphsAreRasterisedOnceAndLinesMeasureAsTheFontDoes) {
    Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    const Glyph* seven = GlyphAtlas::Get(36, 0, U'7');
    ASSERT_NE(seven, nullptr);
    int rasterized = GlyphAtlas::rasterizedGlyphs();
    EXPECT_EQ(GlyphAtlas::Get(36, 0, U'7'), seven);
    EXPECT_NE(GlyphAtlas::Get(36, 3, U'7'), seven);  // the outlined face is a face of its own
    EXPECT_EQ(GlyphAtlas::rasterizedGlyphs(), rasterized + 1);
    EXPECT_TRUE(seven->texture);
    EXPECT_GT(seven->width, 0);
    EXPECT_GE(seven->height, float(Font::Get(36)->ascent()));  // the line box, not the ink

    const Glyph* space = GlyphAtlas::Get(36, 0, U' ');
    EXPECT_FALSE(space->texture);  // nothing to draw, but room to leave
    EXPECT_GT(space->advance, 0);

    // Fractional advances add up to the face's own line widths, where whole pixels drift.
    for (const char* line : {"0123456789", "Gold 12,345", "Wave 7 AVAWAY", "00:42"})
        for (int size : {17, 24, 36, 48})
            EXPECT_NEAR(GlyphAtlas::Measure(size, line), float(Font::Get(size)->Measure(line)), 1.5f)
                << line << " at " << size;
}

}  // namespace
}  // namespace engine::ui
