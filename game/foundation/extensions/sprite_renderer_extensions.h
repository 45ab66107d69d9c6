#pragma once
// SpriteRendererExtensions: a sprite's alpha changed, its red, green and blue kept.

namespace engine {
class SpriteRenderer;
}

namespace Halcyon::Extensions::SpriteRendererExtensions {

engine::SpriteRenderer& SetAlpha(engine::SpriteRenderer& renderer, float alpha);

}  // namespace Halcyon::Extensions::SpriteRendererExtensions
