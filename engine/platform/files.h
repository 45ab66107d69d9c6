#pragma once
// Whole-file access for the player's data.
//
// Writes are atomic: the bytes go to a temporary file beside the target, are flushed to the disk,
// and only then renamed over the target, so a reader (or a crash, or a full disk) finds the old
// file or the new one, never a mix or a truncated file. Writes to one path must come from one
// thread at a time (the save system sends all of its writes through one BackgroundWriter).
// Failures throw FileError naming the path and the system's reason; the target is then untouched.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileError : public std::runtime_error {
public:
    // systemError: the errno behind the failure, 0 when there is none (a wrong kind of file, a size).
    explicit FileError(const std::string& message, int systemError = 0)
        : std::runtime_error(message), systemError_(systemError) {}
    int systemError() const { return systemError_; }
    // The process lacks the rights: the file itself may be perfectly good.
    bool IsPermissionDenied() const;

private:
    int systemError_;
};

// The whole file, or nullopt when nothing is at the path. Throws FileError when the file exists
// but cannot be read, is not a regular file (a FIFO or a device is never waited on), or is larger
// than maxBytes (a save file is kilobytes; a huge one is not ours).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t maxBytes = std::size_t{64} << 20);

struct AtomicWriteOptions {
    std::filesystem::path backup;  // = none  where the file being replaced is kept, replacing the previous backup
};

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const AtomicWriteOptions& options = {});

bool FileExists(const std::filesystem::path& path);

// False when there was no file. Throws FileError when it exists and cannot be deleted.
bool DeleteFile(const std::filesystem::path& path);

// Renames the file to the first free "<path>.<tag>-<n>" (n from 1) and returns that name, so a
// file set aside is never overwritten by a later one.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view tag);

}  // namespace engine
