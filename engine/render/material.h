#pragma once
// Materials and property blocks: named colour and float properties read by the sprite shader.
//
// The one sprite shader knows three properties; every other name is stored and read back but
// does not change pixels:
//   "_Color"    colour multiplied with the renderer's colour     (default white)
//   "_Overlay"  colour laid over the sprite by its alpha         (default transparent)
//   "_Disolve"  0 intact .. 1 fully dissolved, spelled as the game spells it (default 0)
// A renderer draws with its shared material; a property block set on the renderer overrides
// the material's value of each property it holds, without copying the material. Materials are
// shared by std::shared_ptr: a template's material and the private copies made from it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector_math.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace Shader {
// FNV-1a of the name: stable across runs and platforms, usable in constant expressions.
constexpr int PropertyToID(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return int(h);
}
inline constexpr int kColor = PropertyToID("_Color");
inline constexpr int kOverlay = PropertyToID("_Overlay");
inline constexpr int kDisolve = PropertyToID("_Disolve");
}  // namespace Shader

// Storage shared by Material and MaterialPropertyBlock: a few properties, looked up linearly.
class PropertySet {
public:
    void SetColor(int id, Color value);
    void SetFloat(int id, float value);
    bool TryGetColor(int id, Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    // The value set, else the property's default (white for _Color, clear for other colours, 0).
    Color GetColor(int id) const;
    float GetFloat(int id) const;
    bool HasColor(int id) const;
    bool HasFloat(int id) const;
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear();

private:
    std::vector<std::pair<int, Color>> colors_;
    std::vector<std::pair<int, float>> floats_;
};

class Material {
public:
    explicit Material(std::string name = "Sprite") : name_(std::move(name)) {}
    Material(const Material&) = default;  // a private copy
    Material& operator=(const Material&) = default;

    // The material renderers start with; never changed by the engine.
    static const std::shared_ptr<Material>& defaultSprite();

    const std::string& name() const { return name_; }
    BlendMode blendMode() const { return blend_; }
    void SetBlendMode(BlendMode mode) { blend_ = mode; }

    void SetColor(std::string_view name, Color value) { props_.SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, Color value) { props_.SetColor(id, value); }
    void SetFloat(std::string_view name, float value) { props_.SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { props_.SetFloat(id, value); }
    // Unset properties read as the shader's default (white for "_Color", else transparent / 0).
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    bool HasProperty(int id) const { return props_.HasColor(id) || props_.HasFloat(id); }
    const PropertySet& properties() const { return props_; }

private:
    std::string name_;
    BlendMode blend_ = BlendMode::Alpha;
    PropertySet props_;
};

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color value) { props_.SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, Color value) { props_.SetColor(id, value); }
    void SetFloat(std::string_view name, float value) { props_.SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { props_.SetFloat(id, value); }
    Color GetColor(int id) const;
    float GetFloat(int id) const;
    bool isEmpty() const { return props_.isEmpty(); }
    void Clear() { props_.Clear(); }
    const PropertySet& properties() const { return props_; }

private:
    PropertySet props_;
};

// The shader inputs of one renderer: block over material over default.
struct ShadedProperties {
    Color tint = Color::white();
    Color overlay = Color::clear();
    float dissolve = 0;
};
ShadedProperties ResolveShaderProperties(const Material& material, const PropertySet* block);

}  // namespace engine
