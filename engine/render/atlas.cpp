/*
 * Loads a sprite atlas from a JSON index: its page images become textures and its entries become
 * registered sprites. Load parses the index, LoadPages maps or decodes the pages, and each entry
 * is then checked against the page it names before Sprite::Create runs for any of them. The
 * helpers report trouble by throwing, with the JSON path of the faulty value where there is one;
 * Load catches this, destroys the page textures, logs the message and returns 0.
 */
#include "engine/render/atlas.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using nlohmann::json;

struct AtlasError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns a reference into the parsed index, so the index must outlive it. The path names the
// parent, giving messages such as "$.sprites[3].rect: missing".
const json& Member(const json& j, const char* key, const std::string& path) {
    if (!j.is_object() || !j.contains(key)) throw AtlasError(path + "." + key + ": missing");
    return j.at(key);
}

float Number(const json& j, const std::string& path) {
    if (!j.is_number()) throw AtlasError(path + ": expected a number");
    return j.get<float>();
}

// The count must match exactly, which lets callers index the result without further checks.
std::vector<float> Numbers(const json& j, size_t count, const std::string& path) {
    if (!j.is_array() || j.size() != count)
        throw AtlasError(path + ": expected an array of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) out.push_back(Number(j[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

// A page's premultiplied texels. Decoding a page was most of an atlas's load, and of the game's
// start-up: a page is its decoded copy beside it (NAME.rgba, written with it by tools/atlas),
// mapped rather than read, so that start-up neither copies nor even touches its texels, unless
// that copy is missing, damaged or older than the PNG; that copy is premultiplied already, a PNG
// is premultiplied as it is decoded. PNGs are decoded side by side, one thread each.
struct Page {
    // A size of zero marks a page that could not be read; LoadPages tests for it before making a
    // texture.
    int width = 0, height = 0;
    Texels texels;
};

// Any doubt about the copy gives nullopt, and the caller then decodes the PNG instead. That
// includes a PNG whose own time cannot be read.
std::optional<Page> MapDecodedCopy(const std::filesystem::path& png) {
    std::filesystem::path raw = std::filesystem::path(png).replace_extension(".rgba");
    std::error_code rawError, pngError;
    auto rawTime = std::filesystem::last_write_time(raw, rawError), pngTime = std::filesystem::last_write_time(png, pngError);
    // Equal times accept the copy; only a strictly older one is refused.
    if (rawError || pngError || rawTime < pngTime) return std::nullopt;
    std::optional<Image::MappedRaw> copy = Image::MapRaw(raw.string());
    if (!copy) return std::nullopt;
    return Page{copy->width, copy->height, std::move(copy->rows)};
}

// Runs on a thread of its own, so it works only on its argument and its local image; textures are
// made later, on the loading thread.
Page DecodePng(const std::filesystem::path& png) {
    Image page = Image::LoadFile(png.string());
    PremultiplyAlpha(page.pixels());
    return {page.width(), page.height(), std::move(page.pixels())};
}

// Works in three passes: start all the decodes, collect them, then create textures. The result
// keeps the order of the page list, because sprites refer to pages by index.
std::vector<TextureHandle> LoadPages(const json& pageList, const std::filesystem::path& dir) {
    std::vector<std::optional<Page>> pages(pageList.size());
    std::vector<std::future<Page>> decoding(pageList.size());
    for (size_t i = 0; i < pageList.size(); ++i) {
        if (!pageList[i].is_string()) throw AtlasError("$.pages[" + std::to_string(i) + "]: expected a file name");
        std::filesystem::path path = dir / pageList[i].get<std::string>();
        // A mapped page leaves its future empty, which is how the collecting loop knows to skip
        // it.
        if ((pages[i] = MapDecodedCopy(path))) continue;
        // A future from std::async waits in its destructor, so a bad name further down the list
        // can throw without leaving a decode running.
        decoding[i] = std::async(std::launch::async, DecodePng, path);
    }
    for (size_t i = 0; i < pages.size(); ++i)  // every thread ends before anything throws
        if (decoding[i].valid()) pages[i] = decoding[i].get();
    std::vector<TextureHandle> textures;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]->width <= 0 || pages[i]->height <= 0) {
            // The caller has not received these handles yet and could not release them, so the
            // textures made so far are destroyed here.
            for (TextureHandle t : textures) Textures::Destroy(t);
            throw AtlasError("$.pages[" + std::to_string(i) + "]: the page image cannot be read");
        }
        textures.push_back(Textures::Adopt(pages[i]->width, pages[i]->height, std::move(pages[i]->texels)));
    }
    return textures;
}

}  // namespace

