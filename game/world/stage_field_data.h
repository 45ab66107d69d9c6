#pragma once
// StageFieldData: the field layout of one stage, read from data/fields/<name>.json. A layout lists
// its pieces by slot: the ground tile (required), border pieces for the four sides and corner
// pieces (each optional). A piece is a sprite repeated at its own size across the piece's extent,
// with sparse details drawn over it at positions given from the piece's centre; details with a
// size are repeated across it (a wall along an edge), details without one are drawn once. The
// ground tile's details are decorations that move about their places each time a tile is laid
// (StageChunkBehavior); the border pieces' details stay put.
//
// Each piece becomes a template (engine::Prefab) that builds its objects on the field's layer:
// the ground tile's root carries a StageChunkBehavior whose sprite is the repeated ground, so the
// tile's extent is the sprite's drawn size with its pivot at the centre.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"
#include "engine/serialization/record_text.h"

namespace engine {
class GameObject;
}

namespace engine {
struct NameReference;
}

namespace Halcyon {

enum class FieldPieceSlot : int32_t {
    Background = 0, Top, Bottom, Left, Right, TopRight, TopLeft, BottomRight, BottomLeft
};
std::span<const engine::EnumName> EnumNames(FieldPieceSlot);

struct FieldDetailData {
    std::string sprite;
    engine::Vector2 position;  // from the piece's centre, world units
    engine::Vector2 size;      // {0, 0}: the sprite once at its own size; else repeated across it
    float rotation = 0;        // degrees, counter-clockwise

    void Fields(engine::FieldVisitor& f);
};

struct FieldPieceData {
    FieldPieceSlot slot = FieldPieceSlot::Background;
    std::string sprite;    // repeated across the piece
    engine::Vector2 size;  // the piece's extent, world units
    std::vector<FieldDetailData> details;

    void Fields(engine::FieldVisitor& f);
};

class StageFieldData {
public:
    const engine::Prefab& BackgroundTemplate() const { return Template(FieldPieceSlot::Background); }
    const engine::Prefab& TopTemplate() const { return Template(FieldPieceSlot::Top); }
    const engine::Prefab& BottomTemplate() const { return Template(FieldPieceSlot::Bottom); }
    const engine::Prefab& LeftTemplate() const { return Template(FieldPieceSlot::Left); }
    const engine::Prefab& RightTemplate() const { return Template(FieldPieceSlot::Right); }
    const engine::Prefab& TopRightTemplate() const { return Template(FieldPieceSlot::TopRight); }
    const engine::Prefab& TopLeftTemplate() const { return Template(FieldPieceSlot::TopLeft); }
    const engine::Prefab& BottomRightTemplate() const { return Template(FieldPieceSlot::BottomRight); }
    const engine::Prefab& BottomLeftTemplate() const { return Template(FieldPieceSlot::BottomLeft); }
    // An empty prefab for a slot the layout leaves out.
    const engine::Prefab& Template(FieldPieceSlot slot) const { return templates_[size_t(slot)]; }

    // Reads data/<relativePath> and makes the templates; throws engine::DesignDataError.
    void Load(const std::string& relativePath);
    // The same from text (fileName only names it in errors).
    void Read(std::string_view text, const std::string& fileName);
    // Every piece's and detail's sprite exists; fileName only names it in errors.
    void CheckReferences(const engine::NameReference& sprites, const std::string& fileName) const;

    void Fields(engine::FieldVisitor& f) { f.Field("pieces", pieces); }

    std::vector<FieldPieceData> pieces;

private:
    void CheckAndBuild(const std::string& fileName);

    std::array<engine::Prefab, 9> templates_;
};

// Puts a field piece at a world point with no rotation and unit scale, as every piece is placed.
void PlaceFieldPiece(engine::GameObject& piece, engine::Vector2 position);

}  // namespace Halcyon
