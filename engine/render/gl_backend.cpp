// The OpenGL backend: one shader implementing sprite_shading.h, frames drawn into an offscreen
// framebuffer (so the last frame can be read back at any time) and blitted to the window.
// Consecutive items with the same texture, blend mode and clip are one draw call. Functions
// are loaded through SDL, so the executable does not link libGL.

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/render_backend.h"
#include "engine/render/software_rasterizer.h"
#include "engine/render/sprite_shading.h"

namespace engine {
namespace {

// The list is expanded twice, once to declare a pointer per function and once to load it. A GL
// function used through gl_ has to be named here.
#define HALCYON_GL_FUNCTIONS(X)                                                                              \
    X(glGetString) X(glGetError) X(glEnable) X(glDisable) X(glBlendFunc) X(glScissor) X(glViewport)           \
    X(glClearColor) X(glClear) X(glDrawElements) X(glReadPixels) X(glPixelStorei) X(glGenTextures)            \
    X(glDeleteTextures) X(glBindTexture) X(glTexImage2D) X(glTexParameteri) X(glActiveTexture)                 \
    X(glCreateShader) X(glShaderSource) X(glCompileShader) X(glGetShaderiv) X(glGetShaderInfoLog)              \
    X(glDeleteShader) X(glCreateProgram) X(glAttachShader) X(glLinkProgram) X(glGetProgramiv)                  \
    X(glGetProgramInfoLog) X(glDeleteProgram) X(glUseProgram) X(glGetUniformLocation) X(glUniform1i)           \
    X(glUniform2f) X(glGenVertexArrays) X(glDeleteVertexArrays) X(glBindVertexArray) X(glGenBuffers)           \
    X(glDeleteBuffers) X(glBindBuffer) X(glBufferData) X(glVertexAttribPointer) X(glEnableVertexAttribArray)   \
    X(glGenFramebuffers) X(glDeleteFramebuffers) X(glBindFramebuffer) X(glFramebufferTexture2D)                \
    X(glCheckFramebufferStatus) X(glBlitFramebuffer)

struct GlApi {
// decltype only reads the type of the global prototype, so no link-time reference to the function
// arises. The :: is needed because the member has the same name.
#define HALCYON_GL_MEMBER(name) decltype(&::name) name = nullptr;
    HALCYON_GL_FUNCTIONS(HALCYON_GL_MEMBER)
#undef HALCYON_GL_MEMBER

