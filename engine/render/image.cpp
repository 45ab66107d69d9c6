#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/mapped_file.h"

namespace engine {

void Image::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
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
constexpr int kRawLargest = 16384;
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
    bool whole = std::memcmp(tag, kRawTag, sizeof tag) == 0 && size[0] > 0 && size[1] > 0 && size[0] <= kRawLargest &&
                 size[1] <= kRawLargest && bytes.size() == kHeader + size_t(size[0]) * size_t(size[1]) * 4;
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

bool Image::SavePng(const std::string& path) const {
    if (isEmpty()) {
        Log::Error("Couldn't save '" + path + "': there is no frame to save");
        return false;
    }
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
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
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Couldn't convert the image '" + path + "': " + SDL_GetError());
        return {};
    }
    Image image(rgba->w, rgba->h);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.rowFromTop(row), static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
