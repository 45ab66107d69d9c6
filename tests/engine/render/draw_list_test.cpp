/*
 * Adds quads to a DrawList and checks which of them share an item and in what order they are
 * drawn. Each quad carries a tag in its vertices' red, which DrawnTags reads back through the
 * items, so the order can be checked however the quads were joined.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Quads told apart by their colour's red, so the drawing order can be read back.
void Quad(DrawList& list, const DrawStyle& style, float tag) {
    // One quad is four vertices, and all of them get the tag.
    for (DrawVertex& v : list.AddItem(style, 1)) v.color = {tag, 0, 0, 1};
}

// Walks the items in their current order and takes one tag per quad, from its first vertex: an
// item of 12 vertices is read at 0, 4 and 8 and gives three tags.
std::vector<float> DrawnTags(const DrawList& list) {
    std::vector<float> tags;
    for (const DrawItem& item : list.items())
        for (uint32_t v = 0; v < item.vertexCount; v += 4) tags.push_back(list.vertices()[item.firstVertex + v].color.r);
    return tags;
}

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() { list_.Reset(100, 100); }
    DrawList list_;
    const DrawStyle glyphs_{.texture = {1, 1}};
};

TEST_F(DrawListTest, QuadsStyledAlikeBackToBackAreOneItemInTheirOrder) {
    for (float tag : {0.1f, 0.2f, 0.3f}) Quad(list_, glyphs_, tag);
    list_.Sort();
    ASSERT_EQ(list_.items().size(), 1u);
    EXPECT_EQ(list_.items()[0].vertexCount, 12u);
    EXPECT_EQ(DrawnTags(list_), (std::vector<float>{0.1f, 0.2f, 0.3f}));
}

TEST_F(DrawListTest, AnyDifferenceInHowTheyAreDrawnKeepsQuadsApart) {
    struct Change {
        std::string name;
        std::function<void(DrawStyle&)> apply;
    };
    // Each entry changes a single field of the style, so a failure names the field that was
    // overlooked. A field added to DrawStyle is covered only once it has an entry here.
    const std::vector<Change> changes = {
        {"texture", [](DrawStyle& s) { s.texture = {2, 1}; }},
        {"blend", [](DrawStyle& s) { s.blend = BlendMode::Additive; }},
        {"overlay", [](DrawStyle& s) { s.overlay = {1, 1, 1, 0.5f}; }},
        {"dissolve", [](DrawStyle& s) { s.dissolve = 0.5f; }},
        {"clip", [](DrawStyle& s) { s.clip = PixelRect{0, 0, 50, 50}; }},
        {"layer", [](DrawStyle& s) { s.sort.layer = 1; }},
        {"order", [](DrawStyle& s) { s.sort.order = 1; }},
        {"depth", [](DrawStyle& s) { s.sort.depth = 1; }},
        {"height", [](DrawStyle& s) { s.sort.height = 1; }},
        {"serial", [](DrawStyle& s) { s.serial = 1; }},
    };
    for (const Change& change : changes) {
        // Starts from an empty list, so the count of 2 belongs to this change alone.
        list_.Reset(100, 100);
        DrawStyle other = glyphs_;
        change.apply(other);
        Quad(list_, glyphs_, 0.1f);
        Quad(list_, other, 0.2f);
        EXPECT_EQ(list_.items().size(), 2u) << change.name;
    }
    list_.Reset(100, 100);
    Quad(list_, glyphs_, 0.1f);
    // The style is the same on both sides, which leaves the pass as the only difference.
    list_.BeginPass({.viewport = {0, 0, 100, 100}});
    Quad(list_, glyphs_, 0.2f);
    EXPECT_EQ(list_.items().size(), 2u) << "a new pass";
}

TEST_F(DrawListTest, OnlyConsecutiveQuadsJoinSoTheSortedOrderIsUnchanged) {
    DrawStyle front = glyphs_;
    front.sort.order = 1;
    DrawStyle otherPage = glyphs_;
    otherPage.texture = {2, 1};
    Quad(list_, glyphs_, 0.1f);
    Quad(list_, front, 0.2f);
    Quad(list_, glyphs_, 0.3f);
    Quad(list_, otherPage, 0.4f);
    Quad(list_, glyphs_, 0.5f);
    // Order 1 puts 0.2 last, and the rest keep the order they were added in. That brings 0.1 and
    // 0.3 together, alike in style, yet there are still five items: sorting does not join what was
    // added apart.
    list_.Sort();
    EXPECT_EQ(list_.items().size(), 5u);
    EXPECT_EQ(DrawnTags(list_), (std::vector<float>{0.1f, 0.3f, 0.4f, 0.5f, 0.2f}));
}

}  // namespace
}  // namespace engine