    bool Load() {
        // Loading carries on after a failure, so one run logs every function the driver lacks. A
        // GL context must be current by then.
        bool ok = true;
#define HALCYON_GL_LOAD(fn)                                                         \
    fn = reinterpret_cast<decltype(fn)>(SDL_GL_GetProcAddress(#fn));               \
    if (!fn) {                                                                     \
        Log::Error("OpenGL: the driver lacks " #fn);                               \
        ok = false;                                                                \
    }
        HALCYON_GL_FUNCTIONS(HALCYON_GL_LOAD)
#undef HALCYON_GL_LOAD
        return ok;
    }
};

// The shared math of sprite_shading.h, in GLSL, with its constants filled in.
std::string FragmentSource(const char* header) {
    // std::to_string writes a decimal point and six decimals, so 4 becomes "4.000000", a float
    // literal; GLSL ES does not convert integers to float implicitly. Digits beyond the sixth
    // decimal are lost.
    auto f = [](float v) { return std::to_string(v); };
    // The header goes first because #version must precede the rest of the shader. Texels are taken
    // as premultiplied, so the straight vertex colour is premultiplied before the product, and the
    // overlay is scaled by the resulting alpha. The dissolve ramp is stretched by the edge e so
    // that 0 and 1 are exact ends: with e = 0.1, d = 0.5 and noise 0.5 the factor is (0.5 - 0.55 +
    // 0.1) / 0.1 = 0.5, while d = 1 gives at most 0 for any noise up to 1.
    return std::string(header) + R"(
precision highp float;
precision highp int;
uniform sampler2D uTexture;
uniform vec2 uNoiseSize;
in vec2 vUv;
in vec4 vColor;
in vec4 vOverlay;
in float vDissolve;
out vec4 fragColor;

uint latticeHash(uint x, uint y) {
    uint h = x * 0x8da6b343u + y * 0xd8163841u;
    h ^= h >> 16; h *= 0x7feb352du; h ^= h >> 15; h *= 0x846ca68bu; h ^= h >> 16;
    return h;
}
float lattice(int x, int y) { return float(latticeHash(uint(x), uint(y)) >> 8) * (1.0 / 16777216.0); }
float valueNoise(vec2 p) {
    vec2 f = floor(p);
    int ix = int(f.x), iy = int(f.y);
    vec2 t = p - f;
    t = t * t * (3.0 - 2.0 * t);
    float bottom = mix(lattice(ix, iy), lattice(ix + 1, iy), t.x);
    float top = mix(lattice(ix, iy + 1), lattice(ix + 1, iy + 1), t.x);
    return mix(bottom, top, t.y);
}
float dissolveNoise(vec2 texel) {
    return )" + f(shading::kNoiseWeightLarge) + " * valueNoise(texel / " + f(shading::kNoiseCellLarge) + ") + " +
           f(1 - shading::kNoiseWeightLarge) + " * valueNoise(texel / " + f(shading::kNoiseCellSmall) + " + vec2(" +
           f(shading::kNoiseOffsetX) + ", " + f(shading::kNoiseOffsetY) + R"());
}
void main() {
    vec4 c = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
    c.rgb = mix(c.rgb, vOverlay.rgb * c.a, vOverlay.a);
    if (vDissolve > 0.0) {
        float e = )" + f(shading::kDissolveEdge) + R"(;
        float n = dissolveNoise(vUv * uNoiseSize);
        c *= clamp((n - vDissolve * (1.0 + e) + e) / e, 0.0, 1.0);
    }
    fragColor = c;
}
)";
}

std::string VertexSource(const char* header) {
    // The attribute locations must match the indices set in Init. Target pixels map to clip space
    // -1..1 without a flip, as both have y up: in a target 800 wide, x = 200 becomes 200 / 800 * 2
    // - 1 = -0.5.
    return std::string(header) + R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOverlay;
layout(location = 4) in float aDissolve;
uniform vec2 uTarget;
out vec2 vUv;
out vec4 vColor;
out vec4 vOverlay;
out float vDissolve;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOverlay = aOverlay;
    vDissolve = aDissolve;
    gl_Position = vec4(aPosition / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// Overlay and dissolve are repeated in every vertex rather than set as uniforms, which lets items
// that differ only in these share a draw call. Init describes this layout to GL through offsetof,
// so a new field needs an attribute there and a matching input in the vertex shader.
struct GlVertex {
    float x, y, u, v;
    uint8_t color[4];
    uint8_t overlay[4];
    float dissolve;
};

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first because
// converting a float outside the byte's range is undefined.
uint8_t Unorm(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Owns the GL context and the objects made in it, but not the window. Init must succeed before any
// other drawing method runs. Present fills the offscreen frame with premultiplied colour, and
// ReadFrame reads that same frame later, so the two share framebuffer_ and the frame size.
class GlBackend final : public RenderBackend {
public:
    GlBackend(SDL_Window* window, SDL_GLContext context, bool es) : window_(window), context_(context), es_(es) {}
    ~GlBackend() override {
        // Deleting GL objects acts on the current context, so this one is made current first and
        // destroyed last.
        SDL_GL_MakeCurrent(window_, context_);
        for (GLuint t : textures_)
            if (t) gl_.glDeleteTextures(1, &t);
        // A nonzero program means the function pointers were loaded. After a failed Load,
        // textures_ is empty and program_ is 0, so no null pointer is called and only the context
        // is deleted.
        if (program_) {
            gl_.glDeleteTextures(1, &white_);
            gl_.glDeleteTextures(1, &transparent_);
            gl_.glDeleteTextures(1, &frameTexture_);
            gl_.glDeleteFramebuffers(1, &framebuffer_);
            gl_.glDeleteBuffers(1, &vbo_);
            gl_.glDeleteBuffers(1, &ibo_);
            gl_.glDeleteVertexArrays(1, &vao_);
            gl_.glDeleteProgram(program_);
        }
        SDL_GL_DeleteContext(context_);
    }

    bool Init() {
        if (!gl_.Load()) return false;
        const char* header = es_ ? "#version 300 es\n" : "#version 330 core\n";
        program_ = Link(VertexSource(header), FragmentSource(header));
        if (!program_) return false;
        uTarget_ = gl_.glGetUniformLocation(program_, "uTarget");
        uNoiseSize_ = gl_.glGetUniformLocation(program_, "uNoiseSize");
        // glUniform1i writes to the program in use, so the program is selected first. The sampler
        // then stays on unit 0, the unit Present activates.
        gl_.glUseProgram(program_);
        gl_.glUniform1i(gl_.glGetUniformLocation(program_, "uTexture"), 0);

        gl_.glGenVertexArrays(1, &vao_);
        // The vertex array records the attribute setup and the element buffer binding, so it must
        // be bound before both. Present then needs to bind only this object to get them back.
        gl_.glBindVertexArray(vao_);
        gl_.glGenBuffers(1, &vbo_);
        gl_.glGenBuffers(1, &ibo_);
        gl_.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        auto attribute = [&](GLuint index, GLint size, GLenum type, GLboolean normalised, size_t offset) {
            // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is read as a byte
            // offset into that buffer.
            gl_.glVertexAttribPointer(index, size, type, normalised, sizeof(GlVertex),
                                      reinterpret_cast<const void*>(offset));
            gl_.glEnableVertexAttribArray(index);
        };
        attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(GlVertex, x));
        attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(GlVertex, u));
        // GL_TRUE makes GL scale the bytes 0..255 to 0..1, undoing Unorm.
        attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GlVertex, color));
        attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GlVertex, overlay));
        attribute(4, 1, GL_FLOAT, GL_FALSE, offsetof(GlVertex, dissolve));

