/*
 * Tests the file layer beneath the save code in its two forms, a binary object graph and JSON text
 * with optional encryption. The fixture sends the short file names of the persistent calls to a
 * temporary directory and captures the log, because a failed read shows as a log line and a
 * default object, and a failed write as a log line and false. Objects with derived state are
 * flushed before they are serialized.
 */
#include "game/foundation/save/serialization_helper.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/foundation/save/save_database.h"
#include "tests/engine/platform/temp_directory.h"
#include "tests/game/foundation/save/test_records.h"

namespace Halcyon::Save {
namespace {

using engine::LogLevel;
using engine::testing::ReadText;
using engine::testing::WriteText;
using testing::Coins;
using testing::kGold;
using testing::Progress;

// Unlike the manager's fixture this one needs no runtime, since the helper is called only through
// static functions.
class SerializationHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousPath_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        engine::Application::SetPersistentDataPath(previousPath_);
    }
    // The full path, for the calls that take one and for matching the path inside log lines.
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    engine::testing::TempDirectory dir_;
    engine::LogCapture log_;
    std::string previousPath_;
};

TEST_F(SerializationHelperTest, PersistentPathIsTheDataDirectoryWithASeparator) {
    // With the separator at the end, a file name can be appended as it is.
    EXPECT_EQ(SerializationHelper::persistentDataPath(), dir_.path().string() + "/");
}

TEST_F(SerializationHelperTest, BinaryFormRoundTripsAndKeepsTheReplacedFile) {
    SaveDatabase database;
    database.Init();
    database.GetSave(kGold)->amount = 150;
    // GetSave hands out an object, while the file stores cell text. Flush carries the amount over
    // into that text, so it comes before each write.
    database.Flush();
    ASSERT_TRUE(SerializationHelper::SerializePersistent(database, "db"));
    database.GetSave(kGold)->amount = 151;
    database.Flush();
    ASSERT_TRUE(SerializationHelper::SerializePersistent(database, "db"));

    // The second write made the file with 150 into db.bak, so db now holds 151 and the backup 150.
    auto read = SerializationHelper::DeserializePersistent<SaveDatabase>("db");
    ASSERT_EQ(read.saveCells.size(), 1u);
    EXPECT_EQ(read.saveCells[0]->json(), R"({"amount":151})");
    auto backup = SerializationHelper::BinaryDeserializeFromPath<SaveDatabase>(PathOf("db.bak"));
    ASSERT_EQ(backup.saveCells.size(), 1u);
    EXPECT_EQ(backup.saveCells[0]->json(), R"({"amount":150})");
    EXPECT_EQ(log_.entries().size(), 0u);
}

TEST_F(SerializationHelperTest, AMissingFileGivesAnEmptyObjectAndAWarningWhenAsked) {
    // The last argument turns off the warning about a missing file; the call after it leaves it at
    // its default and gets one.
    auto quiet = SerializationHelper::DeserializePersistent<SaveDatabase>("none", false, "", false);
    EXPECT_TRUE(quiet.saveCells.empty());
    EXPECT_EQ(log_.entries().size(), 0u);
    SerializationHelper::DeserializePersistent<SaveDatabase>("none");
    EXPECT_TRUE(log_.Contains("File '" + PathOf("none") + "' does not exist.", LogLevel::Warning));
    // The Try form returns a status, so a caller can tell a missing file from an unreadable one.
    auto outcome = SerializationHelper::TryBinaryDeserializeFromPath<SaveDatabase>(PathOf("none"));
    EXPECT_EQ(outcome.status, ReadStatus::Missing);
}

TEST_F(SerializationHelperTest, AnUnreadableFileIsLoggedWithItsPathAndGivesAnEmptyObject) {
    // The length is given because the text starts with a zero byte; without it the string would be
    // empty.
    WriteText(dir_ / "db", std::string("\0\1\0\0\0", 5));
    // The warning is turned off, yet the error is logged: the switch covers missing files, not
    // unreadable ones.
    auto read = SerializationHelper::DeserializePersistent<SaveDatabase>("db", false, "", false);
    EXPECT_TRUE(read.saveCells.empty());
    EXPECT_TRUE(log_.Contains("Could not read '" + PathOf("db") + "': truncated", LogLevel::Error));
    auto outcome = SerializationHelper::TryBinaryDeserializeFromPath<SaveDatabase>(PathOf("db"));
    EXPECT_EQ(outcome.status, ReadStatus::Unreadable);
}

