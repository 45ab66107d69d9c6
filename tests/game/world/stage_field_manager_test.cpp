/*
 * Checks the manager that stands between a stage and its ground: it picks the field behavior from
 * the stage type, joins the field's verdict on a point with that of a raised fence, and passes
 * edge and border questions on to the field. RingFence gives the tests a fence whose answers can
 * be worked out by hand and whose calls are counted. A fence leaves either through RemoveFence or
 * by being destroyed, and both ways are covered.
 */
#include "game/world/stage_field_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/world/boss_fence_behavior.h"
#include "game/world/endless_field_behavior.h"
#include "game/world/rect_field_behavior.h"
#include "game/world/strip_field_behavior.h"
#include "tests/game/world/world_fixture.h"

namespace Halcyon::testing {
namespace {

using engine::Vector2;

// A round arena of radius 3 at (5, 0), shrunk by the body's half-extent, that counts its questions.
// It stands where it was built whatever the field says, and has no links: only the questions
// the field asks are of interest.
class RingFence final : public BossFenceBehavior {
public:
    bool ValidatePosition(Vector2 position, Vector2 offset) const override {
        ++asked;
        // The larger half-extent shrinks the radius on every side. The comparison is strict, so a
        // point exactly 3 from the centre is outside even for a body without size.
        return std::hypot(position.x - 5, position.y) < 3 - std::max(offset.x, offset.y);
    }
    Vector2 GetRandomPointInside(float) const override { return {5, 0}; }
    ClosestBorder GetClosestBorder(Vector2, Vector2) const override { return ClosestBorder::Left; }
    Vector2 GetRandomPointOnBorder(float) const override { return {8, 0}; }
    Vector2 ClosestPointInside(Vector2 position, Vector2) const override { return position; }
    // Mutable because ValidatePosition is const and still has to count.
    mutable int asked = 0;
};

class StageFieldManagerTest : public WorldFixture {
protected:
    // The fence is a component on an object of its own, so a test can destroy that object without
    // going through the manager. The reference is good only until then.
    RingFence& RaiseFence(StageFieldManager& field) {
        auto& fence = engine::GameObject::Create("Fence").AddComponent<RingFence>();
        field.SpawnFence(fence, {});
        return fence;
    }
};

TEST_F(StageFieldManagerTest, TheStageNamesTheFieldKind) {
    struct Case {
        StageType type;
        std::vector<std::string> frame;
    } cases[] = {{StageType::Endless, {}},
                 {StageType::VerticalEndless, {"Left", "Right"}},
                 {StageType::HorizontalEndless, {"Top", "Bottom"}},
                 {StageType::Rect, {"Top"}}};
    for (const Case& c : cases) {
        StageFieldManager& field = StartField(c.type, Layout(6, 6, c.frame));
        IFieldBehavior* kind = field.Field();
        switch (c.type) {
            // dynamic_cast gives null for any other kind, so this proves the type that the field
            // tests' unchecked casts depend on.
            case StageType::Endless: EXPECT_NE(dynamic_cast<EndlessFieldBehavior*>(kind), nullptr); break;
            case StageType::VerticalEndless: EXPECT_NE(dynamic_cast<VerticalFieldBehavior*>(kind), nullptr); break;
            case StageType::HorizontalEndless: EXPECT_NE(dynamic_cast<HorizontalFieldBehavior*>(kind), nullptr); break;
            case StageType::Rect: EXPECT_NE(dynamic_cast<RectFieldBehavior*>(kind), nullptr); break;
        }
        EXPECT_EQ(StageFieldManager::instance.get(), &field);
        engine::Object::Destroy(&field.gameObject());
        // Gives the destruction a frame to take effect before the next case starts another
        // manager, as there is a single instance pointer.
        Frames(1);
    }
}

TEST_F(StageFieldManagerTest, OnAClosedFieldAPointMustBeOnTheFieldAndInsideARaisedFence) {
    StageFieldManager& field = StartField(StageType::Rect, Layout(12, 16, {}));  // x in -6 .. 6
    EXPECT_EQ(field.Fence(), nullptr);
    // The ring covers x 2 .. 8 and the field ends at 6, so they overlap only in part and each can
    // refuse a point the other accepts: (0, 0) is 5 from the ring's centre, (6.5, 0) only 1.5.
    struct Case {
        const char* what;
        Vector2 point;
        bool onField, insideFence;
    } cases[] = {
        {"in both", {5, 0}, true, true},
        {"on the field, outside the fence", {0, 0}, true, false},
        {"inside the fence, off the field", {6.5f, 0}, false, true},
        {"on the field's edge and inside the fence", {6, 0}, true, true},
    };
    // No fence: the field alone answers, whatever withFence says.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(field.ValidatePosition(c.point, {}, true), c.onField);
        EXPECT_EQ(field.ValidatePosition(c.point, {}, false), c.onField);
    }
    RingFence& fence = RaiseFence(field);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(field.ValidatePosition(c.point, {}), c.onField && c.insideFence);
        EXPECT_EQ(field.ValidatePosition(c.point, {}, false), c.onField) << "withFence false ignores the fence";
    }
    // Both are always asked, also when the field has already said no.
    fence.asked = 0;
    EXPECT_FALSE(field.ValidatePosition({40, 0}, {}));
    // Exactly one call: the field's refusal does not skip the fence, and the fence is not asked
    // twice.
    EXPECT_EQ(fence.asked, 1);
    // The fence is asked with the body's half-extent: 2 from its centre is inside for a small body,
    // not for one whose larger half-extent is 1.1.
    EXPECT_TRUE(field.ValidatePosition({3, 0}, {0.4f, 0.1f}));
    // The distance 2 is below 3 - 0.4 = 2.6 for the first body but not below 3 - 1.1 = 1.9 for
    // this one. The larger extent is on y, though the point lies off along x.
    EXPECT_FALSE(field.ValidatePosition({3, 0}, {0.1f, 1.1f}));
    // Taken down, the fence is no longer asked.
    field.RemoveFence();
    EXPECT_EQ(field.Fence(), nullptr);
    EXPECT_TRUE(field.ValidatePosition({0, 0}, {}));
}