        // White leaves the vertex colour unchanged, for items without a texture. The transparent
        // texel makes items whose texture is not in the store add nothing to the frame.
        const uint8_t white[4] = {255, 255, 255, 255}, clear[4] = {0, 0, 0, 0};
        white_ = MakeTexture(1, 1, white, false);
        transparent_ = MakeTexture(1, 1, clear, false);
        // The framebuffer has no attachment yet; EnsureFrame gives it one at the first Present.
        gl_.glGenFramebuffers(1, &framebuffer_);
        Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(gl_.glGetString(GL_VERSION)) + " on " +
                  reinterpret_cast<const char*>(gl_.glGetString(GL_RENDERER)));
        return gl_.glGetError() == GL_NO_ERROR;
    }

    const char* name() const override { return "opengl"; }
    SDL_Window* window() const override { return window_; }
    // This is the size in pixels, which on high-density displays can exceed the window's size in
    // screen coordinates.
    void GetTargetSize(int& width, int& height) override { SDL_GL_GetDrawableSize(window_, &width, &height); }
    size_t batchCount() const override { return batches_; }

    void Present(const DrawList& list) override {
        SDL_GL_MakeCurrent(window_, context_);
        int w = list.width(), h = list.height();
        EnsureFrame(w, h);
        // Bound on every frame because the previous Present left the window as the draw target,
        // and EnsureFrame binds the framebuffer only when it rebuilds the texture.
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.glViewport(0, 0, w, h);
        gl_.glUseProgram(program_);
        gl_.glBindVertexArray(vao_);
        gl_.glUniform2f(uTarget_, float(w), float(h));
        gl_.glEnable(GL_BLEND);
        gl_.glEnable(GL_SCISSOR_TEST);
        gl_.glActiveTexture(GL_TEXTURE0);
        // Upload writes through the element buffer binding held by the vertex array, so vao_ must
        // be bound by now. It also fills offsets_, which DrawBatches reads.
        Upload(list);
        DrawBatches(list);
        // Show it: the offscreen frame stays readable after the swap.
        gl_.glDisable(GL_SCISSOR_TEST);
        // The scissor test would also cut the blit to the last item's clip, hence its disabling
        // first. Source and destination have equal sizes, so pixels are copied one to one.
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl_.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(window_);
        // Only the first error is logged, since a lasting fault would otherwise fill the log at
        // every frame.
        if (GLenum e = gl_.glGetError(); e != GL_NO_ERROR && !errorLogged_) {
            Log::Error("OpenGL error " + std::to_string(e) + " while drawing a frame");
            errorLogged_ = true;
        }
    }

    void ReadFrame(Image& out) override {
        SDL_GL_MakeCurrent(window_, context_);
        out.Resize(frameWidth_, frameHeight_);
        // Before the first Present the frame size is 0 by 0, and there is nothing to read.
        if (out.isEmpty()) return;
        gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<uint8_t> rows(out.pixels().size());
        gl_.glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        size_t stride = size_t(frameWidth_) * 4;
        for (int r = 0; r < frameHeight_; ++r)  // GL's rows go bottom first
            std::memcpy(out.rowFromTop(r), rows.data() + size_t(frameHeight_ - 1 - r) * stride, stride);
        // Blending left the colours multiplied by their alpha; this divides it out again once the
        // rows are in place.
        Unpremultiply(out);
    }

