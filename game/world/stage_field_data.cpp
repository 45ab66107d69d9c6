/*
 * Turns a stage's field layout into one template per slot. Load and Read fill the pieces through
 * the Fields methods, then CheckAndBuild validates them and stores a prefab for each in
 * templates_, indexed by slot. Game objects appear only when a template is instantiated, which
 * runs BuildPiece to add the ground sprite, the details and, for the ground tile, its
 * StageChunkBehavior. CheckReferences is a separate pass, as it needs the list of known sprites.
 */
#include "game/world/stage_field_data.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/design_checks.h"
#include "engine/data/design_data.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/world/stage_chunk_behavior.h"
#include "game/world/world_layers.h"

namespace Halcyon {

namespace {
// Entries must stay in the order of the enum's values, because SlotName uses the value as an
// index. Note that the right corners come before the left ones: TopRight is 5, TopLeft 6.
constexpr engine::EnumName kSlotNames[] = {{"Background", 0}, {"Top", 1},         {"Bottom", 2},
                                           {"Left", 3},       {"Right", 4},       {"TopRight", 5},
                                           {"TopLeft", 6},    {"BottomRight", 7}, {"BottomLeft", 8}};

// Ground first, then its details, so the details always draw over it.
constexpr int kGroundOrder = 0, kDetailOrder = 1;

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const std::string& sprite, engine::Vector2 size,
                                  int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Find(sprite));
    renderer.SetSortingLayer(WorldLayers::kField);
    renderer.SetSortingOrder(order);
    // A size of {0, 0} skips this block, so the sprite keeps its own size and is not repeated.
    if (size != engine::Vector2{}) {
        renderer.SetDrawMode(engine::SpriteDrawMode::Tiled);
        renderer.SetSize(size);
    }
    return renderer;
}

void BuildPiece(const FieldPieceData& piece, engine::GameObject& root) {
    engine::SpriteRenderer& ground = AddSprite(root, piece.sprite, piece.size, kGroundOrder);
    StageChunkBehavior* tile = nullptr;
    // Only the ground tile gets the component, and it must sit on the root, where
    // RectFieldBehavior looks for it after instantiating. For other slots tile stays null, which
    // also marks their details as fixed below.
    if (piece.slot == FieldPieceSlot::Background) {
        tile = &root.AddComponent<StageChunkBehavior>();
        tile->sprite = &ground;
    }
    for (const FieldDetailData& detail : piece.details) {
        // Details are children of the root, so their positions are relative to the piece's centre
        // and they move along with it.
        engine::GameObject& object = engine::GameObject::Create(detail.sprite, &root.transform());
        object.transform().SetLocalPosition({detail.position.x, detail.position.y, 0});
        object.transform().SetLocalRotation(detail.rotation);
        engine::SpriteRenderer& renderer = AddSprite(object, detail.sprite, detail.size, kDetailOrder);
        // Walls and banks stay where they are drawn; only the ground's loose details wander.
        if (tile) tile->decorations.push_back({&renderer, detail.position});
    }
}

const char* SlotName(FieldPieceSlot slot) { return kSlotNames[size_t(slot)].name; }
}  // namespace

std::span<const engine::EnumName> EnumNames(FieldPieceSlot) { return kSlotNames; }

void PlaceFieldPiece(engine::GameObject& piece, engine::Vector2 position) {
    piece.transform().SetPosition({position.x, position.y, 0});
    piece.transform().SetRotation(0);
    piece.transform().SetLocalScale({1, 1, 1});
}

// The quoted names are the keys used in the layout data, so renaming one here means changing the
// layouts too.
void FieldDetailData::Fields(engine::FieldVisitor& f) {
    f.Field("sprite", sprite);
    f.Field("position", position);
    f.Field("size", size);
    f.Field("rotation", rotation);
}

void FieldPieceData::Fields(engine::FieldVisitor& f) {
    f.Field("slot", slot);
    f.Field("sprite", sprite);
    f.Field("size", size);
    f.Field("details", details);
}

void StageFieldData::Load(const std::string& relativePath) {
    engine::LoadDesignData(relativePath, *this);
    // The prefix serves the error messages only; the loader above gets the path without it.
    CheckAndBuild("data/" + relativePath);
}

void StageFieldData::Read(std::string_view text, const std::string& fileName) {
    engine::ReadDesignData(text, fileName, *this);
    CheckAndBuild(fileName);
}

void StageFieldData::CheckReferences(const engine::NameReference& sprites, const std::string& fileName) const {
    engine::DesignChecks check(fileName);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Builds the path shown in errors, such as pieces[2].details[0].sprite, so that the faulty
        // entry can be found in the layout.
        std::string path = "pieces[" + std::to_string(i) + "]";
        check.Refers(sprites, pieces[i].sprite, path + ".sprite");
        for (size_t d = 0; d < pieces[i].details.size(); ++d)
            check.Refers(sprites, pieces[i].details[d].sprite, path + ".details[" + std::to_string(d) + "].sprite");
    }
}

void StageFieldData::CheckAndBuild(const std::string& fileName) {
    // Templates of an earlier load are dropped first; otherwise the check for repeated slots would
    // take them for duplicates.
    templates_ = {};
    for (size_t i = 0; i < pieces.size(); ++i) {
        const FieldPieceData& piece = pieces[i];
        std::string path = "pieces[" + std::to_string(i) + "]";
        // A slot already filled in this pass means a second piece for it, so this test has to come
        // before the assignment below.
        if (Template(piece.slot))
            throw engine::DesignDataError(fileName, path + ".slot",
                                          std::string("expected each slot once, found a second ") + SlotName(piece.slot));
        // Written as a negated test so that NaN, for which every comparison is false, is refused
        // as well.
        if (!(piece.size.x > 0 && piece.size.y > 0))
            throw engine::DesignDataError(fileName, path + ".size", "expected a width and a height above 0");
        for (size_t d = 0; d < piece.details.size(); ++d)
            if (!(piece.details[d].size.x >= 0 && piece.details[d].size.y >= 0))
                throw engine::DesignDataError(fileName, path + ".details[" + std::to_string(d) + "].size",
                                              "expected {0, 0} (drawn once) or a width and a height of at least 0");
        // The lambda holds its own copy of the piece, so the template stays usable when the pieces
        // vector is changed or reloaded.
        templates_[size_t(piece.slot)] =
            engine::Prefab(std::string("Field ") + SlotName(piece.slot),
                           [piece](engine::GameObject& root) { BuildPiece(piece, root); });
    }
    // Pieces may be listed in any order, so a lacking ground tile is known only after the loop.
    if (!BackgroundTemplate())
        throw engine::DesignDataError(fileName, "pieces", "expected a piece for the Background slot (the ground tile)");
}

}  // namespace Halcyon
