#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace engine::ui {

namespace {

// One SDL_ttf font serves every face: the font's size and outline are switched to the face's
// before each use, which draws and measures exactly what a font opened per face did (a face of
// its own parsed the typeface's layout tables again, a tenth of a millisecond each, and the
// menu's first frame used a dozen faces; a switch costs a few microseconds). The font reads the
// file's bytes from memory, read once: one opened from the file seeks and reads it again for
// each glyph it loads. The bytes outlive the font (declared before it, destroyed after).
struct FontCache {
    std::string assets;  // the assets path the font was opened from
    bool failed = false;
    std::vector<std::uint8_t> file;
    struct Opened {
        TTF_Font* font = nullptr;
        int pixelSize = 0, outline = 0;  // what it is set to now
        Opened() = default;
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        ~Opened() {
            if (font) TTF_CloseFont(font);
        }
    };
    std::unique_ptr<Opened> opened;
    std::map<std::pair<int, int>, std::unique_ptr<Font>> faces;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

std::string FontPath() { return Application::assetsPath() + "/fonts/DejaVuSans-Bold.ttf"; }

bool InitTtf() {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
}

// The font file's bytes, read on the first face's opening; false (logged) when it cannot be read.
bool ReadFontFile(FontCache& cache, const std::string& path) {
    if (!cache.file.empty()) return true;
    std::string reason;
    try {
        std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
        if (!bytes) reason = "no such file";
        else if (bytes->empty()) reason = "the file is empty";
        else cache.file = std::move(*bytes);
    } catch (const FileError& e) {
        reason = e.what();
    }
    if (!cache.file.empty()) return true;
    Log::Error("The UI font '" + path + "' cannot be opened (" + reason + "); texts stay empty");
    return false;
}

uint8_t ToByte(float v) { return uint8_t(std::lround(Mathf::Clamp01(v) * 255)); }

// Straight-alpha "over" of one pixel. Most pixels of a line land on clear ones or are opaque,
// and for those the blend is the source as it is (to the last bit of the rounding below).
void BlendOver(const uint8_t* src, uint8_t* dst) {
    if (src[3] == 255 || dst[3] == 0) {
        std::memcpy(dst, src, 4);
        return;
    }
    float sa = src[3] / 255.0f, da = dst[3] / 255.0f;
    float a = sa + da * (1 - sa);
    if (a <= 0) return;
    for (int c = 0; c < 3; ++c) dst[c] = uint8_t(std::lround((src[c] * sa + dst[c] * da * (1 - sa)) / a));
    dst[3] = uint8_t(std::lround(a * 255));
}

}  // namespace

void RgbaImage::Reset(int w, int h) {
    width = w;
    height = h;
    // Negative sizes give an empty buffer, and the zero fill makes every pixel transparent.
    pixels.assign(size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * 4, 0);
}

Font::Font(int pixelSize, int outline) : pixelSize_(pixelSize), outline_(outline) {}

// Defined here because unique_ptr needs the complete Face to destroy it.
Font::~Font() = default;

namespace {

// The one font, opened at the size of the first face asked for; false (logged) when it cannot be.
bool OpenFont(FontCache& cache, int pixelSize) {
    if (cache.opened) return true;
    std::string path = FontPath();
    if (!InitTtf() || !ReadFontFile(cache, path)) return false;
    auto opened = std::make_unique<FontCache::Opened>();
    opened->font = TTF_OpenFontRW(SDL_RWFromConstMem(cache.file.data(), int(cache.file.size())), 1, pixelSize);
    if (!opened->font) {
        Log::Error("The UI font '" + path + "' cannot be opened (" + TTF_GetError() + "); texts stay empty");
        return false;
    }
    opened->pixelSize = pixelSize;
    TTF_SetFontHinting(opened->font, TTF_HINTING_LIGHT);
    cache.opened = std::move(opened);
    return true;
}

// The one font, set to a face's size and outline.
TTF_Font* Select(int pixelSize, int outline) {
    FontCache::Opened& opened = *Cache().opened;
    if (opened.pixelSize != pixelSize) {
        TTF_SetFontSize(opened.font, pixelSize);
        opened.pixelSize = pixelSize;
    }
    if (opened.outline != outline) {
        TTF_SetFontOutline(opened.font, outline);
        opened.outline = outline;
    }
    return opened.font;
}

}  // namespace

Font* Font::Get(int pixelSize, int outline) {
    FontCache& cache = Cache();
    // Compared, not rebuilt: labels ask for their faces as often as their text changes.
    if (Application::assetsPath() != cache.assets) {
        cache.faces.clear();
        cache.opened.reset();  // before the bytes it reads go
        cache = FontCache{};
        cache.assets = Application::assetsPath();
    }
    if (cache.failed) return nullptr;
    pixelSize = std::max(pixelSize, 1);
    outline = std::max(outline, 0);
    auto key = std::make_pair(pixelSize, outline);
    if (auto it = cache.faces.find(key); it != cache.faces.end()) return it->second.get();
    if (!OpenFont(cache, pixelSize)) {
        cache.failed = true;
        return nullptr;
    }
    auto [it, inserted] = cache.faces.emplace(key, std::unique_ptr<Font>(new Font(pixelSize, outline)));
    return it->second.get();
}

void Font::Require() {
    if (!Get(16)) throw std::runtime_error("the UI font " + FontPath() + " cannot be opened");
}

int Font::ascent() const { return TTF_FontAscent(Select(pixelSize_, outline_)); }
int Font::lineSkip() const { return TTF_FontLineSkip(Select(pixelSize_, outline_)); }

int Font::Measure(std::string_view utf8) const {
    if (utf8.empty()) return 0;
    std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(Select(pixelSize_, outline_), text.c_str(), &w, &h) != 0) return 0;
    return w;
}

void Font::Render(std::string_view utf8, Color color, RgbaImage& into, int x, int y) const {
    if (utf8.empty()) return;
    std::string text(utf8);
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(Select(pixelSize_, outline_), text.c_str(), c);
    if (!glyphs) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return;
    for (int row = 0; row < rgba->h; ++row) {
        int dy = y + row;
        if (dy < 0 || dy >= into.height) continue;
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * size_t(rgba->pitch);
        for (int col = 0; col < rgba->w; ++col) {
            int dx = x + col;
            if (dx < 0 || dx >= into.width || src[col * 4 + 3] == 0) continue;
            BlendOver(src + col * 4, into.pixels.data() + (size_t(dy) * size_t(into.width) + size_t(dx)) * 4);
        }
    }
    SDL_FreeSurface(rgba);
}

void Font::RenderGlyph(char32_t codepoint, RgbaImage& into) const {
    into.Reset(0, 0);
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(Select(pixelSize_, outline_), Uint32(codepoint), SDL_Color{255, 255, 255, 255});
    if (!glyph) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyph);
    if (!rgba) return;
    into.Reset(rgba->w, rgba->h);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(into.pixels.data() + size_t(row) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
}

}  // namespace engine::ui
