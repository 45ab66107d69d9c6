#pragma once
// Image: an RGBA8 picture in straight alpha, rows stored top first (the PNG layout), read and
// written in screen coordinates (x right, y up from the bottom row) like everything else the
// renderer exposes. Frames, screenshots and decoded texture pages travel as Images.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

class Image {
public:
    Image() = default;
    Image(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    void Resize(int width, int height);

    // (x, y) from the bottom-left; outside the image reads transparent and writes nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);

    uint8_t* rowFromTop(int row) { return pixels_.data() + size_t(row) * size_t(width_) * 4; }
    const uint8_t* rowFromTop(int row) const { return pixels_.data() + size_t(row) * size_t(width_) * 4; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Writes a PNG; false with a logged error naming the path when it cannot.
    bool SavePng(const std::string& path) const;
    // Reads a PNG; an empty image with a logged error on failure.
    static Image LoadFile(const std::string& path);

    // The decoded pixels as they are, for pictures read at every start-up (the sprite atlas's
    // pages), where decoding a PNG is most of the wait: a tag, the width and height, the rows.
    // SaveRaw is false with a logged error naming the path when it cannot write; LoadRaw is
    // empty when there is no such file, and warns when there is one it cannot use.
    bool SaveRaw(const std::string& path) const;
    static Image LoadRaw(const std::string& path);
    // The same file mapped rather than read (engine/platform/mapped_file.h): its rows stay the
    // file's bytes, brought in from the system's cache as they are first touched, and hand over
    // to a texture without a copy. Empty and warning as LoadRaw is.
    struct MappedRaw {
        int width = 0, height = 0;
        Texels rows;
    };
    static std::optional<MappedRaw> MapRaw(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
