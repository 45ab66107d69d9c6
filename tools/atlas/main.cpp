// halcyon_atlas: packs rasterised sprites into texture pages and writes their index.
//
//   halcyon_atlas --out DIR --name NAME [--page-size 1024] [--padding 2] [--ppu 128]
//                 --sprite NAME SOURCE.svg RASTER.png ...
//
// Each sprite's metadata comes from attributes on the root <svg> element of its source:
// data-pivot="x y" (normalised from the bottom-left, default "0.5 0.5") and
// data-border="left bottom right top" (nine-slice borders in pixels, default none). Sprites are
// shelf-packed tallest first; each is surrounded by `padding` pixels copied from its own edge,
// so bilinear filtering never pulls in a neighbour. Output: DIR/NAME.json, DIR/NAME_<n>.png and
// each page decoded and premultiplied as DIR/NAME_<n>.rgba (engine::Image::SaveRaw), which
// start-up reads instead.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace {

// Padding counts per side, so two sprites side by side lie twice that far apart: 4 pixels by
// default.
struct Options {
    std::string outDir, name;
    int pageSize = 1024, padding = 2;
    float pixelsPerUnit = 128;
};

// Filled in three steps: Run sets the name and paths, LoadSprite the pivot, border, size and
// pixels, and Pack the page and position. x and y are the sprite's own first pixel inside the
// padding, not the corner of the padded cell.
struct SpriteInput {
    std::string name, svgPath, pngPath;
    float pivot[2] = {0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    int page = 0, x = 0, y = 0;
};

// Every error in the tool goes through this exception up to main, which prints it and returns 1.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read '" + path + "'");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads `count` numbers from attribute `attr` of the root <svg> tag, if present.
void ReadAttribute(const std::string& svg, const std::string& path, const char* attr, float* out, int count,
                   const char* meaning) {
    size_t open = svg.find("<svg");
    size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) Fail(path + ": no <svg> element");
    // The text ends at the first '>' after "<svg", which keeps attributes of child elements out of
    // the search.
    std::string tag = svg.substr(open, close - open);
    std::string key = std::string(attr) + "=\"";
    size_t at = tag.find(key);
    // An absent attribute is no error: `out` is left alone, so the defaults in SpriteInput stand.
    if (at == std::string::npos) return;
    size_t end = tag.find('"', at + key.size());
    std::istringstream values(tag.substr(at + key.size(), end - at - key.size()));
    for (int i = 0; i < count; ++i)
        if (!(values >> out[i]) || out[i] < 0) Fail(path + ": " + attr + " must be " + meaning);
    // Text left over after the expected numbers is refused too: a pivot of "0.5 0.5 1" reads two
    // values and fails on the 1.
    std::string rest;
    if (values >> rest) Fail(path + ": " + attr + " must be " + meaning);
}

void LoadSprite(SpriteInput& s) {
    std::string svg = ReadFile(s.svgPath);
    ReadAttribute(svg, s.svgPath, "data-pivot", s.pivot, 2, "two numbers \"x y\" from the bottom-left, 0..1");
    ReadAttribute(svg, s.svgPath, "data-border", s.border, 4,
                  "four pixel counts \"left bottom right top\"");
    engine::Image raster = engine::Image::LoadFile(s.pngPath);
    if (raster.isEmpty()) Fail("cannot read '" + s.pngPath + "'");
    s.width = raster.width(), s.height = raster.height();
    s.rgba = std::move(raster.pixels());
    if (s.border[0] + s.border[2] > float(s.width) || s.border[1] + s.border[3] > float(s.height))
        Fail(s.svgPath + ": data-border does not fit the " + std::to_string(s.width) + "x" +
             std::to_string(s.height) + " sprite");
}

// Shelf packing, tallest first; returns the number of pages.
int Pack(std::vector<SpriteInput*>& sprites, const Options& o) {
    // Only the pointers are sorted, so the inputs keep their command-line order for the index. The
    // sort is stable, so sprites of equal height stay in that order too and the same arguments
    // give the same layout.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteInput* a, const SpriteInput* b) { return a->height > b->height; });
    // x and y are the corner of the next free cell on the current page; shelf is the height of the
    // tallest cell on the current shelf.
    int page = 0, x = 0, y = 0, shelf = 0;
    for (SpriteInput* s : sprites) {
        // The cell includes padding on both sides: a 100x50 sprite with padding 2 takes 104x54.
        int w = s->width + 2 * o.padding, h = s->height + 2 * o.padding;
        if (w > o.pageSize || h > o.pageSize)
            Fail(s->svgPath + ": " + std::to_string(s->width) + "x" + std::to_string(s->height) +
                 " does not fit a page of " + std::to_string(o.pageSize));
        // The shelf has to wrap before the page is tested, since the wrap changes y. With pages of
        // 256 and cells of 104x54, the third cell would end at 312, so it starts a new shelf at y
        // = 54. Because of the sort no cell is taller than the first on its shelf, so a page can
        // only overflow just after such a wrap. Earlier pages are not revisited.
        if (x + w > o.pageSize) x = 0, y += shelf, shelf = 0;
        if (y + h > o.pageSize) ++page, x = 0, y = 0, shelf = 0;
        s->page = page, s->x = x + o.padding, s->y = y + o.padding;
        x += w;
        shelf = std::max(shelf, h);
    }
    // `page` is the index of the last page, hence the + 1; without sprites there is no page at
    // all.
    return sprites.empty() ? 0 : page + 1;
}

