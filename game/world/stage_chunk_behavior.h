#pragma once
// StageChunkBehavior: one ground tile of the field, with the border pieces that belong to it on
// the one-column and one-row fields. Its position is its centre and its extent the drawn size of
// its sprite. The "empty" tests say the camera sees ground-less space beyond that edge of the
// tile (strictly); IsVisible says the sprite was drawn in the last rendered frame, or that no
// rendered frame has judged it yet (just placed, or a run that draws nothing), so a field never
// takes back tiles nobody has looked for.
//
// A tile's decorations (the layout's details) are scattered about their authored places and
// mirrored at random each time the tile is placed, from the effects stream, so that endless
// ground does not show the same flowers every tile.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Halcyon {

class StageChunkBehavior : public engine::Component {
public:
    struct Decoration {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Vector2 home;  // its authored place, from the tile's centre
    };

    engine::Ref<engine::SpriteRenderer> sprite;         // authored: draws the tile
    std::vector<engine::Ref<engine::GameObject>> borders;  // pieces placed with this tile
    std::vector<Decoration> decorations;                // authored

    engine::Vector2 Position() const;
    engine::Vector2 Size() const;
    float LeftBound() const { return Position().x - Size().x / 2; }
    float RightBound() const { return Position().x + Size().x / 2; }
    float TopBound() const { return Position().y + Size().y / 2; }
    float BottomBound() const { return Position().y - Size().y / 2; }
    bool IsVisible() const;
    bool HasEmptyLeft() const;
    bool HasEmptyRight() const;
    bool HasEmptyTop() const;
    bool HasEmptyBottom() const;

    void AddBorder(engine::GameObject& border) { borders.emplace_back(border); }
    // Returns every border and then the tile itself to their pools (by deactivating them).
    void Clear();

    void OnEnable() override;
};

}  // namespace Halcyon