// Returns the number of sprites registered. Zero means failure, but also comes from a valid index
// with an empty sprite list.
int SpriteAtlas::Load(const std::string& indexPath) {
    std::ifstream in(indexPath);
    if (!in) {
        Log::Error("Sprite atlas '" + indexPath + "' cannot be read");
        return 0;
    }
    // Declared outside the try block so that the catch can destroy the textures. It is still empty
    // if LoadPages itself throws.
    std::vector<TextureHandle> pages;
    try {
        json index = json::parse(in);
        float ppu = Number(Member(index, "pixelsPerUnit", "$"), "$.pixelsPerUnit");
        const json& pageList = Member(index, "pages", "$");
        if (!pageList.is_array()) throw AtlasError("$.pages: expected an array of file names");
        pages = LoadPages(pageList, std::filesystem::path(indexPath).parent_path());
        const json& sprites = Member(index, "sprites", "$");
        if (!sprites.is_array()) throw AtlasError("$.sprites: expected an array");
        // Check everything before registering anything, so a bad index leaves no half atlas.
        std::vector<SpriteDesc> descs;
        for (size_t i = 0; i < sprites.size(); ++i) {
            std::string where = "$.sprites[" + std::to_string(i) + "]";
            const json& s = sprites[i];
            const json& name = Member(s, "name", where);
            if (!name.is_string() || name.get<std::string>().empty())
                throw AtlasError(where + ".name: expected a non-empty text");
            float page = Number(Member(s, "page", where), where + ".page");
            // The last test refuses fractions: 1.5 becomes 1 and no longer matches. With 3 pages,
            // 2 is accepted and 3 is not.
            if (page < 0 || size_t(page) >= pages.size() || page != float(int(page)))
                throw AtlasError(where + ".page: expected a page index below " + std::to_string(pages.size()));
            std::vector<float> r = Numbers(Member(s, "rect", where), 4, where + ".rect");
            std::vector<float> p = Numbers(Member(s, "pivot", where), 2, where + ".pivot");
            std::vector<float> b = Numbers(Member(s, "border", where), 4, where + ".border");
            const TextureImage* image = Textures::Get(pages[size_t(page)]);
            // The rect is x, y, width, height in page pixels and may touch the far edge: on a page
            // 1024 wide, x 1000 with width 24 passes and width 25 fails.
            if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > float(image->width) ||
                r[1] + r[3] > float(image->height))
                throw AtlasError(where + ".rect: outside its page");
            // Borders 0 and 2 share the width, 1 and 3 the height. They may use it up entirely: 10
            // and 6 fit a sprite 16 wide.
            if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > r[2] || b[1] + b[3] > r[3])
                throw AtlasError(where + ".border: does not fit the sprite");
            descs.push_back({.name = name.get<std::string>(),
                             .texture = pages[size_t(page)],
                             .rect = {r[0], r[1], r[2], r[3]},
                             .pivot = {p[0], p[1]},
                             .border = {b[0], b[1], b[2], b[3]},
                             .pixelsPerUnit = ppu});
        }
        // Reached only when every entry has passed, and from here the sprites use the page
        // textures, so these are not destroyed on success.
        for (const SpriteDesc& d : descs) Sprite::Create(d);
        return int(descs.size());
    } catch (const std::exception& e) {
        for (TextureHandle t : pages) Textures::Destroy(t);
        Log::Error("Sprite atlas '" + indexPath + "': " + e.what());
        return 0;
    }
}

// Page names in the index are resolved against the index's own directory, so the game's pages are
// looked up under sprites as well.
int SpriteAtlas::LoadGameSprites() { return Load(Application::assetsPath() + "/sprites/sprites.json"); }

}  // namespace engine