private:
    // Returns 0 on failure, after logging the driver's message and deleting the shader. Link
    // relies on 0 never being a valid shader name.
    GLuint Compile(GLenum type, const std::string& source) {
        GLuint s = gl_.glCreateShader(type);
        const char* text = source.c_str();
        gl_.glShaderSource(s, 1, &text, nullptr);
        gl_.glCompileShader(s);
        GLint ok = 0;
        gl_.glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl_.glGetShaderInfoLog(s, sizeof log, nullptr, log);
            Log::Error(std::string("OpenGL: the sprite shader does not compile: ") + log);
            gl_.glDeleteShader(s);
            return 0;
        }
        return s;
    }

    GLuint Link(const std::string& vertex, const std::string& fragment) {
        // Both stages are compiled before either is checked, so errors in both reach the log in
        // one run.
        GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
        if (!vs || !fs) return 0;
        GLuint p = gl_.glCreateProgram();
        gl_.glAttachShader(p, vs);
        gl_.glAttachShader(p, fs);
        gl_.glLinkProgram(p);
        // GL only marks an attached shader for deletion, so the linked program keeps working and
        // the shaders go when it is deleted.
        gl_.glDeleteShader(vs);
        gl_.glDeleteShader(fs);
        GLint ok = 0;
        gl_.glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl_.glGetProgramInfoLog(p, sizeof log, nullptr, log);
            Log::Error(std::string("OpenGL: the sprite shader does not link: ") + log);
            gl_.glDeleteProgram(p);
            return 0;
        }
        return p;
    }

    // Leaves the new texture bound to the active unit. Null pixels allocate storage with undefined
    // contents, which is how EnsureFrame makes its render target.
    GLuint MakeTexture(int w, int h, const uint8_t* pixels, bool nearest) {
        GLuint t = 0;
        gl_.glGenTextures(1, &t);
        gl_.glBindTexture(GL_TEXTURE_2D, t);
        SetPixels(w, h, pixels, nearest);
        return t;
    }

    // Works on whichever texture is bound, so callers bind first. It respecifies the whole image,
    // which lets a texture change size between versions.
    void SetPixels(int w, int h, const uint8_t* pixels, bool nearest) {
        gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        // GL's default minifying filter expects mipmaps; without this setting the texture, having
        // a single level, would be incomplete and could not be sampled properly.
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Clamping keeps linear filtering at an edge from mixing in texels of the opposite edge.
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void EnsureFrame(int w, int h) {
        // The texture is kept while the size is unchanged. After a resize its contents are
        // undefined until a pass clears or draws over them.
        if (w == frameWidth_ && h == frameHeight_ && frameTexture_) return;
        if (frameTexture_) gl_.glDeleteTextures(1, &frameTexture_);
        frameTexture_ = MakeTexture(w, h, nullptr, true);
        gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
        if (gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("OpenGL: the offscreen frame is incomplete");
        frameWidth_ = w, frameHeight_ = h;
    }

    // Binds the texture, uploading it first when the store holds a newer version.
    void Bind(TextureHandle handle, float& noiseW, float& noiseH) {
        // The shader multiplies uv by this size so that noise cells are measured in texels: on a
        // 100 by 50 image, uv (0.5, 0.5) samples the noise at (50, 25). Solid quads have no texels
        // and use a fixed scale, as do missing textures.
        noiseW = noiseH = shading::kSolidNoiseScale;
        if (!handle) return gl_.glBindTexture(GL_TEXTURE_2D, white_);
        const TextureImage* image = Textures::Get(handle);
        if (!image) return gl_.glBindTexture(GL_TEXTURE_2D, transparent_);
        // Both vectors are indexed by handle.index and must grow together. A 0 in textures_ means
        // no GL texture exists for that slot yet.
        if (handle.index >= textures_.size()) {
            textures_.resize(handle.index + 1, 0);
            versions_.resize(handle.index + 1, 0);
        }
        GLuint& t = textures_[handle.index];
        if (!t) gl_.glGenTextures(1, &t);
        gl_.glBindTexture(GL_TEXTURE_2D, t);
        // A new slot records version 0, so its first upload depends on the image carrying another
        // number. Later frames upload again only when the version has changed.
        if (versions_[handle.index] != image->version) {
            SetPixels(image->width, image->height, image->pixels.data(), image->filter == TextureFilter::Nearest);
            versions_[handle.index] = image->version;
        }
        noiseW = float(image->width), noiseH = float(image->height);
    }

    // Writes the vertices in drawing order, so that every batch is one contiguous range.
    void Upload(const DrawList& list) {
        // Items were sorted but their vertices were not, so they are copied out item by item. If
        // the first item drawn has vertices 8..11 and the second 0..7, their offsets become 0 and
        // 4, and the two can be drawn as one range.
        const std::vector<DrawVertex>& src = list.vertices();
        vertices_.resize(src.size());
        offsets_.resize(list.items().size());
        uint32_t at = 0;
        for (size_t n = 0; n < list.items().size(); ++n) {
            const DrawItem& item = list.items()[n];
            offsets_[n] = at;
            uint8_t overlay[4] = {Unorm(item.overlay.r), Unorm(item.overlay.g), Unorm(item.overlay.b),
                                  Unorm(item.overlay.a)};
            for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
                const DrawVertex& v = src[i];
                vertices_[at++] = {v.position.x, v.position.y, v.uv.x, v.uv.y,
                                   {Unorm(v.color.r), Unorm(v.color.g), Unorm(v.color.b), Unorm(v.color.a)},
                                   {overlay[0], overlay[1], overlay[2], overlay[3]}, item.dissolve};
            }
        }
        // Giving the buffer new storage at each frame lets the driver avoid waiting for draws that
        // still read the old contents.
        gl_.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(GlVertex)), vertices_.data(),
                         GL_STREAM_DRAW);
        size_t quads = src.size() / 4;
        // The indices depend only on the quad count, so they are rebuilt only when a frame exceeds
        // the largest count so far. Growth at least doubles: after 100 quads, a frame of 120 makes
        // room for 200.
        if (quads > indexedQuads_) {
            indexedQuads_ = std::max(quads, indexedQuads_ * 2);
            std::vector<uint32_t> indices(indexedQuads_ * 6);
            for (uint32_t q = 0; q < indexedQuads_; ++q) {
                uint32_t b = q * 4, *i = &indices[q * 6];
                // Two triangles per quad share the diagonal from bottom-left to top-right: quad 1
                // has vertices 4..7 and gets 4, 5, 6 and 4, 6, 7.
                i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
            }
            gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        }
    }

    void DrawBatches(const DrawList& list) {
        const std::vector<DrawItem>& items = list.items();
        batches_ = 0;
        // One cursor runs through all passes, so the list must be sorted: an item of an earlier
        // pass left behind would stop the cursor and hide everything after it. Passes without
        // items are still visited, for their clear.
        size_t next = 0;
        for (uint32_t p = 0; p < list.passes().size(); ++p) {
            const DrawPass& pass = list.passes()[p];
            if (pass.clear) {
                const Color& c = pass.clearColor;
                // glClear obeys the scissor rectangle but not the GL viewport, so this limits the
                // clear to the pass's own part of the screen.
                gl_.glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
                // The frame holds premultiplied colour, so the clear colour is premultiplied too.
                gl_.glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                gl_.glClear(GL_COLOR_BUFFER_BIT);
            }
            while (next < items.size() && items[next].pass == p) {
                const DrawItem& first = items[next];
                size_t end = next + 1;
                uint32_t vertices = first.vertexCount;
                // Only state that needs a GL call between draws ends a batch; overlay and dissolve
                // travel in the vertices. Just neighbours are merged, because reaching past a
                // different item would change the drawing order.
                while (end < items.size() && items[end].pass == p && items[end].texture == first.texture &&
                       items[end].blend == first.blend && items[end].clip == first.clip) {
                    vertices += items[end].vertexCount;
                    ++end;
                }
                DrawRange(first, offsets_[next], vertices);
                next = end;
            }
        }
    }

    void DrawRange(const DrawItem& first, uint32_t firstVertex, uint32_t vertexCount) {
        // Returning early also leaves the draw uncounted in batches_ and skips any texture upload.
        if (first.clip.isEmpty() || vertexCount == 0) return;
        float nw, nh;
        Bind(first.texture, nw, nh);
        gl_.glUniform2f(uNoiseSize_, nw, nh);
        // Source colours are premultiplied, so their factor is GL_ONE in both modes. For alpha
        // blending, a source of alpha 0.25 keeps 0.75 of what is below; additive blending keeps
        // all of it.
        if (first.blend == BlendMode::Additive) gl_.glBlendFunc(GL_ONE, GL_ONE);
        else gl_.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl_.glScissor(first.clip.x, first.clip.y, first.clip.width, first.clip.height);
        // Four vertices correspond to six indices, and GL wants the start in bytes: firstVertex 8
        // is quad 2, index 12, byte 48. Both counts are multiples of 4, so the divisions are
        // exact.
        gl_.glDrawElements(GL_TRIANGLES, GLsizei(vertexCount / 4 * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(firstVertex / 4 * 6) * sizeof(uint32_t)));
        ++batches_;
    }

    GlApi gl_;
    SDL_Window* window_;
    SDL_GLContext context_;
    bool es_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0, transparent_ = 0;
    GLuint framebuffer_ = 0, frameTexture_ = 0;
    // -1 is GL's value for a uniform not found, and setting a uniform at -1 is silently ignored.
    GLint uTarget_ = -1, uNoiseSize_ = -1;
    int frameWidth_ = 0, frameHeight_ = 0;
    // Number of quads the element buffer has indices for; it never shrinks.
    size_t indexedQuads_ = 0;
    size_t batches_ = 0;
    bool errorLogged_ = false;
    std::vector<GLuint> textures_;
    // Version of the store's image last uploaded to the texture at the same index in textures_.
    std::vector<uint32_t> versions_;
    std::vector<GlVertex> vertices_;
    std::vector<uint32_t> offsets_;  // first GL vertex of each item
};

SDL_GLContext MakeContext(SDL_Window* window, bool es) {
    // SDL reads these attributes when it creates a context, so they must be set before the call
    // below. Both attempts set all three, so nothing from the first remains in the second.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

}  // namespace

// Tries a desktop 3.3 core context and falls back to GLES 3.0, for which the shaders get another
// header. Returns null when neither can be made or Init fails, so the caller must be ready to use
// another backend.
std::unique_ptr<RenderBackend> CreateOpenGLBackend(SDL_Window* window, bool vsync) {
    bool es = false;
    SDL_GLContext context = MakeContext(window, false);
    if (!context) {
        es = true;
        context = MakeContext(window, true);
    }
    if (!context) {
        Log::Warning(std::string("No OpenGL 3.3 or GLES 3 context: ") + SDL_GetError());
        return nullptr;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    auto backend = std::make_unique<GlBackend>(window, context, es);
    // The backend already owns the context, so returning here destroys both.
    if (!backend->Init()) return nullptr;
    return backend;
}

}  // namespace engine
