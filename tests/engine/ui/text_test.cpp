#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::DrawnQuad;
using testing::UiTest;

class TextTest : public UiTest {
protected:
    Text& MakeLabel(std::string text, Vector2 size = {600, 100}) {
        RectTransform& r = MakeRect("label", canvas_, {}, size);
        Text& label = r.gameObject().AddComponent<Text>();
        label.SetText(std::move(text));
        label.SetFontSize(40);
        return label;
    }

    // The quads of the label's glyph texture and of its icons.
    std::vector<DrawnQuad> GlyphQuads() {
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
        DrawFrame();
        EXPECT_EQ(label.rasterizations(), ++expected) << c.what;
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
    EXPECT_NEAR((q.min().x + q.max().x) / 2, 540, 1);
    EXPECT_NEAR((q.min().y + q.max().y) / 2, 960, 1);
    label.SetAlignment(TextAnchor::LowerRight);
    DrawFrame();
    q = GlyphQuads().at(0);
    EXPECT_NEAR(q.max().x, 840, 1);
    EXPECT_NEAR(q.min().y, 860, 1);

    Text& long_ = MakeLabel("Do you want to reroll your choices?", {300, 100});
    float oneLine = Font::Get(40)->lineSkip();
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
    DrawFrame();
    EXPECT_EQ(GlyphQuads().size(), 1u);
    (void)orphan;
}

}  // namespace
}  // namespace engine::ui
