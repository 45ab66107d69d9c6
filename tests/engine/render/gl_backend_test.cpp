// The window backends against the software reference: the same frames, pixel for pixel within
// the rounding of 8-bit vertex colours and GPU filtering. Needs a display (run the suite under
// xvfb-run to include it); without one it is skipped, unless HALCYON_REQUIRE_DISPLAY is set, as
// scripts/test sets it, so that a lost display fails the suite instead of hiding these tests.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_system.h"
#include "engine/render/sandbox_scene.h"

namespace engine {
namespace {

// Skips (or fails, where a display is required) when no window can open.
#define SKIP_WITHOUT(condition, why)                                                \
    do {                                                                            \
        if (!(condition)) break;                                                    \
        if (std::getenv("HALCYON_REQUIRE_DISPLAY")) FAIL() << why << " (required)"; \
        GTEST_SKIP() << why;                                                        \
    } while (false)

Image SandboxFrame(bool headless, bool openGL = true, const char* expected = "opengl") {
    Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Runtime runtime;
    RenderSystem render(runtime,
                        {.headless = headless, .width = 270, .height = 480, .vsync = false, .useOpenGL = openGL});
    if (!headless && std::string(render.backendName()) != expected) return {};
    RegisterSandboxScene(runtime.sceneManager());
    runtime.sceneManager().LoadScene(kSandboxScene);
    for (int i = 0; i < 30; ++i) runtime.Step(1.0 / 60);
    return render.lastFrame();
}

TEST(GlBackendTest, DrawsWhatTheSoftwareReferenceDraws) {
    SKIP_WITHOUT(!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0, "no display");
    Image gl = SandboxFrame(false);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SKIP_WITHOUT(gl.isEmpty(), "no OpenGL in the window");
    Image soft = SandboxFrame(true);
    ASSERT_EQ(gl.width(), soft.width());
    ASSERT_EQ(gl.height(), soft.height());
    size_t differing = 0, total = size_t(gl.width()) * size_t(gl.height());
    double sum = 0;
    for (size_t i = 0; i < gl.pixels().size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int d = std::abs(int(gl.pixels()[i + c]) - int(soft.pixels()[i + c]));
            worst = std::max(worst, d);
            sum += d;
        }
        differing += worst > 8;
    }
    RecordProperty("differing_pixels", int(differing));
    RecordProperty("mean_channel_difference_x1000", int(sum / double(gl.pixels().size()) * 1000));
    // Dissolve thresholds and sub-texel filtering may tip a few edge pixels either way.
    EXPECT_LT(double(differing) / double(total), 0.01) << differing << " of " << total << " pixels differ";
    EXPECT_LT(sum / double(gl.pixels().size()), 1.0);
}

// Without a GL driver the window shows the software frame itself.
TEST(GlBackendTest, TheSoftwareWindowFallbackShowsTheReferenceFrame) {
    SKIP_WITHOUT(!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0, "no display");
    Image shown = SandboxFrame(false, false, "software-window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.pixels(), SandboxFrame(true).pixels());
}

}  // namespace
}  // namespace engine
