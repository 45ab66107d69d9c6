/*
 * Covers the save database from typed lookups down to the bytes of its .NET binary file. After
 * loading, Init prepares the cells, GetSave finds or adds the cell for a key and returns its
 * shared record, and Flush writes changed records back into the cells' texts. Snapshot then makes
 * a detached copy that ToGraph and WriteNrbf turn into bytes; ReadNrbf and FromGraph go the other
 * way. Cells live in two places, the saveCells array and the working list saveCellsList, and the
 * tests check that both stay in step.
 */
#include "game/foundation/save/save_database.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/nrbf_writer.h"
#include "tests/engine/serialization/nrbf_fixtures.h"
#include "tests/game/foundation/save/test_records.h"

namespace Halcyon::Save {
namespace {

using engine::nrbf::ReadNrbf;
using engine::nrbf::WriteNrbf;
using engine::nrbf::testing::LoadFixture;
using testing::Coins;
using testing::kGold;
using testing::kStage;
using testing::kTempGold;
using testing::Progress;

// Builds a database as if just read from a file: the cells go into the array, each with its stored
// flag set to true, and Init then makes them ready for GetSave.
SaveDatabase Loaded(std::vector<std::pair<std::int32_t, std::string>> cells) {
    SaveDatabase database;
    for (auto& [hash, json] : cells) database.saveCells.push_back(std::make_shared<SaveCell>(SaveCell::FromText(hash, json, true)));
    database.Init();
    return database;
}

TEST(SaveDatabase, EveryRequestForAKeyGetsTheSameRecord) {
    SaveDatabase database = Loaded({{StringHash("Stage"), R"({"stage":4})"}});
    auto first = database.GetSave(kStage);
    // A bare hash carries no record type, so the type has to be named here, whereas kStage brings
    // its own.
    auto second = database.GetSave<Progress>(StringHash("Stage"));  // the same cell by its bare hash
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->stage, 4);
    first->stage = 5;
    // The change was made through the shared record, and the cell's text catches up only here.
    database.Flush();
    EXPECT_EQ(database.saveCells[0]->json(), R"({"stage":5,"time":0.0,"levelKeys":[],"levelValues":[]})");

    auto gold = database.GetSave(kGold);
    EXPECT_EQ(gold, database.GetSave(kGold));
    ASSERT_EQ(database.saveCellsList.size(), 2u);
    // Index 0 is the stored Stage cell.
    EXPECT_EQ(database.saveCellsList.items()[1]->Hash(), StringHash("gold")) << "new keys go to the end";
}

TEST(SaveDatabase, InitDropsStoredFlagsAndCellsNeverAskedForKeepTheirText) {
    SaveDatabase database = Loaded({{1, R"({"amount": 1})"}, {2, R"({"amount": 2})"}});
    // Loaded set every flag to true, so a false here is Init's doing.
    for (const auto& cell : database.saveCells) EXPECT_FALSE(cell->IsReassembled());
    database.GetSave<Coins>(2)->amount = 20;
    database.Flush();
    // The space after the colon survives because this cell was never asked for; the other one is
    // written anew without it.
    EXPECT_EQ(database.saveCells[0]->json(), R"({"amount": 1})");
    EXPECT_EQ(database.saveCells[1]->json(), R"({"amount":20})");
}

// Whether GetSave<T>(key) compiles for this record type and this kind of key.
template <class T, class Key>
concept CanAsk = requires(SaveDatabase& database, const Key& key) { database.GetSave<T>(key); };

TEST(SaveDatabase, AKeyOfAnotherRecordTypeOrANameDoesNotCompile) {
    static_assert(CanAsk<Coins, SaveKey<Coins>>);
    // The concept turns a call that does not compile into false, so a forbidden key can be tested
    // without breaking the build.
    static_assert(!CanAsk<Progress, SaveKey<Coins>>);
    static_assert(!CanAsk<Coins, std::string_view>);
    static_assert(!CanAsk<Coins, const char*>);
    static_assert(std::is_same_v<decltype(std::declval<SaveDatabase&>().GetSave(kStage)), std::shared_ptr<Progress>>);
}

// Only two keys of one name but different types get here: an error, never a null.
TEST(SaveDatabase, AKeyHoldsOneRecordType) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    SaveDatabase database = Loaded({{StringHash("gold"), R"({"amount":3})"}});
    ASSERT_EQ(database.GetSave(kGold)->amount, 3);
    // The same name gives the same hash, so this key leads to the cell that already holds a Coins
    // record.
    constexpr SaveKey<Progress> goldAsProgress{"gold"};
    EXPECT_THROW(database.GetSave(goldAsProgress), SaveKeyError);
    // A bare hash gets past the compile-time check on key types, so the check at run time has to
    // catch it.
    EXPECT_THROW(database.GetSave<Progress>(StringHash("gold")), SaveKeyError);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains("Save record 'gold' (-151839020) was first asked for as another record type", engine::LogLevel::Error));
    EXPECT_EQ(database.GetSave(kGold)->amount, 3) << "the record itself is untouched";
}

