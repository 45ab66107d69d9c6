#include "engine/platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string& error) {
    // Non-blocking, so that a FIFO in the file's place is refused instead of waited on.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &info) != 0) error = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) error = "not a regular file";
    else if (info.st_size == 0) data = nullptr;
    else if ((data = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0)) == MAP_FAILED)
        error = std::strerror(errno);
    ::close(fd);  // the mapping keeps the file
    if (data == MAP_FAILED) return nullptr;
    return std::shared_ptr<const MappedFile>(new MappedFile(static_cast<const std::uint8_t*>(data), size_t(info.st_size)));
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

}  // namespace engine
