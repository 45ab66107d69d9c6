/*
 * Checks that graphs are written as the MS-NRBF bytes .NET would produce, and that the reader gets
 * the same graph back. Three means are used: rewriting .NET's files, comparing hand-built graphs
 * with bytes spelled out here, and reading written bytes and writing them again, which must give
 * identical output. The order in which objects are met decides their ids, so the expected bytes
 * also fix the order of the records. Graphs that contradict their own type information must be
 * refused.
 */
#include "engine/serialization/nrbf_writer.h"

#include <gtest/gtest.h>

#include "engine/serialization/nrbf_reader.h"
#include "tests/engine/serialization/nrbf_fixtures.h"

namespace engine::nrbf {
namespace {

using testing::FirstBytes;
using testing::LoadFixture;
using Bytes = std::vector<std::uint8_t>;

// The three .NET files without value types: reading and writing them again must give .NET's
// own bytes, which checks ids, record choice, metadata and string sharing all at once.
TEST(NrbfWriter, RewritesDotNetFilesByteForByte) {
    for (const auto& file : testing::kDotNetFiles) {
        if (std::string(file.name) == "game_data.dat") continue;  // holds inline value types
        SCOPED_TRACE(file.name);
        // The writer ends at MessageEnd, so the stale bytes after it in the file have to be cut
        // off before comparing.
        Bytes message = FirstBytes(LoadFixture(file.name), file.messageLength);
        EXPECT_EQ(WriteNrbf(ReadNrbf(message)), message);
    }
}

// game_data.dat's structs are inline on the wire; written back they become referenced objects,
// so only the graph survives, not the bytes: shared objects stay shared.
TEST(NrbfWriter, RewritesAGraphWithValueTypesAsAnEquivalentGraph) {
    Bytes written = WriteNrbf(ReadNrbf(LoadFixture("game_data.dat")));
    Graph again = ReadNrbf(written);
    // The first output has no original to be compared with, so it must be stable instead: reading
    // it and writing it again changes nothing. The object count then rules out shared objects
    // having been duplicated or lost.
    EXPECT_EQ(WriteNrbf(again), written);
    EXPECT_EQ(again.objectCount(), ReadNrbf(LoadFixture("game_data.dat")).objectCount());
}

// The stream header with root id 1. It is 17 bytes long, so the first record starts at index 17.
Bytes Header() { return {0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0}; }

TEST(NrbfWriter, CompressesNullRunsAsDotNetDoes) {
    struct Case {
        std::size_t nulls;
        Bytes run;
    };
    // These counts sit on the borders between the records: 0x0a is a single null, 0x0d has a
    // one-byte count and so reaches 255, and 0x0e has a four-byte count, in which 256 is 0, 1, 0,
    // 0.
    const Case cases[] = {
        {1, {0x0a}},
        {2, {0x0d, 2}},
        {255, {0x0d, 255}},
        {256, {0x0e, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        Graph graph;
        std::vector<Value> elements(c.nulls, Null{});
        elements.push_back(graph.AddString("x"));  // nulls before a value are flushed too
        // The second run ends the array, so it must be written without a following value to
        // trigger it.
        elements.insert(elements.end(), c.nulls, Null{});
        graph.SetRoot(graph.AddArray(TypeInfo::Object(), elements));
        Bytes expected = Header();
        // Two bytes are enough for the longest case: 256 + 1 + 256 = 513 is 0x0201, written as 1,
        // 2.
        auto length = static_cast<std::uint32_t>(elements.size());
        expected.insert(expected.end(), {0x10, 1, 0, 0, 0, static_cast<std::uint8_t>(length),
                                         static_cast<std::uint8_t>(length >> 8), 0, 0});
        expected.insert(expected.end(), c.run.begin(), c.run.end());
        expected.insert(expected.end(), {0x06, 2, 0, 0, 0, 1, 'x'});
        expected.insert(expected.end(), c.run.begin(), c.run.end());
        expected.push_back(0x0b);
        EXPECT_EQ(WriteNrbf(graph), expected) << c.nulls << " nulls";
        // The reader must turn each run back into single null elements, or the count would fall
        // short.
        EXPECT_EQ(std::get<ArrayObject>(ReadNrbf(expected).object(ReadNrbf(expected).root())).elements.size(),
                  elements.size());
    }
}

TEST(NrbfWriter, WritesSharedObjectsOnceAndReusesClassMetadata) {
    Graph graph;
    std::uint32_t point = graph.AddLayout({"Demo.Point", "Demo", {{"x", TypeInfo::Primitive(PrimitiveType::Int32)},
                                                                  {"label", TypeInfo::String()}}});
    ObjectRef label = graph.AddString("p");
    ObjectRef a = graph.AddClass(point, {std::int32_t{1}, label});
    ObjectRef b = graph.AddClass(point, {std::int32_t{2}, label});
    // Listing a twice is the point: its second appearance must become another reference to the
    // same id.
    graph.SetRoot(graph.AddArray(TypeInfo::Class("Demo.Point", "Demo"), {a, b, a}));

    Bytes expected = Header();
    expected.insert(expected.end(), {0x0c, 2, 0, 0, 0, 4, 'D', 'e', 'm', 'o'});  // library met with the array
    expected.insert(expected.end(), {0x07, 1, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 10, 'D', 'e', 'm', 'o', '.',
                                     'P', 'o', 'i', 'n', 't', 2, 0, 0, 0});
    // The array took id 1 and its library id 2, so a becomes 3 and b 4 as they are first referred
    // to. The instances themselves follow after the array, and the third element is id 3 again.
    expected.insert(expected.end(), {0x09, 3, 0, 0, 0, 0x09, 4, 0, 0, 0, 0x09, 3, 0, 0, 0});
    // The first Point carries the full metadata: member names, then binary types 0 (primitive) and
    // 1 (string), then 8 for Int32, and library id 2.
    expected.insert(expected.end(), {0x05, 3, 0, 0, 0, 10, 'D', 'e', 'm', 'o', '.', 'P', 'o', 'i', 'n', 't', 2, 0, 0,
                                     0, 1, 'x', 5, 'l', 'a', 'b', 'e', 'l', 0, 1, 8, 2, 0, 0, 0});
    // The values of a: x is 1, and the label is defined in place at its first use, taking the next
    // free id, 5.
    expected.insert(expected.end(), {1, 0, 0, 0, 0x06, 5, 0, 0, 0, 1, 'p'});
    // The second Point names object 3 as the source of its metadata instead of repeating it, and
    // its label is only a reference to 5.
    expected.insert(expected.end(), {0x01, 4, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0x09, 5, 0, 0, 0});
    expected.push_back(0x0b);
    EXPECT_EQ(WriteNrbf(graph), expected);
}

TEST(NrbfWriter, WritesCyclesAndBoxedPrimitives) {
    Graph graph;
    std::uint32_t node = graph.AddLayout({"Node", "", {{"next", TypeInfo::Object()}, {"tag", TypeInfo::Object()}}});
    ObjectRef first = graph.AddClass(node, {Null{}, std::int16_t{-2}});
    ObjectRef second = graph.AddClass(node, {first, Char{U'é'}});
    // Each node needs a reference to the other, so the first is created with a null and linked
    // once the second exists.
    std::get<ClassObject>(graph.object(first)).members[0] = second;
    graph.SetRoot(first);

    Bytes bytes = WriteNrbf(graph);
    Graph read = ReadNrbf(bytes);
    EXPECT_EQ(WriteNrbf(read), bytes);
    const ClassObject* root = read.AsClass(read.root());
    ASSERT_NE(root, nullptr);
    const ClassObject* next = read.AsClass(root->members[0]);
    ASSERT_NE(next, nullptr);
    // The second node leads back to the root reference, so the cycle has survived. The tags are
    // declared as Object, so their exact types must travel with the values.
    EXPECT_EQ(next->members[0], Value{read.root()});
    EXPECT_EQ(root->members[1], Value{std::int16_t{-2}});
    EXPECT_EQ(next->members[1], Value{Char{U'é'}});
}

TEST(NrbfWriter, RoundTripsEveryArrayForm) {
    Graph graph;
    ObjectRef ints = graph.AddArray(TypeInfo::Primitive(PrimitiveType::Int32), {std::int32_t{1}, std::int32_t{-2}});
    ObjectRef strings = graph.AddArray(TypeInfo::String(), {graph.AddString("a"), Null{}});
    ObjectRef inner = graph.AddArray(TypeInfo::Primitive(PrimitiveType::Double), {4.5});
    // The element type is itself an array of Double, so an element is a reference to such an array
    // or null.
    ObjectRef jagged = graph.AddArray({BinaryType::PrimitiveArray, PrimitiveType::Double, {}, {}}, {inner, Null{}});
    // Built as an ArrayObject because the two dimensions must be given; the four elements are
    // stored flat, so index 3 below is the last one.
    ObjectRef grid = graph.Add(ArrayObject{TypeInfo::Primitive(PrimitiveType::Int16), {2, 2},
                                           {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}, std::int16_t{4}}});
    graph.SetRoot(graph.AddArray(TypeInfo::Object(), {ints, strings, jagged, grid, Decimal{"1.5"}}));

    Bytes bytes = WriteNrbf(graph);
    EXPECT_EQ(bytes[17], 0x10) << "an object array takes the short record";
    Graph read = ReadNrbf(bytes);
    EXPECT_EQ(WriteNrbf(read), bytes);
    const ArrayObject* root = read.AsArray(read.root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(read.AsArray(root->elements[0])->elements, (std::vector<Value>{std::int32_t{1}, std::int32_t{-2}}));
    EXPECT_EQ(read.AsArray(root->elements[1])->element.binaryType, BinaryType::String);
    const ArrayObject* readJagged = read.AsArray(root->elements[2]);
    ASSERT_NE(readJagged, nullptr);
    EXPECT_EQ(read.AsArray(readJagged->elements[0])->elements, std::vector<Value>{4.5});
    const ArrayObject* readGrid = read.AsArray(root->elements[3]);
    ASSERT_NE(readGrid, nullptr);
    EXPECT_EQ(readGrid->lengths, (std::vector<std::int32_t>{2, 2}));
    EXPECT_EQ(readGrid->elements[3], Value{std::int16_t{4}});
    EXPECT_EQ(root->elements[4], Value{Decimal{"1.5"}});
}

// Building these graphs must succeed, since only WriteNrbf is expected to throw. They hold an
// Int64 where the layout says Int32, no value for a layout with one member, and a reference to
// index 42 in a graph of one object.
TEST(NrbfWriter, RefusesValuesThatContradictTheirTypes) {
    Graph wrongPrimitive;
    std::uint32_t layout = wrongPrimitive.AddLayout({"C", "", {{"n", TypeInfo::Primitive(PrimitiveType::Int32)}}});
    wrongPrimitive.SetRoot(wrongPrimitive.AddClass(layout, {std::int64_t{1}}));
    EXPECT_THROW(WriteNrbf(wrongPrimitive), std::invalid_argument);

    Graph missingMember;
    layout = missingMember.AddLayout({"C", "", {{"n", TypeInfo::Primitive(PrimitiveType::Int32)}}});
    missingMember.SetRoot(missingMember.AddClass(layout, {}));
    EXPECT_THROW(WriteNrbf(missingMember), std::invalid_argument);

    Graph danglingReference;
    danglingReference.SetRoot(danglingReference.AddArray(TypeInfo::Object(), {ObjectRef{42}}));
    EXPECT_THROW(WriteNrbf(danglingReference), std::invalid_argument);
}

}  // namespace
}  // namespace engine::nrbf