// The list grows as .NET's List does: the first add to an empty one makes room for 4, and a full
// one doubles. Three stored cells start at capacity 3, the first add makes it 6, and the fourth,
// the seventh item, makes it 12. The version counts adds, not the cells loaded at the start.
TEST(SaveDatabase, TheWorkingListCountsCapacityAndChangesAsDotNetDoes) {
    struct Case {
        std::size_t stored, added;
        std::int32_t capacity, version;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 4, 1}, {0, 4, 4, 4}, {0, 5, 8, 5}, {3, 0, 3, 0}, {3, 1, 6, 1}, {3, 4, 12, 4}};
    for (const auto& c : cases) {
        std::vector<std::pair<std::int32_t, std::string>> stored;
        for (std::size_t i = 0; i < c.stored; ++i) stored.push_back({static_cast<std::int32_t>(i), "{}"});
        SaveDatabase database = Loaded(stored);
        // Hashes from 100 up cannot match the stored ones, 0 to 2, so each request adds a cell.
        for (std::size_t i = 0; i < c.added; ++i) database.GetSave<Coins>(static_cast<std::int32_t>(100 + i));
        EXPECT_EQ(database.saveCellsList.capacity(), c.capacity) << c.stored << " stored, " << c.added << " added";
        EXPECT_EQ(database.saveCellsList.version(), c.version) << c.stored << " stored, " << c.added << " added";
    }
}

// The hand-assembled file of .NET's layout, with its two placeholders (versionId "1.0.0" and
// the flag member named "flag"): the whole path from records to bytes must give it exactly.
TEST(SaveDatabase, WritesTheFileAsDotNetLaysItOut) {
    SaveDatabase database;
    database.versionId = "1.0.0";
    auto gold = std::make_shared<Coins>();
    gold->amount = 150;
    // One cell comes from a live record and the other from plain text, so both kinds go through
    // the writer.
    database.saveCellsList.Add(std::make_shared<SaveCell>(StringHash("gold"), gold));
    database.saveCellsList.Add(std::make_shared<SaveCell>(SaveCell::FromText(1234567, R"({"amount":75})")));
    database.Flush();
    // Compares every byte, so a change in member names, their order or the layout of the list
    // fails here. The option supplies the flag member's name that the fixture uses.
    EXPECT_EQ(WriteNrbf(database.Snapshot().ToGraph({.reassembledMember = "flag"})), LoadFixture("savedb_2cells.bin"));
}

TEST(SaveDatabase, ReadsTheCellsOfADotNetFile) {
    SaveDatabase database = SaveDatabase::FromGraph(ReadNrbf(LoadFixture("savedb_2cells.bin")));
    EXPECT_EQ(database.versionId, "1.0.0");
    ASSERT_EQ(database.saveCells.size(), 2u);
    // This is the hash of "gold", as in the log message checked above.
    EXPECT_EQ(database.saveCells[0]->Hash(), -151839020);
    EXPECT_EQ(database.saveCells[0]->json(), R"({"amount":150})");
    EXPECT_EQ(database.saveCells[1]->Hash(), 1234567);
    EXPECT_EQ(database.saveCells[1]->json(), R"({"amount":75})");
    database.Init();
    EXPECT_EQ(database.GetSave<Coins>(1234567)->amount, 75);
}

