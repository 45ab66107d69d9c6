#include "engine/render/sandbox_scene.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine {
namespace {

// Half a second of the sandbox, drawn with the given number of software bands.
Image SandboxFrame(int threads) {
    Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Runtime runtime;
    RenderSystem render(runtime, {.headless = true, .width = 270, .height = 480, .softwareThreads = threads});
    RegisterSandboxScene(runtime.sceneManager());
    EXPECT_NE(runtime.sceneManager().LoadScene(kSandboxScene), nullptr);
    for (int i = 0; i < 30; ++i) runtime.Step(1.0 / 60);
    EXPECT_GT(render.stats().items, 100u);
    return render.lastFrame();
}

TEST(SandboxSceneTest, FramesDoNotDependOnHowManyThreadsDrawThem) {
    Image one = SandboxFrame(1);
    ASSERT_EQ(one.width(), 270);
    // Everything the sandbox shows goes through both paths: plain sprites, overlays, dissolves,
    // nine slices, additive particles and interpolated trails, across band edges.
    for (int threads : {3, 7}) EXPECT_EQ(SandboxFrame(threads).pixels(), one.pixels()) << threads << " threads";
    // And it shows something: the ground's green, not the clear colour, in the middle.
    Color32 c = one.GetPixel(20, 240);
    EXPECT_GT(c.g, c.r);
}

}  // namespace
}  // namespace engine
