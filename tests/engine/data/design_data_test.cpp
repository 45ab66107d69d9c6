/*
 * Reads one good JSON text into nested structs, then breaks that text one edit at a time and
 * checks where and how the reader complains. Each struct's Fields method hands its members to a
 * FieldVisitor, which gives the reader the names, types and nesting in one place. The
 * parameterised test takes an edit from a BadCase, applies it to kGood and compares the start of
 * the DesignDataError's message. The last test goes through LoadDesignData instead, to reach the
 * failure to read a file.
 */
#include "engine/data/design_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

enum class FieldKind { Endless = 0, Rows = 1, Columns = 2, Closed = 3 };
// The numbers must equal the enumerators' values, since a file may give either form: "Closed" and
// 3 have to read the same. The error messages list the names in this order.
constexpr EnumName kFieldKindNames[] = {{"Endless", 0}, {"Rows", 1}, {"Columns", 2}, {"Closed", 3}};
// The argument's value is unused; its type alone selects the table.
std::span<const EnumName> EnumNames(FieldKind) { return kFieldKindNames; }

struct Wave {
    int count = 0;
    float rate = 0;
    void Fields(FieldVisitor& f) {
        f.Field("count", count);
        f.Field("rate", rate);
    }
};

struct Stage {
    std::string displayName;
    FieldKind kind = FieldKind::Endless;
    Color spotlight;
    Vector2 offset;
    bool hard = false;
    std::vector<Wave> waves;
    void Fields(FieldVisitor& f) {
        f.Field("displayName", displayName);
        f.Field("kind", kind);
        f.Field("spotlight", spotlight);
        f.Field("offset", offset);
        f.Field("hard", hard);
        // Each element is visited through Wave::Fields, and errors inside it carry the index, as
        // in waves[1].count.
        f.Field("waves", waves);
    }
};

constexpr const char* kGood = R"({
  "displayName": "Dark Forest", "kind": "Closed", "spotlight": "#FF800040",
  "offset": {"x": 0, "y": 1.5}, "hard": false,
  "waves": [{"count": 5, "rate": 1}, {"count": 2, "rate": 0.5}]
})";

TEST(DesignDataTest, ReadsEveryKindOfField) {
    Stage s;
    ReadDesignData(kGood, "data/stages.json", s);
    EXPECT_EQ(s.displayName, "Dark Forest");
    EXPECT_EQ(s.kind, FieldKind::Closed);
    // Eight digits are RRGGBBAA: red FF, green 80, blue 00, alpha 40.
    EXPECT_EQ(s.spotlight, Color::FromHex(0xFF800040));
    EXPECT_EQ(s.offset, (Vector2{0, 1.5f}));
    ASSERT_EQ(s.waves.size(), 2u);
    EXPECT_EQ(s.waves[1].count, 2);
    EXPECT_FLOAT_EQ(s.waves[1].rate, 0.5f);

    std::string byNumber = kGood;
    // 8 is the length of Closed with its two quotes, so a bare number takes the string's place.
    byNumber.replace(byNumber.find("\"Closed\""), 8, "3");
    ReadDesignData(byNumber, "data/stages.json", s);
    EXPECT_EQ(s.kind, FieldKind::Closed);
}

// `from` must occur in kGood, and an empty `to` deletes it, as HardIsMissing does.
struct BadCase {
    std::string name;
    std::string from, to;      // one edit of the good text
    std::string expectedMessage;  // the start of the error's text
};
// Cases are shown by name, so that test names stay the same from build to build.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class DesignDataErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(DesignDataErrors, NameTheFileThePathAndWhatWasExpected) {
    const BadCase& c = GetParam();
    std::string text = kGood;
    size_t at = text.find(c.from);
    // Without this stop, replace would throw std::out_of_range at npos, and the failure would not
    // show which text was not found.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    Stage s;
    try {
        ReadDesignData(text, "data/stages.json", s);
        // The checks are all in the catch block, so without this line a bad text that was accepted
        // would pass.
        FAIL() << "accepted: " << text;
    } catch (const DesignDataError& e) {
        // The parser's own wording follows the location: compare up to what we promise.
        EXPECT_EQ(std::string(e.what()).substr(0, c.expectedMessage.size()), c.expectedMessage);
        EXPECT_EQ(e.file(), "data/stages.json");
    }
}

// The lambda makes each case's name part of the test's name, so names must be unique and hold no
// spaces. The number cases differ by size: 1e400 is beyond even a double, while 1e300 fits a
// double but not a float, and each has its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignDataErrors,
    ::testing::Values(
        BadCase{"CountIsAString", "\"count\": 2", "\"count\": \"two\"",
                "data/stages.json: waves[1].count: expected an integer, found the string \"two\""},
        BadCase{"CountIsFractional", "\"count\": 2", "\"count\": 2.5", "data/stages.json: waves[1].count: expected an integer, found 2.5"},
        BadCase{"HardIsMissing", "\"hard\": false,", "", "data/stages.json: hard: missing"},
        BadCase{"KindIsUnknown", "\"Closed\"", "\"Spiral\"",
                "data/stages.json: kind: expected one of Endless, Rows, Columns, Closed, found \"Spiral\""},
        BadCase{"KindNumberIsOutOfRange", "\"Closed\"", "7",
                "data/stages.json: kind: expected one of Endless, Rows, Columns, Closed (or their numbers), found 7"},
        BadCase{"MemberIsUnknown", "\"rate\": 1}", "\"rate\": 1, \"speed\": 3}", "data/stages.json: waves[0].speed: not a known member here"},
        BadCase{"ColourIsAWord", "\"#FF800040\"", "\"orange\"",
                "data/stages.json: spotlight: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\" or {r,g,b,a}, found \"orange\""},
        BadCase{"VectorIsAnArray", "{\"x\": 0, \"y\": 1.5}", "[0, 1.5]", "data/stages.json: offset: expected an object, found an array"},
        BadCase{"TextIsNotJson", "\"waves\": [", "\"waves\": [,", "data/stages.json: (root): not valid JSON: "
                "[json.exception.parse_error.101] parse error at line 4, column 13"},
        BadCase{"NumberIsBeyondAnyType", "\"count\": 2", "\"count\": 1e400",
                "data/stages.json: waves[1].count: the number 1e400 is too large for any type"},
        BadCase{"NestedNumberIsBeyondAnyType", "\"y\": 1.5", "\"y\": -2e999",
                "data/stages.json: offset.y: the number -2e999 is too large for any type"},
        BadCase{"NumberIsBeyondAFloat", "\"rate\": 1}", "\"rate\": 1e300}",
                "data/stages.json: waves[0].rate: expected a number that fits in a float"},
        BadCase{"MemberIsGivenTwice", "\"hard\": false,", "\"hard\": false, \"hard\": true,",
                "data/stages.json: hard: given twice"}),
    [](const auto& param) { return param.param.name; });

TEST(DesignDataTest, AMissingFileSaysWhereItWasLookedFor) {
    Stage s;
    try {
        LoadDesignData("no_such_catalogue.json", s);
        FAIL();
    } catch (const DesignDataError& e) {
        // The name was given without a folder, so the loader must add data/ itself. The text is
        // searched for anywhere in the message, so a longer path in front still passes.
        EXPECT_NE(std::string(e.what()).find("data/no_such_catalogue.json: (root): cannot be read"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
