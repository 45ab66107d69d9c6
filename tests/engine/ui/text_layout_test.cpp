#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Every byte 10 pixels wide, an ascent of 16 and lines of 20: positions can be read off by hand.
class MonoMetrics final : public FontMetrics {
public:
    float ascent() const override { return 16; }
    float lineHeight() const override { return 20; }
    float Measure(std::string_view text) const override { return 10.0f * float(text.size()); }
};

class TextLayoutTest : public UiTest {
protected:
    TextLayout Lay(std::string_view text, TextLayoutOptions options = {}) {
        return LayOutText(text, metrics_, options);
    }
    static std::vector<std::string> Lines(const TextLayout& layout) {
        std::vector<std::string> lines(size_t(layout.lineCount));
        for (const TextRun& run : layout.runs) lines[size_t(run.line)] += run.isIcon() ? "[icon]" : run.text;
        return lines;
    }

    MonoMetrics metrics_;
    Sprite coin_ = MakeSprite("coin", 32, 32);
    Sprite gem_ = MakeSprite("gem", 16, 32);
};

TEST_F(TextLayoutTest, AnInlineSpriteTakesItsPlaceInTheLine) {
    TextLayout layout = Lay("Pay 200 <sprite name=coin> now");
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[0].text, "Pay 200 ");
    EXPECT_EQ(layout.runs[0].box, (Rect{0, 0, 80, 20}));
    EXPECT_EQ(layout.runs[1].icon, coin_);
    EXPECT_EQ(layout.runs[1].box, (Rect{80, 0, 16, 16}));  // as tall as the ascent, on the baseline
    EXPECT_EQ(layout.runs[2].text, " now");
    EXPECT_EQ(layout.runs[2].box.x, 96);
    EXPECT_EQ(layout.width, 136);

    // By index into the label's own sprites, and by a quoted name; the aspect is kept.
    std::vector<Sprite> indexed{gem_};
    layout = Lay("x<sprite=0><sprite name=\"coin\">", {.indexedSprites = indexed});
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[1].box, (Rect{10, 0, 8, 16}));
    EXPECT_EQ(layout.runs[2].box, (Rect{18, 0, 16, 16}));
}

TEST_F(TextLayoutTest, UnknownSpritesAreReportedAndOtherTagsShowAsWritten) {
    TextLayout layout = Lay("a<sprite=3>b<sprite name=nothing><b>c</b><sprite name=>");
    EXPECT_EQ(layout.missingSprites, (std::vector<std::string>{"<sprite=3>", "<sprite name=nothing>"}));
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"ab<b>c</b><sprite name=>"}));
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndHonoursLineBreaks) {
    // "Do you want" is 110 wide: the third word goes to the next line of a 100 wide box, while
    // "( You have" fits it exactly.
    TextLayout layout = Lay("Do you want to reroll?\r\n( You have 450 <sprite name=coin> )", {.maxWidth = 100});
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"Do you", "want to", "reroll?", "( You have", "450 [icon] )"}));
    EXPECT_EQ(layout.height, 5 * 20);
    EXPECT_EQ(layout.runs.back().box, (Rect{56, 4 * 20, 20, 20}));

    layout = Lay("Unbreakable word", {.maxWidth = 50});
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"Unbreakable", "word"}));
    EXPECT_EQ(layout.width, 110);  // the long word keeps its width

    layout = Lay("one\n\ntwo\r");
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"one", "", "two", ""}));
    EXPECT_EQ(Lay("").lineCount, 0);
}

TEST_F(TextLayoutTest, AlignsEachLineWithinTheWidestLine) {
    TextLayout layout = Lay("wide line\nmid\n<sprite name=coin>", {.alignment = HorizontalAlignment::Center});
    EXPECT_EQ(layout.width, 90);
    EXPECT_EQ(layout.runs[1].box.x, 30);   // (90 - 30) / 2
    EXPECT_EQ(layout.runs[2].box.x, 37);   // (90 - 16) / 2
    layout = Lay("wide line\nmid", {.alignment = HorizontalAlignment::Right});
    EXPECT_EQ(layout.runs[1].box.x, 60);
}

}  // namespace
}  // namespace engine::ui
