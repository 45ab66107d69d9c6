#pragma once
// DirectoryLock: one process at a time in a data directory. Two processes writing the same save
// would race on its temporary file and overwrite each other's progress, so the executable holds
// an exclusive lock on `<directory>/halcyon.lock` for its whole life; the lock file keeps the
// holder's process id, and the system releases the lock when the process ends, however it ends.

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace engine {

class DirectoryLock {
public:
    static constexpr const char* kFileName = "halcyon.lock";

    struct Outcome;
    // The lock, or why there is none: another process holds it (heldBy is its id), or the lock
    // file cannot be created (a directory nobody may write, where no save can race either).
    static Outcome Acquire(const std::filesystem::path& directory);

    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&&) = delete;
    DirectoryLock(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

struct DirectoryLock::Outcome {
    std::optional<DirectoryLock> lock;
    pid_t heldBy = 0;    // = 0  unless another process holds the lock
    std::string error;   // = why there is no lock
};

}  // namespace engine