TEST_F(StageFieldManagerTest, AFenceThatIsDestroyedIsNoLongerAsked) {
    // An endless field refuses no point by itself, so the refusal below can only come from the
    // fence.
    StageFieldManager& field = StartField(StageType::Endless, Layout(4, 4, {}));
    RingFence& fence = RaiseFence(field);
    EXPECT_FALSE(field.ValidatePosition({0, 0}, {}));
    // RemoveFence is deliberately not called: the manager must stop using a destroyed fence
    // without being told.
    engine::Object::Destroy(&fence.gameObject());
    Frames(1);
    EXPECT_EQ(field.Fence(), nullptr);
    EXPECT_TRUE(field.ValidatePosition({0, 0}, {}));
}

TEST_F(StageFieldManagerTest, AStageWithoutALayoutIsAnErrorAndLaysNoGround) {
    // The capture has to exist before Init runs, or the error would be logged unseen.
    engine::LogCapture log;
    stage_.displayName = "Handmade";
    auto& director = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
    auto& field = engine::GameObject::Create("Field").AddComponent<StageFieldManager>();
    field.Init(stage_, director);
    EXPECT_TRUE(log.Contains("stage \"Handmade\" has no field layout", engine::LogLevel::Error));
    EXPECT_EQ(field.Field(), nullptr);
    Frames(2);
    // With neither field nor fence there is nothing to refuse a point, however far out it lies.
    EXPECT_TRUE(field.ValidatePosition({1e4f, 0}, {}));
}

TEST_F(StageFieldManagerTest, TheFieldsEdgesAndFallbackPointsComeFromTheFieldKind) {
    StageFieldManager& field = StartField(StageType::Rect, Layout(12, 16, {}));
    float distance = 0;
    EXPECT_TRUE(field.IsPointOutsideFieldRight({7, 0}, distance));
    EXPECT_EQ(distance, 1);
    EXPECT_TRUE(field.IsPointOutsideFieldLeft({-6.5f, 0}, distance));
    EXPECT_EQ(distance, 0.5f);
    EXPECT_TRUE(field.IsPointOutsideFieldTop({0, 10}, distance));
    EXPECT_EQ(distance, 2);
    EXPECT_FALSE(field.IsPointOutsideFieldBottom({0, -8}, distance));
    // The variable still held 2 from the question about the top, so 0 shows that a query answering
    // no writes its distance too.
    EXPECT_EQ(distance, 0);
    Vector2 p = field.GetRandomPositionOnBorder();
    EXPECT_TRUE(std::abs(std::abs(p.x) - 6) < 1e-4f || std::abs(std::abs(p.y) - 8) < 1e-4f);
}

}  // namespace
}  // namespace Halcyon::testing
