#pragma once
// Renderer: the base of every component the cameras draw (sprites, particles, trails).
//
// A live renderer (enabled, on an object active in hierarchy) is in the renderer list. Each
// rendered frame every camera whose culling mask holds the object's layer draws the renderers
// whose bounds overlap its view; isVisible() tells whether some camera drew the renderer in the
// last rendered frame, and is false from the moment it is disabled; visibilityKnown() tells
// whether a rendered frame has judged it at all since it was enabled (a renderer enabled after
// the last frame, or with no render system, is not yet known to be out of view). Equal sorting positions
// draw in the order renderers were enabled, so an object taken from a pool draws on top.
//
// Sorting layers are integers, lower first; SortingLayers maps names onto them ("Default" = 0).
// A layer sorted by height draws its renderers of equal order and depth by their world y, the
// higher first: in a top-down view a crowd then overlaps as it stands, whoever is lower on the
// screen in front.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

namespace SortingLayers {
// Defines or moves a named layer.
void Define(std::string name, int value);
// The value of a named layer; unknown names are logged and read as "Default".
int ValueOf(std::string_view name);
// Whether the layer of that value sorts its renderers by height (none does until told).
void SortByHeight(int value, bool sorted = true);
bool SortsByHeight(int value);
}  // namespace SortingLayers

class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int value) { sortingLayer_ = value; }
    void SetSortingLayerName(std::string_view name) { sortingLayer_ = SortingLayers::ValueOf(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    bool isVisible() const { return visible_; }
    bool visibilityKnown() const { return judged_; }

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Null puts the default sprite material back.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material, made from the shared one on first use; a later
    // SetSharedMaterial replaces it.
    Material& material();

    // Copies the block's properties; they override the material's until cleared.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void ClearPropertyBlock() { block_.Clear(); }
    bool hasPropertyBlock() const { return !block_.isEmpty(); }

    // World-space box of what Draw would push; empty when there is nothing to draw.
    virtual Rect bounds() const = 0;
    // Pushes the geometry for one camera pass, in world units.
    virtual void Draw(DrawContext& context) = 0;
    // Once per rendered frame before any camera culls: effects move on by the frame's time.
    virtual void PrepareFrame() {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Sorting position, blend mode and shader properties of this renderer, tint folded in.
    DrawStyle BaseStyle(Color& tint) const;

private:
    friend class RenderSystem;
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool visible_ = false;
    bool judged_ = false;  // culled by a rendered frame since the last enable
    bool ownsMaterial_ = false;
    uint32_t listIndex_ = UINT32_MAX;
    uint32_t serial_ = 0;
    std::shared_ptr<Material> material_ = Material::defaultSprite();
    MaterialPropertyBlock block_;
};

namespace detail {
// The live renderers, in no particular order (Renderer keeps its place for O(1) removal).
const std::vector<Renderer*>& LiveRenderers();
}  // namespace detail

}  // namespace engine
