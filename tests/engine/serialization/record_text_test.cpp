/*
 * Turns records into JSON text and back and compares the results, using small structs whose Fields
 * method hands each member to a FieldVisitor under a name. That one method serves both directions,
 * so the order of its calls is the order of the text. ReadRecordText fills a record that already
 * exists and returns its complaints as strings, so the tests start from known defaults and look at
 * what changed. Text that isn't a JSON object at all throws instead.
 */
#include "engine/serialization/record_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace engine {
namespace {

struct Inner {
    std::int32_t level = 1;
    float scale = 1;
    void Fields(FieldVisitor& f) {
        f.Field("level", level);
        f.Field("scale", scale);
    }
};

// Holds one member of each kind the text supports. Several defaults are deliberately not zero (7,
// 0.5, "x"), so a member that kept its default can be told from one that was zeroed.
struct Sample {
    std::int32_t amount = 7;
    bool flag = false;
    float ratio = 0.5f;
    double precise = 0;
    std::int64_t big = 0;
    std::string name = "x";
    std::vector<std::int32_t> ids;
    std::vector<bool> owned;
    std::vector<std::string> names;
    Inner inner;
    std::vector<Inner> inners;
    void Fields(FieldVisitor& f) {
        f.Field("amount", amount);
        f.Field("flag", flag);
        f.Field("ratio", ratio);
        f.Field("precise", precise);
        f.Field("big", big);
        f.Field("name", name);
        f.Field("ids", ids);
        f.Field("owned", owned);
        f.Field("names", names);
        f.Field("inner", inner);
        f.Field("inners", inners);
    }
};

struct OneFloat {
    float value = 0;
    void Fields(FieldVisitor& f) { f.Field("value", value); }
};

TEST(RecordText, WritesCompactJsonInDeclarationOrder) {
    Sample s;
    s.amount = 150;
    s.flag = true;
    // 12.1f widened to a double is about 12.1000004, so the expected "12.1" holds only if floats
    // are printed with the digits a float needs.
    s.ratio = 12.1f;
    s.precise = 0.1;
    s.big = 9007199254740993;  // not representable as a double: must stay an integer
    s.name = "Zoë \"q\"";
    s.ids = {1, 2};
    s.owned = {true, false};
    s.names = {"a"};
    s.inner = {3, 0.1f};
    s.inners = {{4, 2.5f}};
    EXPECT_EQ(ToRecordText(s),
              R"({"amount":150,"flag":true,"ratio":12.1,"precise":0.1,"big":9007199254740993,"name":"Zoë \"q\"",)"
              R"("ids":[1,2],"owned":[true,false],"names":["a"],"inner":{"level":3,"scale":0.1},)"
              R"("inners":[{"level":4,"scale":2.5}]})");
}

TEST(RecordText, PrintsFloatsTheShortWay) {
    struct Case {
        float value;
        const char* text;
    };
    // 1.0f / 3 needs eight digits to be told from its neighbours, a whole number keeps ".0", and
    // negative zero keeps its sign.
    const Case cases[] = {
        {12.5f, "12.5"},   {0.1f, "0.1"},     {1.0f / 3, "0.33333334"}, {100.0f, "100.0"},
        {-0.0f, "-0.0"},   {1e-7f, "1e-07"},  {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& c : cases) {
        OneFloat record{c.value};
        EXPECT_EQ(ToRecordText(record), std::string(R"({"value":)") + c.text + "}") << c.text;
    }
}

TEST(RecordText, EveryFloatReadsBackToTheSameBits) {
    // The fixed seed gives the same 20000 bit patterns on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // The generator's result type may be wider than 32 bits, while bit_cast needs both sides
        // to have the same size.
        auto bits = static_cast<std::uint32_t>(random());
        float value = std::bit_cast<float>(bits);
        // Random bits also form infinities and NaNs, for which JSON has no number.
        if (!std::isfinite(value)) continue;
        OneFloat written{value}, read{};
        ReadRecordText(ToRecordText(written), read);
        // Compares bits because == would take -0.0 and 0.0 for equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(read.value), bits) << ToRecordText(written);
    }
}

TEST(RecordText, RoundTripsEveryFieldKind) {
    Sample s;
    s.amount = -3;
    s.ratio = 0.3f;
    s.precise = 1e300;
    s.big = -(std::int64_t{1} << 62);
    s.name = "line\nbreak";
    s.ids = {5};
    s.owned = {false, true, true};
    s.names = {"", "b"};
    s.inner = {9, -1.5f};
    s.inners = {{1, 1}, {2, 2}};
    Sample read;
    EXPECT_TRUE(ReadRecordText(ToRecordText(s), read).empty());
    // Sample has no operator==, so the two records are compared through their text.
    EXPECT_EQ(ToRecordText(read), ToRecordText(s));
}

