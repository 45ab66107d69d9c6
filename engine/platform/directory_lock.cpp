#include "engine/platform/directory_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

struct flock WholeFile(short type) {
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    return region;  // l_start 0, l_len 0: the whole file
}

void WriteOwnId(int fd) {
    std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, id.data(), id.size(), 0);
}

}  // namespace

DirectoryLock::Outcome DirectoryLock::Acquire(const std::filesystem::path& directory) {
    std::filesystem::path path = directory / kFileName;
    Outcome outcome;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        outcome.error = "cannot open '" + path.string() + "': " + std::strerror(errno);
        return outcome;
    }
    // A record lock (not flock) because the system can then name the process holding it.
    struct flock region = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &region) == 0) {
        WriteOwnId(fd);
        outcome.lock.emplace(DirectoryLock(fd));
        return outcome;
    }
    int error = errno;
    struct flock holder = WholeFile(F_WRLCK);
    if ((error == EAGAIN || error == EACCES) && ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK)
        outcome.heldBy = holder.l_pid;
    outcome.error = outcome.heldBy ? "the directory '" + directory.string() + "' is in use by process " +
                                         std::to_string(outcome.heldBy)
                                   : "cannot lock '" + path.string() + "': " + std::strerror(error);
    ::close(fd);
    return outcome;
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

// Closing the descriptor releases the lock; the file stays, for the next process to lock.
DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
