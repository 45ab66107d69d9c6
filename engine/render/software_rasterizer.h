#pragma once
// SoftwareRasterizer: draws a sorted DrawList into an Image on the CPU. It is the headless
// renderer, the window fallback when OpenGL is missing, and the reference the pixel tests
// probe. Quads cover the pixels whose centres they contain, with the top-left rule on their
// edges, so quads that share an edge touch each pixel once; a quad that is a parallelogram
// (every sprite) is filled in one pass, any other as two triangles split like the window
// backend's (0 1 2, 0 2 3). Textures are sampled bilinearly (or nearest, per texture) with
// clamped edges; every pixel goes through sprite_shading.h.
//
// The target holds premultiplied colour; over an opaque clear colour that is straight alpha.

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

class SoftwareRasterizer {
public:
    // Resizes the target to the list's size and draws every pass into it.
    void Draw(const DrawList& list, Image& target);
};

// Turns a premultiplied frame into straight alpha in place.
void Unpremultiply(Image& image);

}  // namespace engine
