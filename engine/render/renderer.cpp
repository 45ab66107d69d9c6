/*
 * Keeps the list of enabled renderers and the sorting-layer registry, and resolves a renderer's
 * material into the style its geometry is drawn with. OnEnable and OnDisable maintain the list,
 * which RenderSystem walks each frame, while BaseStyle reads the layer registry for the sort key.
 * The list and registry are shared by the whole process and carry no lock.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::vector<Renderer*> g_live;
uint32_t g_nextSerial = 1;

// A function-local static exists from its first use, so other static initialisers may define
// layers; the transparent comparator allows lookup by string_view.
std::map<std::string, int, std::less<>>& Layers() {
    static std::map<std::string, int, std::less<>> layers{{"Default", 0}};
    return layers;
}

// A layer or two at most: a look through them is cheaper per renderer than a tree.
std::vector<int>& HeightSortedLayers() {
    static std::vector<int> layers;
    return layers;
}

}  // namespace

void SortingLayers::Define(std::string name, int value) { Layers()[std::move(name)] = value; }

int SortingLayers::ValueOf(std::string_view name) {
    auto it = Layers().find(name);
    if (it != Layers().end()) return it->second;
    Log::Error("Unknown sorting layer '" + std::string(name) + "'; drawing on \"Default\"");
    return 0;
}

void SortingLayers::SortByHeight(int value, bool sorted) {
    std::vector<int>& layers = HeightSortedLayers();
    // Erasing first keeps a value from being listed twice.
    std::erase(layers, value);
    if (sorted) layers.push_back(value);
}

bool SortingLayers::SortsByHeight(int value) {
    const std::vector<int>& layers = HeightSortedLayers();
    return std::find(layers.begin(), layers.end(), value) != layers.end();
}

const std::vector<Renderer*>& detail::LiveRenderers() { return g_live; }

Renderer::~Renderer() {
    // Destroyed while enabled, it would leave a dangling pointer in the list.
    if (listIndex_ != UINT32_MAX) OnDisable();
}

void Renderer::OnEnable() {
    judged_ = false;
    if (listIndex_ != UINT32_MAX) return;
    listIndex_ = uint32_t(g_live.size());
    // Each real enable takes a new serial; a repeated call while listed keeps the old one.
    serial_ = g_nextSerial++;
    g_live.push_back(this);
}

void Renderer::OnDisable() {
    visible_ = false;
    judged_ = false;
    if (listIndex_ == UINT32_MAX) return;
    // The last entry fills the gap: removing B from A B C D leaves A D C. Its stored index must
    // follow, or its own removal would take out the wrong entry.
    Renderer* last = g_live.back();
    g_live[listIndex_] = last;
    last->listIndex_ = listIndex_;
    g_live.pop_back();
    listIndex_ = UINT32_MAX;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : Material::defaultSprite();
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    // Other renderers sharing the material don't see changes made through this copy.
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

DrawStyle Renderer::BaseStyle(Color& tint) const {
    ShadedProperties p = ResolveShaderProperties(*material_, block_.isEmpty() ? nullptr : &block_.properties());
    tint = p.tint;
    DrawStyle style;
    Vector3 position = transform().position();
    // Zero on other layers, so y has no say in their order.
    float height = SortingLayers::SortsByHeight(sortingLayer_) ? position.y : 0;
    style.sort = {sortingLayer_, sortingOrder_, position.z, height};
    style.blend = material_->blendMode();
    style.overlay = p.overlay;
    style.dissolve = p.dissolve;
    style.serial = serial_;
    return style;
}

}  // namespace engine