TEST_F(SerializationHelperTest, JsonFormWritesTheRecordTextPlainOrEncrypted) {
    Progress progress;
    progress.stage = 3;
    progress.levels = {{1, 2}};
    // Splits the map into the two lists that are stored: level 1 with value 2 becomes levelKeys
    // [1] and levelValues [2].
    progress.Flush();
    ASSERT_TRUE(SerializationHelper::SerializePersistent(progress, "plain.json", true));
    EXPECT_EQ(ReadText(dir_ / "plain.json"), R"({"stage":3,"time":0.0,"levelKeys":[1],"levelValues":[2]})");
    EXPECT_EQ(SerializationHelper::DeserializePersistent<Progress>("plain.json", true).levelValues, std::vector<int>{2});

    ASSERT_TRUE(SerializationHelper::SerializePersistent(progress, "secret.json", true, "key"));
    std::string cipher = ReadText(dir_ / "secret.json");
    EXPECT_EQ(SerializationHelper::Decrypt(cipher, "key"), ReadText(dir_ / "plain.json"));
    EXPECT_EQ(SerializationHelper::DeserializePersistent<Progress>("secret.json", true, "key").stage, 3);

    // A stage of 1 is the default; 3 would mean the file had been read in spite of the wrong key.
    EXPECT_EQ(SerializationHelper::DeserializePersistent<Progress>("secret.json", true, "wrong").stage, 1);
    EXPECT_TRUE(log_.Contains("does not decrypt", LogLevel::Error));
    EXPECT_EQ(SerializationHelper::DeserializePersistent<Progress>("secret.json", true).stage, 1) << "no key: not JSON";
    EXPECT_TRUE(log_.Contains("not valid JSON", LogLevel::Error));
}

TEST_F(SerializationHelperTest, TheSaltIsASetting) {
    engine::CipherSalt saved = SerializationHelper::encryptionSalt();
    std::string before = SerializationHelper::Encrypt("text", "key");
    engine::CipherSalt other = saved;
    // One changed bit in one byte is enough to make it another salt.
    other[0] ^= 1;
    SerializationHelper::SetEncryptionSalt(other);
    std::string after = SerializationHelper::Encrypt("text", "key");
    // Restored before the checks: the salt is shared by the whole process, and the Decrypt below
    // needs the one that the first text was encrypted with.
    SerializationHelper::SetEncryptionSalt(saved);
    EXPECT_NE(before, after);
    EXPECT_EQ(SerializationHelper::Decrypt(before, "key"), "text");
}

TEST_F(SerializationHelperTest, AFailedWriteIsLoggedAndKeepsThePreviousFile) {
    Coins coins;
    coins.amount = 1;
    ASSERT_TRUE(SerializationHelper::SerializePersistent(coins, "coins.json", true));
    // The text grows to 20 characters, well over the limit of 8 set below. The first file was
    // written before the limit applied.
    coins.amount = 123456789;
    {
        engine::testing::FileSizeLimit diskFull(8);
        EXPECT_FALSE(SerializationHelper::SerializePersistent(coins, "coins.json", true));
    }
    EXPECT_EQ(ReadText(dir_ / "coins.json"), R"({"amount":1})");
    EXPECT_TRUE(log_.Contains("Could not write '" + PathOf("coins.json") + "', the previous file is kept", LogLevel::Error));
}

TEST_F(SerializationHelperTest, DeletePersistentRemovesTheFile) {
    WriteText(dir_ / "x", "1");
    SerializationHelper::DeletePersistent("x");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x"));
    // The second call finds no file and must stay silent.
    SerializationHelper::DeletePersistent("x");
    EXPECT_EQ(log_.entries().size(), 0u) << "nothing to delete is not an error";
}

}  // namespace
}  // namespace Halcyon::Save
