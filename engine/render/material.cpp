/*
 * Stores shader properties as short id-to-value lists, colours apart from floats, and resolves
 * them for drawing. Reads start from a default and let a lookup overwrite it, which works because
 * a failed lookup leaves its output untouched. Material and MaterialPropertyBlock both forward to
 * the same PropertySet code.
 */
#include "engine/render/material.h"

namespace engine {
namespace {
// Writes out only on a match. GetColor, GetFloat and ResolveShaderProperties rely on this to keep
// the value they put there beforehand.
template <class T>
bool Find(const std::vector<std::pair<int, T>>& list, int id, T& out) {
    for (const auto& [key, value] : list)
        if (key == id) {
            out = value;
            return true;
        }
    return false;
}
// Replaces an existing entry rather than appending, so an id occurs at most once per list and the
// first match in Find is the only one.
template <class T>
void Store(std::vector<std::pair<int, T>>& list, int id, T value) {
    for (auto& [key, v] : list)
        if (key == id) {
            v = value;
            return;
        }
    list.emplace_back(id, value);
}
Color DefaultColor(int id) { return id == Shader::kColor ? Color::white() : Color::clear(); }
}  // namespace

void PropertySet::SetColor(int id, Color value) { Store(colors_, id, value); }
void PropertySet::SetFloat(int id, float value) { Store(floats_, id, value); }
bool PropertySet::TryGetColor(int id, Color& out) const { return Find(colors_, id, out); }
bool PropertySet::TryGetFloat(int id, float& out) const { return Find(floats_, id, out); }
bool PropertySet::HasColor(int id) const {
    Color c;
    return Find(colors_, id, c);
}
bool PropertySet::HasFloat(int id) const {
    float f;
    return Find(floats_, id, f);
}
void PropertySet::Clear() {
    colors_.clear();
    floats_.clear();
}

// One instance, created on the first call and shared by every caller; a property set through it
// shows wherever it is used.
const std::shared_ptr<Material>& Material::defaultSprite() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Sprites-Default");
    return material;
}

Color PropertySet::GetColor(int id) const {
    Color c = DefaultColor(id);
    TryGetColor(id, c);
    return c;
}
float PropertySet::GetFloat(int id) const {
    float f = 0;
    TryGetFloat(id, f);
    return f;
}
Color Material::GetColor(int id) const { return props_.GetColor(id); }
float Material::GetFloat(int id) const { return props_.GetFloat(id); }
Color MaterialPropertyBlock::GetColor(int id) const { return props_.GetColor(id); }
float MaterialPropertyBlock::GetFloat(int id) const { return props_.GetFloat(id); }

// The material supplies a full set of values first, then the block overwrites just those it holds.
// With dissolve 0.25 in the material and 0.5 in the block the result is 0.5; a block without it
// leaves 0.25. A null block means no overrides.
ShadedProperties ResolveShaderProperties(const Material& material, const PropertySet* block) {
    ShadedProperties p{material.GetColor(Shader::kColor), material.GetColor(Shader::kOverlay),
                       material.GetFloat(Shader::kDisolve)};
    if (block) {
        block->TryGetColor(Shader::kColor, p.tint);
        block->TryGetColor(Shader::kOverlay, p.overlay);
        block->TryGetFloat(Shader::kDisolve, p.dissolve);
    }
    return p;
}

}  // namespace engine
