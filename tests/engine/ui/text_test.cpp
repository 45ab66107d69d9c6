/*
 * Drives text labels through drawn frames and checks the quads in the draw list, the pixels of
 * their textures, the rasterisation counts and the log. A test sets up a label under the shared
 * canvas, calls DrawFrame, then reads the list through GlyphQuads or Quads, so a setter shows in
 * the quads only after another DrawFrame. Two tests draw the same label twice, as one whole
 * picture and as single glyphs, and compare the two. Rasterisation counts add up over a label's
 * life, so each expected value builds on the steps before it.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include <cstring>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::DrawnQuad;
using testing::UiTest;

class TextTest : public UiTest {
protected:
    // The rectangle is centred on the canvas: on the 1080x1920 screen at scale 1, the default
    // 600x100 runs from x 540 - 300 = 240 to 840 and from y 960 - 50 = 910 to 1010. The position
    // checks below are worked out from these numbers.
    Text& MakeLabel(std::string text, Vector2 size = {600, 100}) {
        RectTransform& r = MakeRect("label", canvas_, {}, size);
        Text& label = r.gameObject().AddComponent<Text>();
        label.SetText(std::move(text));
        label.SetFontSize(40);
        return label;
    }

    // The quads of the label's glyph texture and of its icons.
    std::vector<DrawnQuad> GlyphQuads() {
        // The list holds the quads of every label drawn in the frame, so a test with two labels
        // gets both, and one that builds labels in a loop must destroy each before the next.
        std::vector<DrawnQuad> out;
        for (const DrawnQuad& q : Quads())
            if (!coin_ || q.item->texture != coin_.texture()) out.push_back(q);
        return out;
    }

    RectTransform& canvas_ = MakeCanvas();
    Sprite coin_ = MakeSprite("coin", 32, 32, {}, 0xFFD700FF);
};

TEST_F(TextTest, AnUnchangedLabelIsRasterisedOnce) {
    Text& label = MakeLabel("00:42");
    label.SetWrapping(false);
    for (int i = 0; i < 5; ++i) DrawFrame();
    EXPECT_EQ(label.rasterizations(), 1);
    label.SetText("00:42");
    label.SetColor({1, 1, 1, 0.3f});  // alpha is applied when drawing
    label.rectTransform().SetSizeDelta({500, 100});  // width matters only to a wrapping label
    DrawFrame();
    EXPECT_EQ(label.rasterizations(), 1);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes pile up on one label, so their order matters: the width counts only because the
    // entry before it turned wrapping on. The colour entry keeps the alpha at 0.3 and changes only
    // green and blue, since alpha alone costs no new picture.
    const Change changes[] = {
        {"text", [&] { label.SetText("00:43"); }},
        {"colour", [&] { label.SetColor({1, 0, 0, 0.3f}); }},
        {"size", [&] { label.SetFontSize(48); }},
        {"outline", [&] { label.SetOutline(3); }},
        {"wrapping", [&] { label.SetWrapping(true); }},
        {"width while wrapping", [&] { label.rectTransform().SetSizeDelta({400, 100}); }},
        {"screen scale", [&] { Screen::SetSize(540, 960); }},
    };
    int expected = 1;
    for (const Change& c : changes) {
        c.apply();
        DrawFrame();
        // The second frame finds nothing changed and must not rasterise again, so the count rises
        // by exactly one per entry, from 1 to 8 after all seven.
        DrawFrame();
        EXPECT_EQ(label.rasterizations(), ++expected) << c.what;
    }
}

// A counter is set once a frame; a caption is set once, or again much later.
TEST_F(TextTest, AutoDrawsALabelFromGlyphsOnceItsTextChangesTwiceWithinASecond) {
    Text& caption = MakeLabel("Play");
    Text& counter = MakeLabel("0");
    DrawFrame();
    caption.SetText("Continue");
    counter.SetText("1");
    DrawFrame();
    EXPECT_FALSE(counter.drawsGlyphs());  // one change may be a caption's
    // DrawFrame does not step the runtime, so the clock is moved by hand. The counter changes at 0
    // and 0.5 seconds, two changes within a second; the caption changes at 0 and 2 seconds, too
    // far apart.
    runtime_.time().unscaledTime += 0.5;
    counter.SetText("2");
    runtime_.time().unscaledTime += 1.5;
    caption.SetText("Play");
    DrawFrame();
    EXPECT_FALSE(caption.drawsGlyphs());
    EXPECT_EQ(caption.rasterizations(), 3);
    ASSERT_TRUE(counter.drawsGlyphs());
    // "0" and "1" were whole pictures; "2" came from glyphs and left this count alone.
    EXPECT_EQ(counter.rasterizations(), 2);
    EXPECT_EQ(GlyphQuads().size(), 1u + 1u);  // the caption's texture and the counter's one glyph
    // 3 to 39 brings up all ten digits, the 0 with 10, before the glyph count is noted below.
    for (int i = 3; i < 40; ++i) {
        counter.SetText(std::to_string(i));
        DrawFrame();
    }
    // Every digit has been seen: further counting rasterises nothing, whole or glyph by glyph.
    int glyphs = GlyphAtlas::rasterizedGlyphs();
    for (int i = 40; i < 140; ++i) {
        counter.SetText(std::to_string(i));
        DrawFrame();
    }
    EXPECT_EQ(GlyphAtlas::rasterizedGlyphs(), glyphs);
    EXPECT_EQ(counter.rasterizations(), 2);
    counter.SetRendering(TextRendering::WholeLabel);
    DrawFrame();
    EXPECT_FALSE(counter.drawsGlyphs());
    EXPECT_EQ(counter.rasterizations(), 3);
}

// The glyphs cover what the whole label's picture covers, in its colour: a changing label does
// not jump or change colour when it moves to glyphs.
TEST_F(TextTest, GlyphsSitWhereTheWholeLabelPutsTheirText) {
    struct Case {
        const char* text;
        float outline;
        TextAnchor alignment;
    } cases[] = {
        {"00:42", 0, TextAnchor::UpperLeft},
        {"Gold 12,345", 3, TextAnchor::MiddleCenter},
        {"x99", 2, TextAnchor::LowerRight},
    };
    for (const Case& c : cases) {
        Text& label = MakeLabel(c.text);
        label.SetWrapping(false);
        label.SetOutline(c.outline, Color::FromHex(0x202020FF));
        label.SetAlignment(c.alignment);
        label.SetColor({1, 0.8f, 0.2f, 1});
        label.SetRendering(TextRendering::WholeLabel);
        DrawFrame();
        std::vector<DrawnQuad> whole = GlyphQuads();
        ASSERT_EQ(whole.size(), 1u) << c.text;
        // The picture's ink, in screen pixels.
        const TextureImage& image = *Textures::Get(whole[0].item->texture);
        // The bounds start crossed over, so the first pixel with any alpha sets both. Alpha is the
        // fourth byte of each pixel.
        int left = image.width, right = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] > 0)
                    left = std::min(left, x), right = std::max(right, x);
        // right is the last inked column, and its pixel ends one further on, hence the + 1. Adding
        // columns to a screen position relies on the texture being drawn one texel to a screen
        // pixel.
        float inkLeft = whole[0].min().x + float(left), inkRight = whole[0].min().x + float(right + 1);

        label.SetRendering(TextRendering::Glyphs);
        // This frame resets the list that whole's item pointers lead into. From here on only the
        // corners copied into whole are read.
        DrawFrame();
        std::vector<DrawnQuad> glyphs = GlyphQuads();
        // Spaces get no quad, and an outline adds a second quad for each visible glyph: "Gold
        // 12,345" has 11 characters, 10 of them visible, so it comes to 20 quads.
        size_t visible = std::string(c.text).size() - std::count(c.text, c.text + std::strlen(c.text), ' ');
        ASSERT_EQ(glyphs.size(), visible * (c.outline > 0 ? 2 : 1)) << c.text;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const DrawnQuad& q : glyphs) {
            minX = std::min(minX, q.min().x), maxX = std::max(maxX, q.max().x);
            minY = std::min(minY, q.min().y), maxY = std::max(maxY, q.max().y);
        }
        EXPECT_NEAR(minY, whole[0].min().y, 1) << c.text;
        EXPECT_NEAR(maxY, whole[0].max().y, 1) << c.text;
        // Glyph quads hold each glyph's whole render, bearings included: they reach past the ink.
        EXPECT_LE(minX, inkLeft + 1) << c.text;
        EXPECT_GE(maxX, inkRight - 1) << c.text;
        EXPECT_NEAR(minX, whole[0].min().x, 2) << c.text;
        EXPECT_NEAR(maxX, whole[0].max().x, 3) << c.text;
        // Outlines first, in their colour, then the fills in the label's.
        Color fill = glyphs.back().color(), outline = glyphs.front().color();
        EXPECT_NEAR(fill.g, 0.8f, 0.01f) << c.text;
        if (c.outline > 0) EXPECT_NEAR(outline.r, 0x20 / 255.0f, 0.01f) << c.text;
        // The label must be gone before the next case, or its quads would be counted with the next
        // label's and the size check on whole would fail.
        Object::Destroy(&label.gameObject());
        runtime_.Step(0.016);
    }
}

// What one line cannot hold (icons, breaks, wrapping) goes through the full layout, by the
// glyphs' own advances: lines, icons and alignment come out where the whole label has them.
TEST_F(TextTest, GlyphsKeepTheLinesIconsAndWrappingOfTheWholeLabel) {
    struct Case {
        const char* text;
        Vector2 size;
        bool wrapping;
    } cases[] = {
        {"Pay 200 <sprite name=coin> now", {600, 100}, true},
        {"Kills\n1234", {600, 200}, false},
        {"Do you want to reroll your choices?", {300, 300}, true},
    };
    for (const Case& c : cases) {
        Text& label = MakeLabel(c.text, c.size);
        label.SetWrapping(c.wrapping);
        label.SetAlignment(TextAnchor::MiddleCenter);
        label.SetRendering(TextRendering::WholeLabel);
        DrawFrame();
        std::vector<DrawnQuad> icons = Quads(coin_.texture());
        DrawnQuad whole = GlyphQuads().at(0);
        label.SetRendering(TextRendering::Glyphs);
        DrawFrame();
        std::vector<DrawnQuad> glyphIcons = Quads(coin_.texture());
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const DrawnQuad& q : GlyphQuads()) {
            minX = std::min(minX, q.min().x), maxX = std::max(maxX, q.max().x);
            minY = std::min(minY, q.min().y), maxY = std::max(maxY, q.max().y);
        }
        EXPECT_NEAR(minY, whole.min().y, 1) << c.text;  // as many lines
        EXPECT_NEAR(maxY, whole.max().y, 1) << c.text;
        EXPECT_NEAR(minX, whole.min().x, 3) << c.text;
        EXPECT_NEAR(maxX, whole.max().x, 3) << c.text;
        // The sizes must match before the loop indexes both lists. The two cases without an icon
        // have empty lists here and skip the loop.
        ASSERT_EQ(glyphIcons.size(), icons.size()) << c.text;
        for (size_t i = 0; i < icons.size(); ++i) testing::ExpectNear(glyphIcons[i].min(), icons[i].min(), 2);
        Object::Destroy(&label.gameObject());
        runtime_.Step(0.016);
    }
}

TEST_F(TextTest, AnInlineSpriteSitsInTheLineBetweenTheWords) {
    Text& label = MakeLabel("Pay 200 <sprite name=coin> now");
    DrawFrame();
    std::vector<DrawnQuad> icons = Quads(coin_.texture());
    std::vector<DrawnQuad> glyphs = GlyphQuads();
    ASSERT_EQ(icons.size(), 1u);
    ASSERT_EQ(glyphs.size(), 1u);

    // The rectangle's top-left is screen (240, 1010); at scale 1 the font is 40 pixels.
    const Font& font = *Font::Get(40);
    const DrawnQuad& icon = icons[0];
    const DrawnQuad& text = glyphs[0];
    EXPECT_NEAR(text.min().x, 240, 1);
    EXPECT_NEAR(text.max().y, 1010, 1);
    EXPECT_NEAR(icon.min().x - text.min().x, font.Measure("Pay 200 "), 1);
    EXPECT_NEAR(icon.max().y - icon.min().y, font.ascent(), 0.01f);  // square coin, as tall as the ascent
    EXPECT_NEAR(icon.max().x - icon.min().x, font.ascent(), 0.01f);
    EXPECT_NEAR(text.max().y - icon.min().y, font.ascent(), 1);  // standing on the baseline
    EXPECT_NEAR(text.max().x - icon.max().x, font.Measure(" now"), 1);

    // No glyph is drawn under the icon, and there are glyphs on both sides of it.
    const TextureImage& image = *Textures::Get(text.item->texture);
    auto columnInk = [&](int x) {
        int ink = 0;
        for (int y = 0; y < image.height; ++y) ink += image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
        return ink;
    };
    int iconLeft = int(icon.min().x - text.min().x), iconRight = int(icon.max().x - text.min().x);
    int inkUnder = 0, inkLeft = 0, inkRight = 0;
    // One column is left out at each side, since the icon's edges were cut to whole columns and
    // may share a pixel with a neighbour.
    for (int x = iconLeft + 1; x < iconRight - 1; ++x) inkUnder += columnInk(x);
    for (int x = 0; x < iconLeft; ++x) inkLeft += columnInk(x);
    for (int x = iconRight; x < image.width; ++x) inkRight += columnInk(x);
    EXPECT_EQ(inkUnder, 0);
    EXPECT_GT(inkLeft, 0);
    EXPECT_GT(inkRight, 0);
    EXPECT_EQ(label.rasterizations(), 1);
}

TEST_F(TextTest, AlignmentPlacesTheBlockAndWrappingBreaksIt) {
    Text& label = MakeLabel("Level up!", {600, 200});
    label.SetAlignment(TextAnchor::MiddleCenter);
    DrawFrame();
    DrawnQuad q = GlyphQuads().at(0);
    // The rectangle's centre is the screen's, (540, 960); for LowerRight its corner is 540 + 300 =
    // 840 across and 960 - 100 = 860 up.
    EXPECT_NEAR((q.min().x + q.max().x) / 2, 540, 1);
    EXPECT_NEAR((q.min().y + q.max().y) / 2, 960, 1);
    label.SetAlignment(TextAnchor::LowerRight);
    DrawFrame();
    q = GlyphQuads().at(0);
    EXPECT_NEAR(q.max().x, 840, 1);
    EXPECT_NEAR(q.min().y, 860, 1);

    Text& long_ = MakeLabel("Do you want to reroll your choices?", {300, 100});
    float oneLine = Font::Get(40)->lineSkip();
    // The preferred sizes are read without drawing a frame first. The width is that of the
    // unwrapped text and so passes the rectangle's 300, while the height follows the wrapping:
    // three lines at 300, then one.
    EXPECT_GT(long_.preferredWidth(), 300);
    EXPECT_NEAR(long_.preferredHeight(), 3 * oneLine, 0.01f);
    long_.SetWrapping(false);
    EXPECT_NEAR(long_.preferredHeight(), oneLine, 0.01f);
}

TEST_F(TextTest, AnOutlineFramesTheGlyphsInItsColour) {
    Text& plain = MakeLabel("128");
    DrawFrame();
    const TextureImage* image = Textures::Get(GlyphQuads().at(0).item->texture);
    int plainWidth = image->width, plainHeight = image->height;

    plain.SetOutline(4, Color::black());
    DrawFrame();
    image = Textures::Get(GlyphQuads().at(0).item->texture);
    EXPECT_EQ(image->width, plainWidth + 8);
    EXPECT_EQ(image->height, plainHeight + 8);
    int white = 0, black = 0;
    for (size_t i = 0; i < image->pixels.size(); i += 4) {
        // Only nearly opaque pixels count, which leaves out soft edges. Red alone tells the fill
        // from the outline, because white and black differ fully in it.
        if (image->pixels[i + 3] < 250) continue;
        if (image->pixels[i] > 240) ++white;
        if (image->pixels[i] < 15) ++black;
    }
    EXPECT_GT(white, 50);
    EXPECT_GT(black, 50);
}

TEST_F(TextTest, MissingSpritesAndFontsAreReportedOnceWithoutBreakingTheFrame) {
    LogCapture log;
    Text& label = MakeLabel("You have 5 <sprite name=gem>");
    DrawFrame();
    DrawFrame();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("<sprite name=gem>", LogLevel::Warning));

    TextureHandle texture = GlyphQuads().at(0).item->texture;
    Object::Destroy(&label.gameObject());
    runtime_.Step(0.016);
    EXPECT_FALSE(Textures::IsAlive(texture));  // a label's texture goes with it

    Application::SetAssetsPath("/nonexistent");
    Text& orphan = MakeLabel("Hello");
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(GlyphQuads().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/fonts/DejaVuSans-Bold.ttf", LogLevel::Error));
    Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    // The label has not been touched since the failure; with the path back, the next frame alone
    // brings its text up.
    DrawFrame();
    EXPECT_EQ(GlyphQuads().size(), 1u);
    (void)orphan;
}

}  // namespace
}  // namespace engine::ui
