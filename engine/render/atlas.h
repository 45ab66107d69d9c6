#pragma once
// Sprite atlases: the texture pages and index that tools/atlas writes at build time, loaded into
// the texture store and the sprite table, where Sprite::Find("enemy_bat") finds them.
//
// Index (JSON): {"pixelsPerUnit": 128, "pages": ["sprites_0.png", ...],
//   "sprites": [{"name", "page", "rect": [x, y, w, h] (page pixels, top-left origin),
//                "pivot": [x, y] (0..1 from the bottom-left), "border": [l, b, r, t]}]}

#include <string>

namespace engine::SpriteAtlas {

// Loads an index and its pages (beside it). Returns the number of sprites registered; a file
// that is missing or malformed loads nothing and logs one error naming the file and the JSON
// path at fault.
int Load(const std::string& indexPath);

// The game's sprites: <assets>/sprites/sprites.json.
int LoadGameSprites();

}  // namespace engine::SpriteAtlas
