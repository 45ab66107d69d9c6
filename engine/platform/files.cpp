#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error = errno) {
    throw FileError(what + " '" + path.string() + "': " + std::strerror(error), error);
}

// Closes on every path out, so a failed write never leaks a descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // close() reports delayed write errors (NFS, quotas): they count.
    int Close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot write", path);
        done += static_cast<std::size_t>(n);
    }
}

// A complete, durable file at `path`, or an exception and no file.
void WriteDurably(const fs::path& path, std::span<const std::uint8_t> bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail("cannot create", path);
    try {
        WriteAll(fd.get(), bytes, path);
        if (::fsync(fd.get()) != 0) Fail("cannot flush", path);
        if (fd.Close() != 0) Fail("cannot close", path);
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

void SyncDirectory(const fs::path& directory) {
    Descriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Not every file system can sync a directory; the rename itself is already atomic.
    if (fd.get() >= 0) ::fsync(fd.get());
}

void Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot rename '" + from.string() + "' to", to);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

// Keeps the current target as the backup: a hard link costs nothing and needs no flush; where
// links are refused, a flushed copy. Either way the old backup is replaced in one rename.
void KeepBackup(const fs::path& target, const fs::path& backup) {
    if (!FileExists(target)) return;
    fs::path staging = WithSuffix(backup, ".tmp");
    ::unlink(staging.c_str());
    if (::link(target.c_str(), staging.c_str()) != 0) {
        auto bytes = ReadWholeFile(target, SIZE_MAX);
        if (!bytes) return;
        WriteDurably(staging, *bytes);
    }
    Rename(staging, backup);
}

}  // namespace

bool FileError::IsPermissionDenied() const { return systemError_ == EACCES || systemError_ == EPERM; }

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
    // Non-blocking, or opening a FIFO would wait for a writer that never comes.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        Fail("cannot open", path);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) Fail("cannot read", path);
    if (!S_ISREG(info.st_mode)) throw FileError("'" + path.string() + "' is not a file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        throw FileError("'" + path.string() + "' is " + std::to_string(info.st_size) + " bytes, more than the " +
                        std::to_string(maxBytes) + " allowed");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("cannot read", path);
        if (n == 0) break;  // shrank since fstat
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void WriteFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, const AtomicWriteOptions& options) {
    fs::path temporary = WithSuffix(path, ".tmp");
    WriteDurably(temporary, bytes);
    try {
        if (!options.backup.empty()) KeepBackup(path, options.backup);
        Rename(temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    SyncDirectory(path.parent_path());
}

bool FileExists(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DeleteFile(const fs::path& path) {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT) return false;
    Fail("cannot delete", path);
}

fs::path MoveAside(const fs::path& path, std::string_view tag) {
    for (int n = 1;; ++n) {
        std::string suffix = ".";
        suffix.append(tag).append("-").append(std::to_string(n));
        fs::path aside = WithSuffix(path, suffix);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0) continue;
        Rename(path, aside);
        return aside;
    }
}

}  // namespace engine
