/*
 * Tests one cell of the save data, which holds a hash, a JSON text and, once asked for, the live
 * record. Until Reconstruct turns the text into a record, Flush leaves the text alone; afterwards
 * Flush writes the record over it. Text that cannot be read yields a record with default values
 * and a log entry instead of a failure.
 */
#include "game/foundation/save/save_cell.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/game/foundation/save/test_records.h"

namespace Halcyon::Save {
namespace {

using testing::Coins;
using testing::Progress;

TEST(SaveCell, AStoredTextIsKeptByteForByteUntilItsRecordIsAskedFor) {
    // The odd spacing and the unknown member would both be lost if the text were parsed and
    // written again.
    const std::string stored = R"({ "amount" : 5, "fromANewerBuild":[1, 2] })";
    SaveCell cell = SaveCell::FromText(7, stored);
    for (int i = 0; i < 3; ++i) cell.Flush();
    EXPECT_EQ(cell.json(), stored);
    EXPECT_FALSE(cell.IsReassembled());

    cell.Reconstruct<Coins>();
    EXPECT_TRUE(cell.IsReassembled());
    auto coins = std::dynamic_pointer_cast<Coins>(cell.Save());
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->amount, 5);
    coins->amount = 6;
    cell.Flush();
    EXPECT_EQ(cell.json(), R"({"amount":6})") << "from now on the record is the authority";
}

TEST(SaveCell, FlushLetsTheRecordFillItsPersistedFieldsFirst) {
    auto progress = std::make_shared<Progress>();
    // Given out of order on purpose: the keys are written sorted as [1,3], and the values follow
    // their keys as [5,2].
    progress->levels = {{3, 2}, {1, 5}};
    SaveCell cell(11, progress);
    cell.Flush();
    EXPECT_EQ(cell.json(), R"({"stage":1,"time":0.0,"levelKeys":[1,3],"levelValues":[5,2]})");
}

TEST(SaveCell, AnUnreadableTextStartsFromDefaultsAndIsLoggedWhole) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    SaveCell broken = SaveCell::FromText(42, R"({"amount":12,)");
    broken.Reconstruct<Coins>();
    SaveCell wrongType = SaveCell::FromText(43, R"({"amount":"twelve"})");
    wrongType.Reconstruct<Coins>();
    SaveCell empty = SaveCell::FromText(44, "");
    empty.Reconstruct<Coins>();
    engine::Log::SetConsoleEnabled(true);

    EXPECT_EQ(std::dynamic_pointer_cast<Coins>(broken.Save())->amount, 0);
    EXPECT_TRUE(log.Contains("Save record 42 could not be read", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains(R"(Its text was: {"amount":12,)", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Save record 43: amount: expected an integer, found string", engine::LogLevel::Warning));
    // One entry each for records 42 and 43, so the failure and the quoted text of 42 share a
    // single entry.
    EXPECT_EQ(log.entries().size(), 2u) << "an empty (null) text is simply a new record";
    EXPECT_TRUE(empty.Save());
}

}  // namespace
}  // namespace Halcyon::Save
