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
//
// Frames are cut into horizontal bands drawn by worker threads at once; each pixel belongs to
// one band and every band draws the items in order, so the picture does not depend on the
// number of threads. The workers touch nothing but the target and the texture store, which
// the main thread does not change while it waits for them. They start with the first frame
// drawn: a headless run draws only the frames it reads, often none.

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

struct RasterizerConfig {
    int threads = 0;  // = 0  one per core, at most 8; 1 draws on the calling thread alone
};

class SoftwareRasterizer {
public:
    explicit SoftwareRasterizer(RasterizerConfig config = {});
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // Resizes the target to the list's size and draws every pass into it.
    void Draw(const DrawList& list, Image& target);
    int threadCount() const;

private:
    class Workers;
    int threads_;
    std::unique_ptr<Workers> workers_;  // once a frame is drawn with more than one thread
};

// Turns a premultiplied frame into straight alpha in place.
void Unpremultiply(Image& image);

}  // namespace engine
