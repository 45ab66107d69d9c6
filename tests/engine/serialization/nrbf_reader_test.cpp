/*
 * Checks the reader of MS-NRBF, the .NET binary serialization format, from two sides. Fixture
 * files written by .NET are read into a graph and their classes, arrays, strings and primitives
 * compared with known contents; small streams assembled byte by byte then exercise single records,
 * limits and errors. Objects refer to each other through ObjectRef values that the graph resolves,
 * so sharing and cycles are checked by comparing references. Bad input has one permitted outcome,
 * a FormatError, and the truncation and corruption tests hold the reader to that.
 */
#include "engine/serialization/nrbf_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "tests/engine/serialization/nrbf_fixtures.h"

namespace engine::nrbf {
namespace {

using testing::FirstBytes;
using testing::LoadFixture;

// Throws rather than asserts, since gtest's ASSERT macros return without a value and cannot be
// used in a function that returns one. The exception still fails the test that called it. The
// result refers into the graph, which must outlive it.
const ClassObject& RootClass(const Graph& graph) {
    const ClassObject* root = graph.AsClass(graph.root());
    if (!root) throw std::runtime_error("root is not a class");
    return *root;
}

// Throws on an unknown name, so a misspelt member cannot be mistaken for a member that holds null.
const Value& Member(const Graph& graph, const ClassObject& object, std::string_view name) {
    const Value* value = graph.FindMember(object, name);
    if (!value) throw std::runtime_error("no member " + std::string(name));
    return *value;
}

// The marker keeps a null or a number from passing for the empty string, which several tests
// expect as a real string object.
std::string Text(const Graph& graph, const Value& value) {
    const StringObject* string = graph.AsString(value);
    return string ? string->value : "<not a string>";
}

TEST(NrbfReader, ReadsAClassWithItsLibraryAndAnEmptyString) {
    Graph graph = ReadNrbf(LoadFixture("empty_string.dat"));
    const ClassObject& entity = RootClass(graph);
    EXPECT_EQ(graph.LayoutOf(entity).name, "TestData.Entity");
    EXPECT_EQ(graph.LayoutOf(entity).library, "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    EXPECT_EQ(Text(graph, Member(graph, entity, "entityName")), "");
    // Value is a variant, so equality compares the stored type as well as the number: an unsigned
    // 1 would not match here.
    EXPECT_EQ(Member(graph, entity, "level"), Value{std::int32_t{1}});
    EXPECT_EQ(Member(graph, entity, "xp"), Value{std::uint64_t{2}});
}

TEST(NrbfReader, ReadsAStringArrayWithNullRunsAndSharedStrings) {
    Graph graph = ReadNrbf(LoadFixture("string_array.dat"));
    const ArrayObject* array = graph.AsArray(graph.root());
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->elements.size(), 9u);
    const auto& e = array->elements;
    EXPECT_EQ(Text(graph, e[0]), "Hello World");
    EXPECT_EQ(Text(graph, e[1]), "This is a test string");
    EXPECT_EQ(Text(graph, e[3]), "");
    // There is a lone null at 2 and three in a row at 4 to 6. A run must be expanded to its full
    // count, or the elements after it would move to lower indices.
    for (int i : {2, 4, 5, 6}) EXPECT_EQ(e[i], Value{Null{}}) << "element " << i;
    // The last two are references to the earlier string objects, not copies.
    EXPECT_EQ(e[7], e[0]);
    EXPECT_EQ(e[8], e[3]);
}

TEST(NrbfReader, ReadsEveryPrimitiveType) {
    Graph graph = ReadNrbf(LoadFixture("primitives.dat"));
    const ClassObject& root = RootClass(graph);
    EXPECT_EQ(graph.LayoutOf(root).name, "TestData.Primitives");
    struct Expected {
        const char* member;
        Value value;
    };
    // The exact integer type is written out in each row because the comparison fails on a
    // different alternative, even one with the same number.
    const Expected cases[] = {
        {"bool_v", true},
        {"byte_v", std::uint8_t{75}},
        {"sbyte_v", std::int8_t{-39}},
        {"short_v", std::int16_t{-30754}},
        {"ushort_v", std::uint16_t{61937}},
        {"int_v", std::int32_t{-2019964829}},
        {"uint_v", std::uint32_t{4082738291u}},
        {"long_v", std::int64_t{-9122372936854775843}},
        {"ulong_v", std::uint64_t{17446744973709521615u}},
        {"float_v", 745.01f},
        {"double_v", 829.0192},
        {"decimal_v", Decimal{"4310865659943.575646355933126"}},
        {"datetime_v", DateTime{0x800000003c34eb12}},  // local kind, as written on the machine
        {"timespan_v", TimeSpan{0x13524df2}},
    };
    for (const auto& c : cases) EXPECT_EQ(Member(graph, root, c.member), c.value) << c.member;
}

TEST(NrbfReader, ReadsValueTypesInARectangularArrayAndListsReferringToEarlierObjects) {
    Graph graph = ReadNrbf(LoadFixture("game_data.dat"));
    const ClassObject& root = RootClass(graph);
    const ClassObject* map = graph.AsClass(Member(graph, root, "map"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Member(graph, *map, "width"), Value{std::uint32_t{10}});
    const ArrayObject* tiles = graph.AsArray(Member(graph, *map, "tiles"));
    ASSERT_NE(tiles, nullptr);
    // A rectangular array keeps its dimensions in lengths and its elements in one flat list, so 10
    // by 10 gives 100 elements.
    EXPECT_EQ(tiles->lengths, (std::vector<std::int32_t>{10, 10}));
    ASSERT_EQ(tiles->elements.size(), 100u);

    std::set<std::uint32_t> entitiesInTiles;
    for (const Value& tile : tiles->elements) {
        const ClassObject* object = graph.AsClass(tile);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(graph.LayoutOf(*object).name, "TestData.Tile");
        const Value& entity = Member(graph, *object, "entity");
        // Tiles whose entity is not a reference are skipped. The set reduces many tiles sharing an
        // entity to one index.
        if (auto ref = std::get_if<ObjectRef>(&entity)) entitiesInTiles.insert(ref->index);
    }

    const ClassObject* list = graph.AsClass(Member(graph, root, "entities"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(graph.LayoutOf(*list).library.empty()) << "a generic list is a system class";
    // _size counts the items in use, while _items is the list's backing array with its spare
    // capacity: 2 of 4 slots are filled and the other two are null.
    EXPECT_EQ(Member(graph, *list, "_size"), Value{std::int32_t{2}});
    const ArrayObject* items = graph.AsArray(Member(graph, *list, "_items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->elements.size(), 4u);
    EXPECT_EQ(items->elements[2], Value{Null{}});
    EXPECT_EQ(items->elements[3], Value{Null{}});
    std::set<std::uint32_t> entitiesInList;
    // std::get throws if a slot holds no reference, so a null in the used part of the list fails
    // the test.
    for (int i : {0, 1}) entitiesInList.insert(std::get<ObjectRef>(items->elements[i]).index);
    EXPECT_EQ(entitiesInTiles, entitiesInList) << "the list holds the very objects the tiles refer to";

    const ClassObject* second = graph.AsClass(items->elements[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(graph, Member(graph, *second, "entityName")), "");
}

TEST(NrbfReader, StopsAtMessageEnd) {
    for (const auto& file : testing::kDotNetFiles) {
        SCOPED_TRACE(file.name);
        auto bytes = LoadFixture(file.name);
        auto message = FirstBytes(bytes, file.messageLength);
        // 0x0b is the MessageEnd record. Finding it last confirms the hand-read length before the
        // rest of the test relies on it.
        ASSERT_EQ(message.back(), 0x0b);
        auto withGarbage = message;
        withGarbage.insert(withGarbage.end(), {0xff, 0x00, 0x05, 0x07});
        // Equal object counts show that the four extra bytes added nothing to the graph; the whole
        // file below does the same with its own trailing bytes.
        EXPECT_EQ(ReadNrbf(message).objectCount(), ReadNrbf(withGarbage).objectCount());
        EXPECT_NO_THROW(ReadNrbf(bytes));
    }
}

TEST(NrbfReader, EveryTruncationIsAFormatError) {
    for (const auto& file : testing::kDotNetFiles) {
        auto bytes = LoadFixture(file.name);
        // The bound is exclusive because a prefix of messageLength bytes is the complete message.
        // Length 0 is included, so an empty input must fail in the same way.
        for (std::size_t length = 0; length < file.messageLength; ++length) {
            auto prefix = FirstBytes(bytes, length);
            EXPECT_THROW(ReadNrbf(prefix), FormatError) << file.name << " cut to " << length << " bytes";
        }
    }
}

// A stream header (root id 1), then the given records.
std::vector<std::uint8_t> Stream(const std::vector<std::uint8_t>& records) {
    // Record type 0 is followed by four little-endian Int32 values: root id 1, header id -1, and
    // version 1 and 0. No MessageEnd is appended, so callers that need one put 0x0b at the end of
    // their records.
    std::vector<std::uint8_t> bytes = {0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
    for (std::uint8_t byte : records) bytes.push_back(byte);
    return bytes;
}

TEST(NrbfReader, RefusesMalformedStreamsWithAClearMessage) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Each row breaks one rule and names a part of the message it must cause. Some of the numbers:
    // the null run puts 3 nulls into an array of 2; the huge array asks for 0x7fffffff elements;
    // the rectangular one has sides of 65535, whose product 4294836225 no longer fits a signed
    // 32-bit integer; 0xfffffffe is length -2; and the string claims 127 bytes but has one. In the
    // endless prefix five bytes in a row have the top bit set, which announces yet another byte.
    const Case cases[] = {
        {"empty file", {}, "empty: no MS-NRBF stream"},
        {"text file", {'{', '"', 'a', '"', '}'}, "does not begin with a stream header"},
        {"other version", {0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0, 0, 0, 0, 0x0b},
         "unsupported format version 2.0"},
        {"no MessageEnd", Stream({0x06, 1, 0, 0, 0, 1, 'a'}), "truncated"},
        {"root never defined", Stream({0x06, 2, 0, 0, 0, 1, 'a', 0x0b}), "root object id 1"},
        {"dangling reference", Stream({0x10, 1, 0, 0, 0, 1, 0, 0, 0, 0x09, 7, 0, 0, 0, 0x0b}),
         "object id 7 is referenced but never defined"},
        {"id defined twice", Stream({0x06, 1, 0, 0, 0, 0, 0x06, 1, 0, 0, 0, 0, 0x0b}), "defined twice"},
        {"null run overflowing its array", Stream({0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x0d, 3, 0x0b}),
         "does not fit"},
        {"empty null run", Stream({0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x0d, 0, 0x0b}), "run of 0 nulls"},
        {"null run outside an array", Stream({0x04, 1, 0, 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 2, 0x0d, 2, 0x0b}),
         "cannot hold a value"},
        {"huge array", Stream({0x10, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 0x0b}), "exceeds the limit"},
        {"huge rectangular array", Stream({0x07, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0xff, 0xff, 0, 0, 0xff, 0xff, 0, 0}),
         "exceeds the limit"},
        {"array with lower bounds", Stream({0x07, 1, 0, 0, 0, 3, 1, 0, 0, 0}), "lower bounds"},
        {"negative length", Stream({0x11, 1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}), "negative array length"},
        {"string length beyond the file", Stream({0x06, 1, 0, 0, 0, 0x7f, 'a'}), "truncated"},
        {"endless length prefix", Stream({0x06, 1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
         "longer than five bytes"},
        {"unknown library", Stream({0x05, 1, 0, 0, 0, 1, 'C', 0, 0, 0, 0, 9, 0, 0, 0}), "library id 9"},
        {"unknown class metadata", Stream({0x01, 1, 0, 0, 0, 5, 0, 0, 0}), "metadata of object id 5"},
        {"invalid primitive type", Stream({0x0f, 1, 0, 0, 0, 1, 0, 0, 0, 18, 0x0b}), "invalid primitive type 18"},
        {"unknown record", Stream({0x63}), "record type 99"},
        {"method call", Stream({0x15, 0, 0, 0, 0}), "record type 21"},
        {"object id 0", Stream({0x06, 0, 0, 0, 0, 0, 0x0b}), "object id 0"},
    };
    for (const auto& c : cases) {
        // The catch, unlike EXPECT_THROW, gives access to the text, which must name the problem
        // and the byte position. An exception of another type is not caught here and fails the
        // test.
        try {
            ReadNrbf(c.bytes);
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(" at byte "), std::string::npos) << c.what;
        }
    }
}

TEST(NrbfReader, LimitsNestingOfInlineRecords) {
    // A system class with one Object member whose value is another such instance, inline, ...
    std::vector<std::uint8_t> records = {0x04, 1, 0, 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 2};
    // Each 0x01 record is an instance that borrows the class metadata of object 1 and begins
    // inside the member of the one before. Ids stay below 200 so that each fits in the single low
    // byte written here.
    for (std::int32_t id = 2; id < 200; ++id) {
        records.insert(records.end(), {0x01, static_cast<std::uint8_t>(id), 0, 0, 0, 1, 0, 0, 0});
    }
    try {
        ReadNrbf(Stream(records));
        ADD_FAILURE() << "deep nesting read";
    } catch (const FormatError& error) {
        // The stream also stops without its innermost value, so the text matters: it shows that
        // the depth limit was reached before the end of the data.
        EXPECT_NE(std::string(error.what()).find("nested deeper than 64"), std::string::npos) << error.what();
    }
    ReadLimits generous;
    generous.maxDepth = 1000;
    // One null is enough for the whole chain, since each outer member is already filled by the
    // instance inside it. Object 1 and ids 2 to 199 make 199 objects.
    records.push_back(0x0a);  // the innermost instance's member: null
    records.push_back(0x0b);
    Graph graph = ReadNrbf(Stream(records), generous);
    EXPECT_EQ(graph.objectCount(), 199u);
}

TEST(NrbfReader, ReadsCyclesAndForwardReferences) {
    // An object array holding a reference to itself and to a string defined after it.
    Graph graph = ReadNrbf(Stream({0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x09, 1, 0, 0, 0, 0x09, 2, 0, 0, 0,  //
                                   0x06, 2, 0, 0, 0, 2, 'h', 'i', 0x0b}));
    const ArrayObject* array = graph.AsArray(graph.root());
    ASSERT_NE(array, nullptr);
    // The element must equal the root reference itself, which shows that the cycle is kept as a
    // link. Id 2 is used before its string appears, so an unknown id cannot count as dangling
    // until the message has been read.
    EXPECT_EQ(array->elements[0], Value{graph.root()});
    EXPECT_EQ(Text(graph, array->elements[1]), "hi");
}

TEST(NrbfReader, ReadsClassRecordsWithoutMemberTypes) {
    // A system class whose members carry their own record types: a boxed Int32 and a string.
    Graph graph = ReadNrbf(Stream({0x02, 1, 0, 0, 0, 1, 'P', 2, 0, 0, 0, 1, 'n', 1, 's',  //
                                   0x08, 8, 42, 0, 0, 0, 0x06, 2, 0, 0, 0, 2, 'o', 'k', 0x0b}));
    const ClassObject& root = RootClass(graph);
    // Record 0x02 carries no library id and no member types, so the reader learns what each member
    // is from the record that follows. For "n" that is 0x08, a typed primitive: type 8 is Int32,
    // then 42 in four bytes. It comes back as a plain value, not as an object.
    EXPECT_TRUE(graph.LayoutOf(root).library.empty());
    EXPECT_EQ(Member(graph, root, "n"), Value{std::int32_t{42}});
    EXPECT_EQ(Text(graph, Member(graph, root, "s")), "ok");
}

// Random damage to real files: each result is a graph or a FormatError, nothing else.
TEST(NrbfReader, SurvivesRandomCorruption) {
    // The fixed seed makes a failure repeatable, as the standard defines the sequence mt19937
    // produces.
    std::mt19937 random(20240611);
    for (const auto& file : testing::kDotNetFiles) {
        auto original = LoadFixture(file.name);
        for (int round = 0; round < 2000; ++round) {
            auto bytes = original;
            // One to eight bytes are overwritten per round. Positions range over the whole file,
            // so some rounds touch only what follows the message and may still read normally.
            int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
            try {
                // The graph is dropped, as either outcome is accepted. Any exception other than
                // FormatError leaves the loop and fails the test.
                ReadNrbf(bytes);
            } catch (const FormatError&) {
            }
        }
    }
    for (int round = 0; round < 2000; ++round) {
        // A valid header comes first so that the 0 to 63 random bytes reach the record parsing
        // instead of being refused at the header.
        std::vector<std::uint8_t> noise = Stream({});
        std::size_t length = random() % 64;
        for (std::size_t i = 0; i < length; ++i) noise.push_back(static_cast<std::uint8_t>(random()));
        try {
            ReadNrbf(noise);
        } catch (const FormatError&) {
        }
    }
}

}  // namespace
}  // namespace engine::nrbf
