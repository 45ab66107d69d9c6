#pragma once
// MappedFile: a file's bytes mapped read-only into memory. Nothing is read or copied up front:
// the system brings each page in from its cache when it is first touched and takes them all back
// at once when the last holder lets go. For large files read at every start-up and never changed
// while the game runs (the atlas's decoded pages). Whoever replaces such a file writes a new one
// and renames it over the old (engine::Image::SaveRaw does): cutting a mapped file short in place
// would take the pages past its new end from under the game.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

class MappedFile {
public:
    // Null, with the reason in `error`, when there is no regular file at the path or it cannot be
    // mapped. An empty file maps to no bytes.
    static std::shared_ptr<const MappedFile> Open(const std::filesystem::path& path, std::string& error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace engine
