/*
 * Keeps pixels as one tightly packed block of four bytes each and moves it to and from disk in two
 * forms. PNG and other picture formats go through SDL surfaces, while the raw form is a 12-byte
 * header followed by the block as it stands. Loaders report failure by returning an empty image,
 * savers by returning false. Pixel access flips y, whereas the file paths work on stored rows
 * directly.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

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
// Caps what a damaged header can make LoadRaw allocate: 16384 * 16384 * 4 bytes is 1 GiB.
constexpr int kRawLargest = 16384;
}  // namespace

bool Image::SaveRaw(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    const int32_t size[2] = {width_, height_};
    out.write(kRawTag, sizeof kRawTag).write(reinterpret_cast<const char*>(size), sizeof size);
    out.write(reinterpret_cast<const char*>(pixels_.data()), std::streamsize(pixels_.size()));
    // Flushing before the test brings out write errors still held in the stream's buffer; a failed
    // open also ends here, since the writes on a failed stream do nothing.
    if (!out.flush()) Log::Error("Couldn't save '" + path + "'");
    return bool(out);
}

Image Image::LoadRaw(const std::string& path) {
    std::error_code ec;
    // A missing file ends here without a log line; the warning below is for files that exist but
    // do not fit.
    const uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return {};
    std::ifstream in(path, std::ios::binary);
    char tag[sizeof kRawTag] = {};
    int32_t size[2] = {};
    in.read(tag, sizeof tag).read(reinterpret_cast<char*>(size), sizeof size);
    // The size is checked before anything is allocated.
    bool whole = in && std::memcmp(tag, kRawTag, sizeof tag) == 0 && size[0] > 0 && size[1] > 0 &&
                 size[0] <= kRawLargest && size[1] <= kRawLargest &&
                 bytes == sizeof tag + sizeof size + uintmax_t(size[0]) * uintmax_t(size[1]) * 4;
    Image image(whole ? size[0] : 0, whole ? size[1] : 0);
    if (whole && in.read(reinterpret_cast<char*>(image.pixels_.data()), std::streamsize(image.pixels_.size())))
        return image;
    Log::Warning("The decoded picture '" + path + "' is damaged; it is not used");
    return {};
}

bool Image::SavePng(const std::string& path) const {
    if (isEmpty()) {
        Log::Error("Couldn't save '" + path + "': there is no frame to save");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error here is not reported on its own; if the folder is still missing, IMG_SavePNG fails
    // and logs the path.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows pixels_ without copying, and freeing it leaves them alone. The
    // const_cast is there because SDL takes a mutable pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                                              32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Couldn't save '" + path + "': " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Couldn't save '" + path + "': " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

Image Image::LoadFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Couldn't read the image '" + path + "': " + IMG_GetError());
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the null check, so a failed conversion does not leak the source surface.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Couldn't convert the image '" + path + "': " + SDL_GetError());
        return {};
    }
    Image image(rgba->w, rgba->h);
    // Copied row by row because SDL may pad its rows: pitch can exceed w * 4, while Image rows
    // have no padding.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.rowFromTop(row), static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
