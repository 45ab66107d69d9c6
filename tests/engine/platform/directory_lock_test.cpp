/*
 * Tries an exclusive directory lock across real processes. A forked child attempts the lock and
 * reports through its exit status, first while this process holds it and again once the holder's
 * scope has ended.
 */
#include "engine/platform/directory_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "tests/engine/platform/temp_directory.h"

namespace engine {
namespace {

// What another process finds when it tries the lock: 0 = it got the lock, 1 = held by this
// test's process, 2 = anything else.
int TryInAnotherProcess(const std::filesystem::path& directory) {
    // Taken before the fork, because getpid() in the child would give the child's own id.
    pid_t parent = ::getpid();
    pid_t child = ::fork();
    if (child == 0) {
        // _exit ends the child on the spot; returning would run the rest of the test, and the
        // removal of the directory, a second time.
        DirectoryLock::Outcome outcome = DirectoryLock::Acquire(directory);
        ::_exit(outcome.lock ? 0 : outcome.heldBy == parent ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches no expected result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DirectoryLock, OneProcessAtATimeAndTheSecondLearnsWhichHoldsIt) {
    testing::TempDirectory dir;
    {
        DirectoryLock::Outcome held = DirectoryLock::Acquire(dir.path());
        ASSERT_TRUE(held.lock) << held.error;
        EXPECT_EQ(TryInAnotherProcess(dir.path()), 1);
        EXPECT_EQ(testing::ReadText(dir / DirectoryLock::kFileName), std::to_string(::getpid()) + "\n");
    }
    EXPECT_EQ(TryInAnotherProcess(dir.path()), 0) << "released with its holder";
}

TEST(DirectoryLock, ADirectoryWithoutRoomForTheLockFileSaysWhy) {
    testing::TempDirectory dir;
    // The subdirectory was not created, so the lock file has nowhere to go; heldBy 0 tells this
    // failure from a lock held elsewhere.
    DirectoryLock::Outcome outcome = DirectoryLock::Acquire(dir / "missing");
    EXPECT_FALSE(outcome.lock);
    EXPECT_EQ(outcome.heldBy, 0);
    EXPECT_NE(outcome.error.find("No such file or directory"), std::string::npos) << outcome.error;
}

}  // namespace
}  // namespace engine
