/*
 * Sets a sprite renderer's alpha by passing its current colour through the colour form of SetAlpha
 * and writing the result back.
 */
#include "game/foundation/extensions/sprite_renderer_extensions.h"

#include "engine/render/sprite_renderer.h"
#include "game/foundation/extensions/color_extensions.h"

namespace Halcyon::Extensions::SpriteRendererExtensions {

engine::SpriteRenderer& SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    renderer.SetColor(ColorExtensions::SetAlpha(renderer.color(), alpha));
    return renderer;
}

}  // namespace Halcyon::Extensions::SpriteRendererExtensions
