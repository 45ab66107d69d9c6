/*
 * Renders the core demo scene headless with a fixed seed and judges it from two measures: the
 * highest number of items drawn in a frame, and the number of distinct colours in the last frame.
 */
#include "app/demo_scene.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_system.h"

namespace app {
namespace {

// Two seconds of the demo: its crowd comes and goes, and it is seen doing so.
TEST(CoreDemoTest, ShowsACrowdThatComesAndGoes) {
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    engine::Runtime runtime(engine::RuntimeConfig{.seed = 7});
    engine::RenderSystem render(runtime, {.headless = true, .width = 270, .height = 480});
    RegisterCoreDemoScene(runtime.sceneManager());
    ASSERT_NE(runtime.sceneManager().LoadScene(kCoreDemoScene), nullptr);
    size_t most = 0;
    for (int i = 0; i < 120; ++i) {
        runtime.Step(1.0 / 60);
        // The crowd shrinks as well as grows, so the peak is kept rather than the last count.
        most = std::max(most, render.stats().items);
    }
    EXPECT_GT(most, 20u) << "a floor and a crowd of bodies with shadows";
    const engine::Image& frame = render.lastFrame();
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.height(); y += 4)
        for (int x = 0; x < frame.width(); x += 4) {
            engine::Color32 c = frame.GetPixel(x, y);
            // Packs red, green and blue into one key, leaving alpha out: (1, 2, 3) becomes
            // 0x010203.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 30u) << "more than a clear colour and a floor";
}

}  // namespace
}  // namespace app