TEST(SaveDatabase, ASnapshotIsDetachedFromTheLiveRecords) {
    SaveDatabase database = Loaded({});
    auto gold = database.GetSave(kGold);
    gold->amount = 1;
    database.Flush();
    SaveDatabase snapshot = database.Snapshot();
    // From here the live side moves on, with a new amount and a second key, while the snapshot
    // must keep one cell with amount 1.
    gold->amount = 2;
    database.GetSave(kTempGold);
    database.Flush();
    ASSERT_EQ(snapshot.saveCellsList.size(), 1u);
    EXPECT_EQ(snapshot.saveCellsList.items()[0]->json(), R"({"amount":1})");
    EXPECT_EQ(snapshot.saveCells[0], snapshot.saveCellsList.items()[0]) << "array and list share their cells";
    // The copied cells carry text but no record, so they hold no link to the live objects.
    EXPECT_FALSE(snapshot.saveCells[0]->Save());

    // A new snapshot, taken after the second Flush, goes to bytes and back and must show both
    // later changes.
    SaveDatabase read = SaveDatabase::FromGraph(ReadNrbf(WriteNrbf(database.Snapshot().ToGraph())));
    EXPECT_EQ(read.versionId, std::nullopt) << "the game never sets a version";
    ASSERT_EQ(read.saveCells.size(), 2u);
    EXPECT_EQ(read.saveCells[0]->json(), R"({"amount":2})");
    EXPECT_EQ(read.saveCells[1]->Hash(), StringHash("temp_gold"));
}

TEST(SaveDatabase, RefusesGraphsThatAreNotASaveDatabase) {
    EXPECT_THROW(SaveDatabase::FromGraph(ReadNrbf(LoadFixture("empty_string.dat"))), SaveFormatError);
    EXPECT_THROW(SaveDatabase::FromGraph(ReadNrbf(LoadFixture("string_array.dat"))), SaveFormatError);

    using namespace engine::nrbf;
    // Builds a graph whose root is a SaveDatabase object with the given members. The values come
    // from a callback because strings, arrays and nested objects must first be added to the same
    // graph before the root can refer to them.
    auto database = [](std::vector<Member> members, auto values) {
        Graph graph;
        std::uint32_t layout = graph.AddLayout({"Halcyon.Save.SaveDatabase", "Lib", std::move(members)});
        graph.SetRoot(graph.AddClass(layout, values(graph)));
        return graph;
    };
    struct Case {
        const char* what;
        Graph graph;
        const char* message;
    };
    // Each case gets one step further than the last: the member is missing, then present but of
    // the wrong kind, then an array whose first cell lacks its hash.
    Case cases[] = {
        {"no cells", database({{"versionId", TypeInfo::String()}}, [](Graph&) { return std::vector<Value>{Null{}}; }),
         "no saveCells member"},
        {"cells not an array",
         database({{"saveCells", TypeInfo::Object()}}, [](Graph& g) { return std::vector<Value>{g.AddString("x")}; }),
         "saveCells is not an array"},
        {"cell without a hash", database({{"saveCells", TypeInfo::Object()}},
                                         [](Graph& g) {
                                             std::uint32_t cell = g.AddLayout({"Halcyon.Save.SaveCell", "Lib", {{"json", TypeInfo::String()}}});
                                             ObjectRef c = g.AddClass(cell, {g.AddString("{}")});
                                             return std::vector<Value>{g.AddArray(TypeInfo::Object(), {c})};
                                         }),
         "save cell 0 has no Int32 hash"},
    };
    for (auto& c : cases) {
        // Written out instead of using EXPECT_THROW because the message is checked as well as the
        // type.
        try {
            SaveDatabase::FromGraph(c.graph);
            ADD_FAILURE() << c.what;
        } catch (const SaveFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }
    // A saveCells member that is present but null is accepted, unlike one that is missing from the
    // layout.
    SaveDatabase nullCells = SaveDatabase::FromGraph(
        database({{"saveCells", TypeInfo::Object()}}, [](Graph&) { return std::vector<Value>{Null{}}; }));
    EXPECT_TRUE(nullCells.saveCells.empty()) << "absent cells are an empty database";
}

}  // namespace
}  // namespace Halcyon::Save
