/*
 * Runs the file functions against real files in a fresh directory per test. Reading, atomic
 * replacement with an optional backup, moving aside and deleting are each judged by what is left
 * on disk afterwards. Failures are provoked with a size limit, a missing directory or a directory
 * in place of a file, and are expected as FileError. One test runs a writer thread beside the
 * reading test thread to check that replacement is atomic.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/engine/platform/temp_directory.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempDirectory;
using testing::WriteText;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Files, ReadsWholeFilesAndTellsMissingFromUnreadable) {
    TempDirectory dir;
    EXPECT_EQ(ReadWholeFile(dir / "none"), std::nullopt);
    WriteText(dir / "file", "content");
    EXPECT_EQ(ReadWholeFile(dir / "file"), Bytes("content"));
    // "content" is 7 bytes, over the limit of 3: an oversized file is an error, not a shortened
    // result, while a missing file above gives nullopt without throwing.
    EXPECT_THROW(ReadWholeFile(dir / "file", 3), FileError) << "larger than allowed";
    EXPECT_THROW(ReadWholeFile(dir.path()), FileError) << "a directory";
}

TEST(Files, AtomicWritesKeepThePreviousFileAsBackup) {
    TempDirectory dir;
    AtomicWriteOptions options{.backup = dir / "save.bak"};
    WriteFileAtomically(dir / "save", Bytes("one"), options);
    EXPECT_EQ(ReadText(dir / "save"), "one");
    EXPECT_FALSE(FileExists(dir / "save.bak")) << "nothing to keep yet";
    WriteFileAtomically(dir / "save", Bytes("two"), options);
    // The backup goes back exactly one version: after one, two, three the file holds "three" and
    // the backup "two", while "one" is gone.
    WriteFileAtomically(dir / "save", Bytes("three"), options);
    EXPECT_EQ(ReadText(dir / "save"), "three");
    EXPECT_EQ(ReadText(dir / "save.bak"), "two");
    // The two entries are save and save.bak, so a leftover temporary file would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary files left";
}

TEST(Files, AFailedWriteLeavesFileAndBackupAsTheyWere) {
    TempDirectory dir;
    AtomicWriteOptions options{.backup = dir / "save.bak"};
    WriteFileAtomically(dir / "save", Bytes("old"), options);
    WriteFileAtomically(dir / "save", Bytes("current"), options);
    {
        // 64 bytes cannot fit under a limit of 16, so the write fails partway. The limit ends with
        // this block, before the results are checked.
        testing::FileSizeLimit diskFull(16);
        try {
            WriteFileAtomically(dir / "save", Bytes(std::string(64, 'x')), options);
            ADD_FAILURE() << "the write went through";
        } catch (const FileError& error) {
            // The error names the temporary file, which shows that the new content goes there and
            // not straight into save.
            EXPECT_NE(std::string(error.what()).find((dir / "save.tmp").string()), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(ReadText(dir / "save"), "current");
    // Still "old": had the backup been replaced before the new content was written, it would now
    // hold "current".
    EXPECT_EQ(ReadText(dir / "save.bak"), "old");
    EXPECT_FALSE(FileExists(dir / "save.tmp"));

    EXPECT_THROW(WriteFileAtomically(dir / "gone" / "save", Bytes("x")), FileError) << "missing directory";
}

// A reader running beside a writer only ever finds one whole version of the file.
TEST(Files, ConcurrentReadersSeeTheOldFileOrTheNewOneNeverAMix) {
    TempDirectory dir;
    // Different letters and different lengths make a mix as well as a cut file compare unequal to
    // both versions.
    const std::string a(200000, 'a'), b(150000, 'b');
    WriteFileAtomically(dir / "save", Bytes(a));
    std::atomic<bool> writing = true;
    std::thread writer([&] {
        // Starts with b, as the file already holds a, then alternates, so each write changes the
        // content.
        for (int i = 0; i < 40; ++i) WriteFileAtomically(dir / "save", Bytes(i % 2 ? a : b));
        writing = false;
    });
    int reads = 0;
    // The second condition gives at least one read even if the writer finishes before this loop
    // starts.
    while (writing || reads == 0) {
        std::string seen = ReadText(dir / "save");
        ASSERT_TRUE(seen == a || seen == b) << "read " << seen.size() << " bytes of a mixed or cut file";
        ++reads;
    }
    writer.join();
}

TEST(Files, MovingAsideNeverOverwritesAnEarlierFile) {
    TempDirectory dir;
    WriteText(dir / "save", "first");
    EXPECT_EQ(MoveAside(dir / "save", "unreadable"), dir / "save.unreadable-1");
    WriteText(dir / "save", "second");
    // Number 1 is taken by the first file, so the second move goes on to 2 and both contents
    // survive.
    EXPECT_EQ(MoveAside(dir / "save", "unreadable"), dir / "save.unreadable-2");
    EXPECT_EQ(ReadText(dir / "save.unreadable-1"), "first");
    EXPECT_EQ(ReadText(dir / "save.unreadable-2"), "second");
    EXPECT_FALSE(FileExists(dir / "save"));
}

TEST(Files, DeleteSaysWhetherThereWasAFile) {
    TempDirectory dir;
    WriteText(dir / "save", "x");
    EXPECT_TRUE(DeleteFile(dir / "save"));
    // Deleting a file that is already gone returns false and does not throw.
    EXPECT_FALSE(DeleteFile(dir / "save"));
    EXPECT_FALSE(FileExists(dir / "save"));
}

}  // namespace
}  // namespace engine
