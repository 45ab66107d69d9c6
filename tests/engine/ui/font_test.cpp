#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"

namespace engine::ui {
namespace {

// Everything a face answers, for one text.
struct Answers {
    int ascent = 0, lineSkip = 0, width = 0;
    std::vector<uint8_t> line, glyph;
    bool operator==(const Answers&) const = default;
};

Answers Ask(const Font& face) {
    Answers a{face.ascent(), face.lineSkip(), face.Measure("Wave 12"), {}, {}};
    RgbaImage line, glyph;
    line.Reset(a.width + 2 * face.outline(), a.lineSkip + 2 * face.outline());
    face.Render("Wave 12", Color{1, 0.5f, 0.25f, 1}, line, 0, 0);
    face.RenderGlyph(U'W', glyph);
    a.line = line.pixels;
    a.glyph = glyph.pixels;
    return a;
}

// The faces share one font set to each in turn: a face answers the same whichever faces were
// used before it, and plain and outlined faces of a size answer apart.
TEST(FontTest, AFaceAnswersTheSameWhicheverFacesWereUsedBeforeIt) {
    Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    const std::vector<std::pair<int, int>> faces = {{20, 0}, {20, 3}, {44, 0}, {44, 5}, {13, 1}};
    std::vector<Answers> first;
    for (auto [size, outline] : faces) {
        Font* face = Font::Get(size, outline);
        ASSERT_NE(face, nullptr);
        first.push_back(Ask(*face));
    }
    EXPECT_NE(first[0], first[1]) << "the outlined face draws apart";
    EXPECT_GT(first[2].width, first[0].width);
    for (size_t i = faces.size(); i-- > 0;) {
        SCOPED_TRACE(std::to_string(faces[i].first) + "/" + std::to_string(faces[i].second));
        EXPECT_EQ(Ask(*Font::Get(faces[i].first, faces[i].second)), first[i]);
        EXPECT_EQ(Ask(*Font::Get(faces[i].first, faces[i].second)), first[i]) << "asked twice in a row";
    }
}

}  // namespace
}  // namespace engine::ui
