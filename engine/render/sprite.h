#pragma once
// Sprite: a rectangle of a texture page with a pivot, nine-slice borders and a scale in pixels
// per world unit. Sprites are assets: a Sprite is a small copyable handle into a process-wide
// table whose entries are never removed, so a handle held by a renderer, an animation or a
// widget cannot dangle. Sprites come from the atlas index (atlas.h) or from Sprite::Create.
//
// Pixel rectangles are in the page's pixels with the origin at the top-left (the PNG layout);
// pivots and borders are, as artists give them, from the sprite's bottom-left corner.

#include <string>
#include <string_view>

#include "engine/core/vector_math.h"
#include "engine/render/texture.h"

namespace engine {

// Nine-slice borders in the sprite's pixels; all zero for a sprite that is not sliced.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool isZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct SpriteDesc {
    std::string name{};           // = ""  looked up by Sprite::Find when not empty
    TextureHandle texture{};      // the page
    Rect rect{};                  // pixels of the page, origin top-left; empty = the whole page
    Vector2 pivot = {0.5f, 0.5f};  // = centre  normalised, from the bottom-left
    SpriteBorder border{};        // = none
    float pixelsPerUnit = 128;    // = 128  the game's art scale
};

class Sprite {
public:
    Sprite() = default;  // no sprite: renderers draw nothing

    // Registers a sprite; a name already taken is rebound to the new sprite. An empty handle
    // (logged) when the texture is dead, the rectangle leaves the page or the scale is not positive.
    static Sprite Create(const SpriteDesc& desc);
    // The sprite registered under that name, or an empty handle.
    static Sprite Find(std::string_view name);

    explicit operator bool() const { return id_ != 0; }
    bool operator==(const Sprite&) const = default;

    const std::string& name() const;
    TextureHandle texture() const;
    Rect rect() const;  // page pixels, origin top-left
    // The rectangle in texture coordinates (0..1, v = 0 at the top row).
    Rect uv() const;
    Vector2 pivot() const;
    SpriteBorder border() const;
    float pixelsPerUnit() const;
    // Natural size in world units.
    Vector2 size() const;

private:
    uint32_t id_ = 0;
};

}  // namespace engine
