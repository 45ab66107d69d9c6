#include "engine/render/image.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/mapped_file.h"

namespace engine {

// Discards the old contents: every byte becomes zero, even when the size is unchanged. Negative
// sizes count as zero, which keeps the buffer length equal to width * height * 4.
void Image::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Row 0 is stored at the top, so in an image 10 high y = 0 reads stored row 9.
    const uint8_t* p = rowFromTop(height_ - 1 - y) + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = rowFromTop(height_ - 1 - y) + size_t(x) * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Image::Fill(Color32 c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
    }
}

namespace {
// Machine byte order: the same build writes and reads these files. The tag changed when the
// atlas's copies became premultiplied, so that an older straight copy is never taken for one.
constexpr char kRawTag[4] = {'H', 'R', 'G', 'P'};
constexpr int kLargestSide = 16384;
}  // namespace

// Written beside and renamed over the old file, never rewritten in place: a running game may
// hold the old one mapped (MapRaw).
bool Image::SaveRaw(const std::string& path) const {
    const std::string written = path + ".tmp";
    std::ofstream out(written, std::ios::binary);
    const int32_t size[2] = {width_, height_};
    out.write(kRawTag, sizeof kRawTag).write(reinterpret_cast<const char*>(size), sizeof size);
    out.write(reinterpret_cast<const char*>(pixels_.data()), std::streamsize(pixels_.size()));
    out.close();
    std::error_code ec;
    if (out) std::filesystem::rename(written, path, ec);
    if (out && !ec) return true;
    std::filesystem::remove(written, ec);
    Log::Error("Couldn't save '" + path + "'");
    return false;
}

std::optional<Image::MappedRaw> Image::MapRaw(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string error;
    std::shared_ptr<const MappedFile> file = MappedFile::Open(path, error);
    std::span<const uint8_t> bytes = file ? file->bytes() : std::span<const uint8_t>{};
    char tag[sizeof kRawTag] = {};
    int32_t size[2] = {};
    constexpr size_t kHeader = sizeof tag + sizeof size;
    if (bytes.size() >= kHeader) {
        std::memcpy(tag, bytes.data(), sizeof tag);
        std::memcpy(size, bytes.data() + sizeof tag, sizeof size);
    }
    bool whole = std::memcmp(tag, kRawTag, sizeof tag) == 0 && size[0] > 0 && size[1] > 0 && size[0] <= kLargestSide &&
                 size[1] <= kLargestSide && bytes.size() == kHeader + size_t(size[0]) * size_t(size[1]) * 4;
    if (whole) return MappedRaw{size[0], size[1], Texels(file, bytes.subspan(kHeader))};
    Log::Warning("The decoded picture '" + path + "' is damaged; it is not used" + (error.empty() ? "" : " (" + error + ")"));
    return std::nullopt;
}

Image Image::LoadRaw(const std::string& path) {
    std::optional<MappedRaw> raw = MapRaw(path);
    if (!raw) return {};
    Image image;
    image.width_ = raw->width;
    image.height_ = raw->height;
    image.pixels_.assign(raw->rows.begin(), raw->rows.end());
    return image;
}

// libpng's own interface for whole pictures, rather than SDL_image: the game reads and writes
// only PNGs, and libpng is loaded with the font library anyway, where SDL_image and the decoders
// of its other formats cost every start-up their loading.
bool Image::SavePng(const std::string& path) const {
    if (isEmpty()) {
        Log::Error("Couldn't save '" + path + "': there is no frame to save");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(width_);
    png.height = png_uint_32(height_);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, pixels_.data(), 0, nullptr)) return true;
    Log::Error("Couldn't save '" + path + "': " + png.message);
    return false;
}

Image Image::LoadFile(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Log::Error("Couldn't read the image '" + path + "': " + png.message);
        return {};
    }
    if (png.width > png_uint_32(kLargestSide) || png.height > png_uint_32(kLargestSide)) {
        png_image_free(&png);
        Log::Error("Couldn't read the image '" + path + "': " + std::to_string(png.width) + "x" +
                   std::to_string(png.height) + " is larger than a texture can be");
        return {};
    }
    png.format = PNG_FORMAT_RGBA;  // straight alpha, as the file holds it
    Image image(int(png.width), int(png.height));
    if (png_image_finish_read(&png, nullptr, image.pixels_.data(), 0, nullptr)) return image;
    Log::Error("Couldn't read the image '" + path + "': " + png.message);
    return {};
}

}  // namespace engine
