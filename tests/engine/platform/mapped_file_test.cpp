#include "engine/platform/mapped_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/engine/platform/temp_directory.h"

namespace engine {
namespace {

using testing::TempDirectory;
using testing::WriteText;

std::string Text(const MappedFile& file) { return {file.bytes().begin(), file.bytes().end()}; }

TEST(MappedFile, MapsARegularFileAndRefusesAnythingElseWithTheReason) {
    TempDirectory dir;
    WriteText(dir / "page", "texels");
    WriteText(dir / "empty", "");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    struct Case {
        const char* name;
        const char* bytes;  // null: refused
        const char* reason;
    };
    for (const Case& c : {Case{"page", "texels", ""}, Case{"empty", "", ""}, Case{"none", nullptr, "No such file"},
                          Case{"fifo", nullptr, "not a regular file"}, Case{".", nullptr, "not a regular file"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::shared_ptr<const MappedFile> file = MappedFile::Open(dir / c.name, error);  // a FIFO is not waited on
        ASSERT_EQ(bool(file), c.bytes != nullptr) << error;
        if (file) EXPECT_EQ(Text(*file), c.bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// What the atlas's decoded pages rely on: a file replaced by a rename leaves the mapping of the
// old one as it was, for as long as it is held.
TEST(MappedFile, AFileRenamedOverTheMappedOneLeavesItsBytesAsTheyWere) {
    TempDirectory dir;
    WriteText(dir / "page", "old texels");
    std::string error;
    std::shared_ptr<const MappedFile> file = MappedFile::Open(dir / "page", error);
    ASSERT_TRUE(file) << error;
    WriteText(dir / "page.new", "new");
    std::filesystem::rename(dir / "page.new", dir / "page");
    EXPECT_EQ(Text(*file), "old texels");
}

}  // namespace
}  // namespace engine