// Walks over the whole padded cell and clamps the source position, which repeats the edge pixels
// outwards. For a width of 10 and padding 2, px runs from -2 to 11: -2 and -1 read column 0, 10
// and 11 read column 9.
void Blit(const SpriteInput& s, std::vector<uint8_t>& page, int pageSize, int padding) {
    for (int py = -padding; py < s.height + padding; ++py)
        for (int px = -padding; px < s.width + padding; ++px) {
            int sx = std::clamp(px, 0, s.width - 1), sy = std::clamp(py, 0, s.height - 1);
            const uint8_t* src = &s.rgba[(size_t(sy) * size_t(s.width) + size_t(sx)) * 4];
            // Negative px and py stay inside the page because Pack placed the sprite at least
            // `padding` away from the cell's corner.
            uint8_t* dst = &page[(size_t(s.y + py) * size_t(pageSize) + size_t(s.x + px)) * 4];
            std::memcpy(dst, src, 4);
        }
}

int ParseInt(const char* text, const char* option, int min) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    // `*end` is non-zero when text follows the number, so "12px" is refused. The upper limit of
    // 16384 holds for every option that uses this function.
    if (!end || *end || v < min || v > 16384) Fail(std::string(option) + " needs a whole number of at least " +
                                                   std::to_string(min) + ", got '" + text + "'");
    return int(v);
}

void Run(int argc, char** argv) {
    Options o;
    std::vector<SpriteInput> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto need = [&](int n) {
            if (i + n >= argc) Fail(a + " needs " + std::to_string(n) + " value(s)");
        };
        if (a == "--out") need(1), o.outDir = argv[++i];
        else if (a == "--name") need(1), o.name = argv[++i];
        else if (a == "--page-size") need(1), o.pageSize = ParseInt(argv[++i], "--page-size", 16);
        else if (a == "--padding") need(1), o.padding = ParseInt(argv[++i], "--padding", 0);
        else if (a == "--ppu") need(1), o.pixelsPerUnit = float(ParseInt(argv[++i], "--ppu", 1));
        else if (a == "--sprite") {
            need(3);
            SpriteInput& s = inputs.emplace_back();
            s.name = argv[i + 1], s.svgPath = argv[i + 2], s.pngPath = argv[i + 3];
            i += 3;
        } else Fail("unknown argument '" + a + "'");
    }
    if (o.outDir.empty() || o.name.empty()) Fail("--out and --name are required");

    std::vector<SpriteInput*> order;
    for (SpriteInput& s : inputs) {
        LoadSprite(s);
        order.push_back(&s);
    }
    int pages = Pack(order, o);
    nlohmann::ordered_json index;
    index["pixelsPerUnit"] = o.pixelsPerUnit;
    index["pages"] = nlohmann::json::array();
    for (int p = 0; p < pages; ++p) {
        // A page is only as tall as its shelves need, in a power of two.
        int used = 1;
        for (const SpriteInput& s : inputs)
            if (s.page == p) used = std::max(used, s.y + s.height + o.padding);
        int height = 16;
        while (height < used) height *= 2;
        std::vector<uint8_t> page(size_t(o.pageSize) * size_t(height) * 4, 0);
        for (const SpriteInput& s : inputs)
            if (s.page == p) Blit(s, page, o.pageSize, o.padding);
        std::string file = o.name + "_" + std::to_string(p) + ".png";
        engine::Image decoded(o.pageSize, height);
        decoded.pixels() = std::move(page);
        if (!decoded.SavePng(o.outDir + "/" + file)) Fail("cannot write '" + file + "'");
        // Its decoded copy, written after the PNG so that it is not older: what start-up maps,
        // premultiplied already so that start-up does not touch it.
        engine::PremultiplyAlpha(decoded.pixels());
        if (!decoded.SaveRaw(o.outDir + "/" + o.name + "_" + std::to_string(p) + ".rgba"))
            Fail("cannot write the decoded copy of '" + file + "'");
        index["pages"].push_back(file);
    }
    index["sprites"] = nlohmann::json::array();
    for (const SpriteInput& s : inputs)
        index["sprites"].push_back({{"name", s.name},
                                    {"page", s.page},
                                    {"rect", {s.x, s.y, s.width, s.height}},
                                    {"pivot", {s.pivot[0], s.pivot[1]}},
                                    {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}});
    std::ofstream out(o.outDir + "/" + o.name + ".json");
    out << index.dump(1) << "\n";
    if (!out) Fail("cannot write '" + o.outDir + "/" + o.name + ".json'");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "halcyon_atlas: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
