/*
 * Stores sprite records in one growing table and hands out their indices as handles. Create
 * validates a description, appends a record and binds its name; Find goes from name to index, and
 * the getters read the record by index. Neither the table nor the name map takes a lock, so
 * callers must not register sprites while other threads use them.
 */
#include "engine/render/sprite.h"

#include <deque>
#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

struct SpriteData {
    std::string name;
    TextureHandle texture;
    Rect rect;
    Rect uv;
    Vector2 pivot;
    SpriteBorder border;
    float pixelsPerUnit = 128;
};

// Entry 0 is the empty sprite, so an empty handle reads as a sprite of size zero.
std::deque<SpriteData>& Table() {
    // A deque keeps its elements in place on push_back, so the reference returned by name()
    // survives later registrations.
    static std::deque<SpriteData> table(1);
    return table;
}
std::map<std::string, uint32_t, std::less<>>& Names() {
    // The transparent comparator lets Find search by string_view without building a string.
    static std::map<std::string, uint32_t, std::less<>> names;
    return names;
}

}  // namespace

Sprite Sprite::Create(const SpriteDesc& desc) {
    const TextureImage* page = Textures::Get(desc.texture);
    std::string what = "Sprite '" + desc.name + "'";
    if (!page) {
        Log::Error(what + ": its texture does not exist");
        return {};
    }
    Rect r = desc.rect.width > 0 && desc.rect.height > 0 ? desc.rect
                                                         : Rect{0, 0, float(page->width), float(page->height)};
    if (r.x < 0 || r.y < 0 || r.xMax() > float(page->width) || r.yMax() > float(page->height)) {
        Log::Error(what + ": its rectangle leaves the " + std::to_string(page->width) + "x" +
                   std::to_string(page->height) + " page");
        return {};
    }
    // Written as a negation so that NaN is rejected too.
    if (!(desc.pixelsPerUnit > 0)) {
        Log::Error(what + ": pixels per unit must be positive");
        return {};
    }
    const SpriteBorder& b = desc.border;
    if (b.left < 0 || b.right < 0 || b.top < 0 || b.bottom < 0 || b.left + b.right > r.width ||
        b.top + b.bottom > r.height) {
        Log::Error(what + ": its nine-slice borders do not fit its rectangle");
        return {};
    }
    float w = float(page->width), h = float(page->height);
    // Texture coordinates are fractions of the page: x = 64 and width 32 on a 256-pixel page give
    // 0.25 and 0.125.
    Table().push_back({desc.name, desc.texture, r, Rect{r.x / w, r.y / h, r.width / w, r.height / h}, desc.pivot,
                       desc.border, desc.pixelsPerUnit});
    Sprite s;
    s.id_ = uint32_t(Table().size() - 1);
    // Rebinding a name leaves the old record in place, so handles to it keep their sprite.
    if (!desc.name.empty()) Names()[desc.name] = s.id_;
    return s;
}

Sprite Sprite::Find(std::string_view name) {
    auto it = Names().find(name);
    Sprite s;
    if (it != Names().end()) s.id_ = it->second;
    return s;
}

const std::string& Sprite::name() const { return Table()[id_].name; }
TextureHandle Sprite::texture() const { return Table()[id_].texture; }
Rect Sprite::rect() const { return Table()[id_].rect; }
Rect Sprite::uv() const { return Table()[id_].uv; }
Vector2 Sprite::pivot() const { return Table()[id_].pivot; }
SpriteBorder Sprite::border() const { return Table()[id_].border; }
float Sprite::pixelsPerUnit() const { return Table()[id_].pixelsPerUnit; }
Vector2 Sprite::size() const {
    const SpriteData& d = Table()[id_];
    return id_ ? Vector2{d.rect.width / d.pixelsPerUnit, d.rect.height / d.pixelsPerUnit} : Vector2{};
}

}  // namespace engine
