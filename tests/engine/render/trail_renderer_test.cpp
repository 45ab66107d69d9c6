#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

using TrailRendererTest = RenderFixture;

TEST_F(TrailRendererTest, RecordsSpacedPointsAndForgetsOldOnes) {
    TrailRenderer& trail = GameObject::Create("Trail").AddComponent<TrailRenderer>();
    trail.SetSettings({.time = 0.5f, .startWidth = 1, .endWidth = 1, .color = Gradient::Constant(Color::red()),
                       .minVertexDistance = 0.5f});
    // One unit to the right per frame of 1/60 s: every frame leaves a point.
    for (int i = 0; i < 10; ++i) {
        trail.transform().SetPosition({float(i) - 4, 0, 0});
        Frame();
    }
    EXPECT_EQ(trail.positionCount(), 10);
    const Image& f = Frame();  // stands still: the head rides along, nothing new
    EXPECT_EQ(trail.positionCount(), 10);
    EXPECT_EQ(At(f, {0, 0}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(f, {0, 0.6f}), (Color32{0, 0, 0, 255}));  // one unit wide
    EXPECT_EQ(At(f, {-4.6f, 0}), (Color32{0, 0, 0, 255}));  // ends at the first point

    for (int i = 0; i < 40; ++i) Frame();  // more than 0.5 s standing still
    EXPECT_LE(trail.positionCount(), 2);
    EXPECT_EQ(At(render_.lastFrame(), {-2, 0}), (Color32{0, 0, 0, 255}));
}

TEST_F(TrailRendererTest, ClearForgetsAndTheRingNeverGrows) {
    TrailRenderer& trail = GameObject::Create("Trail").AddComponent<TrailRenderer>();
    trail.SetSettings({.time = 100, .minVertexDistance = 0.1f, .maxPoints = 8});
    for (int i = 0; i < 20; ++i) {
        trail.transform().SetPosition({float(i) * 0.2f - 2, 1, 0});
        Frame();
    }
    EXPECT_EQ(trail.positionCount(), 8);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    trail.transform().SetPosition({3, 3, 0});
    Frame();
    EXPECT_EQ(trail.positionCount(), 1);  // no streak from where it was
    trail.SetEmitting(false);
    trail.transform().SetPosition({-3, 3, 0});
    Frame();
    EXPECT_EQ(trail.positionCount(), 1);
}

}  // namespace
}  // namespace engine::testing