TEST(RecordText, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Sample read;
    // 42 is not the declared default, so finding it afterwards shows that the reader leaves a
    // missing member as it was rather than resetting it.
    read.ids = {42};
    auto problems = ReadRecordText(R"({"unknown":{"deep":[1,2]},"amount":3,"inner":{"scale":2}})", read);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read.amount, 3);
    EXPECT_EQ(read.ratio, 0.5f);
    EXPECT_EQ(read.name, "x");
    EXPECT_EQ(read.ids, std::vector<std::int32_t>{42});
    EXPECT_EQ(read.inner.level, 1);
    EXPECT_EQ(read.inner.scale, 2.0f);
}

TEST(RecordText, MembersOfTheWrongTypeKeepDefaultsAndAreReported) {
    struct Case {
        const char* text;
        const char* problem;  // empty: none
        std::int32_t amount;
    };
    // Amount stays 7 in the cases that don't set it or can't read it. 150.0 is accepted because
    // its value is whole, -2147483648 is the lowest 32-bit integer, and 3000000000 lies above the
    // highest, 2147483647. Problems inside arrays and nested records carry the path to the
    // element.
    const Case cases[] = {
        {R"({"amount":150.0})", "", 150},
        {R"({"amount":-2147483648})", "", -2147483648},
        {R"({"amount":"many"})", "amount: expected an integer, found string", 7},
        {R"({"amount":1.5})", "amount: expected an integer, found 1.5", 7},
        {R"({"amount":3000000000})", "amount: expected an integer, found 3000000000", 7},
        {R"({"amount":null})", "amount: expected an integer, found null", 7},
        {R"({"flag":1})", "flag: expected a boolean, found number", 7},
        {R"({"ids":[1,"x",3]})", "ids[1]: expected an integer, found string", 7},
        {R"({"ids":{}})", "ids: expected an array, found object", 7},
        {R"({"inner":5})", "inner: expected an object, found number", 7},
        {R"({"inners":[{},{"level":"a"}]})", "inners[1].level: expected an integer, found string", 7},
    };
    for (const auto& c : cases) {
        Sample read;
        auto problems = ReadRecordText(c.text, read);
        // An empty problem text starts with its terminating zero, so this is false for the cases
        // that should read cleanly.
        if (*c.problem) {
            EXPECT_EQ(problems, std::vector<std::string>{c.problem}) << c.text;
        } else {
            EXPECT_TRUE(problems.empty()) << c.text;
        }
        EXPECT_EQ(read.amount, c.amount) << c.text;
    }
    Sample partly;
    ReadRecordText(R"({"ids":[1,"x",3]})", partly);
    // The unreadable element leaves a 0 in its place, so 3 keeps index 2 instead of sliding down.
    EXPECT_EQ(partly.ids, (std::vector<std::int32_t>{1, 0, 3})) << "the readable elements are kept";
}

TEST(RecordText, RefusesTextThatIsNotAJsonObject) {
    for (const char* text : {"", "[1]", "42", "{\"amount\":", "{\"a\":1} trailing"}) {
        Sample read;
        EXPECT_THROW(ReadRecordText(text, read), RecordTextError) << text;
        EXPECT_EQ(read.amount, 7) << text;
    }
}

TEST(RecordText, InvalidUtf8IsReplacedSoTheTextStaysJson) {
    Sample s;
    // The literal is split because b is a hex digit and would otherwise be taken into the \xff
    // escape.
    s.name = "a\xff" "b";
    std::string text = ToRecordText(s);
    Sample read;
    EXPECT_NO_THROW(ReadRecordText(text, read));
    // EF BF BD is U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(read.name, "a\xef\xbf\xbd" "b");
}

// The values have a gap, so the 3 expected in the text must be the enumerator's value and not its
// index in kKindNames, which is 1.
enum class Kind { Square = 0, Circle = 3 };
constexpr EnumName kKindNames[] = {{"Square", 0}, {"Circle", 3}};
// The argument is unnamed because only its type matters: it selects this overload for Kind.
std::span<const EnumName> EnumNames(Kind) { return kKindNames; }

struct Styled {
    Kind kind = Kind::Square;
    Vector2 offset{0, 1.5f};
    Color tint = Color::white();
    void Fields(FieldVisitor& f) {
        f.Field("kind", kind);
        f.Field("offset", offset);
        f.Field("tint", tint);
    }
};

TEST(RecordText, EnumerationsVectorsAndColoursKeepTheirPlainForms) {
    Styled s{Kind::Circle, {2, -0.5f}, {1, 0.5f, 0, 0.25f}};
    std::string text = ToRecordText(s);
    EXPECT_EQ(text, R"({"kind":3,"offset":{"x":2.0,"y":-0.5},"tint":{"r":1.0,"g":0.5,"b":0.0,"a":0.25}})");
    Styled back;
    EXPECT_TRUE(ReadRecordText(text, back).empty());
    EXPECT_EQ(back.kind, Kind::Circle);
    EXPECT_EQ(back.offset, s.offset);
    EXPECT_EQ(back.tint, s.tint);
}

}  // namespace
}  // namespace engine
