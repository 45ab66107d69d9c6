/*
 * Spawns numbers at world points, steps the runtime by hand and reads back the live list and the
 * rects of the pooled objects. A number's place has two parts: its anchors hold the world point as
 * a fraction of the camera's view, and its anchoredPosition holds the rise plus any offset given
 * at the spawn to clear a neighbour. The list runs from oldest to newest, so live(0) is the next
 * to expire. Ages count in game time, which lets a test pause them through the time scale, while a
 * step of zero refreshes positions without ageing anything.
 */
#include "game/ui/hud/world_space_text_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/hud/text_indicator_behavior.h"
#include "game/ui/ui_kit.h"

namespace Halcyon::UI {
namespace {

using engine::Vector2;

// A portrait screen, a camera at the origin seeing 10 units high, and a manager with straight
// curves: after half its life a number has risen maxY / 2 and grown to 1.5 times.
class WorldSpaceTextTest : public ::testing::Test {
protected:
    // The runtime_ member is already constructed when this body runs, so the camera and the
    // manager are created inside a living runtime.
    WorldSpaceTextTest() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(5);
        manager_ = &BuildWorldSpaceText(engine::Prefab(kTextIndicatorTemplate, BuildTextIndicator), 0);
        manager_->scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 2);
        manager_->positionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        manager_->maxY = 100;
        manager_->maxScale = 1;
        // With a life of one second, seconds and the share of life passed are the same number, so
        // at 0.75 s the rise is 0.75 x 100 = 75.
        manager_->duration = 1;
        // One frame of no length lets the new objects settle while the game clock stays at 0.
        runtime_.Step(0);
    }
    // Time scale and screen size are static and outlive the fixture, so they are put back for
    // whatever test runs next in the process.
    ~WorldSpaceTextTest() override {
        engine::Time::SetTimeScale(1);
        engine::Screen::SetSize(540, 960);
    }

    // Steps of a quarter second, exact in binary, so game time lands on whole seconds.
    void Seconds(double seconds) {
        // The 0.5 rounds to the nearest step: 0.75 gives int(3.5) = 3 steps. A wait of 0.1 would
        // give none, so shorter waits call Step directly.
        for (int i = 0; i < int(seconds * 4 + 0.5); ++i) runtime_.Step(0.25);
    }
    const IndicatorData& Oldest() const { return manager_->live(0); }
    engine::ui::RectTransform& RectOf(const IndicatorData& d) const { return *d.indicator->rectTransform; }

    // Must stay declared before the two pointers below, which refer to components living in it and
    // own nothing.
    engine::Runtime runtime_;
    engine::Camera* camera_;
    WorldSpaceTextManager* manager_;
};

TEST_F(WorldSpaceTextTest, ANumberIsShownToTheEndOfItsDurationAndGoneTheFrameAfter) {
    // Starting at 10 rather than 0 shows that the life is counted from the spawn, not from the
    // start of the clock.
    Seconds(10);
    ASSERT_DOUBLE_EQ(engine::Time::time(), 10);
    manager_->SpawnText({0, 0}, "12");
    ASSERT_EQ(manager_->liveCount(), 1);
    // Keeps the component itself, because the live entry is gone after expiry while the pooled
    // object lives on inactive.
    engine::Ref<TextIndicatorBehavior> number = Oldest().indicator;
    EXPECT_EQ(number->textComponent->text(), "12");
    EXPECT_TRUE(number->gameObject().activeSelf());

    Seconds(1);
    ASSERT_DOUBLE_EQ(engine::Time::time(), 11);
    EXPECT_EQ(manager_->liveCount(), 1) << "still shown at spawn time + duration";
    EXPECT_TRUE(number->gameObject().activeSelf());
    runtime_.Step(1.0 / 60);
    EXPECT_EQ(manager_->liveCount(), 0) << "removed on the first frame after";
    EXPECT_FALSE(number->gameObject().activeSelf()) << "back in the pool";

    manager_->SpawnText({0, 0}, "7");
    EXPECT_EQ(Oldest().indicator.get(), number.get()) << "the pool hands the number out again";
}

TEST_F(WorldSpaceTextTest, ANumberRisesAndGrowsByItsCurvesOverTheSpotOfTheHit) {
    manager_->SpawnText({1, 2}, "30");
    engine::ui::RectTransform& rect = RectOf(Oldest());
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(rect.transform().localScale().x, 1);

    Seconds(0.5);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(rect.transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(rect.transform().localScale().y, 1.5f);
    // The camera sees x from -2.8125 to 2.8125 and y from -5 to 5.
    EXPECT_NEAR(rect.anchorMin().x, (1 + 2.8125f) / 5.625f, 1e-5f);
    // The point is at y = 2 in a view from -5 to 5, so the fraction is (2 + 5) / 10.
    EXPECT_NEAR(rect.anchorMin().y, 0.7f, 1e-5f);
    // Equal anchors pin the rect to a single point, so it does not stretch with the canvas.
    EXPECT_EQ(rect.anchorMin(), rect.anchorMax());

    // With the camera at x = 1 the point at x = 1 is in the middle of the view. The zero step
    // recomputes the anchors without adding to the rise.
    camera_->transform().SetPosition({1, 0, -10});
    runtime_.Step(0);
    EXPECT_NEAR(rect.anchorMin().x, 0.5f, 1e-5f) << "the number stays over its world point as the camera moves";
}

TEST_F(WorldSpaceTextTest, WhilePausedNumbersNeitherMoveNorExpire) {
    manager_->SpawnText({0, 0}, "5");
    Seconds(0.5);
    engine::ui::RectTransform& rect = RectOf(Oldest());
    float risen = rect.anchoredPosition().y;

    engine::Time::SetTimeScale(0);
    // Three real seconds are three times the number's life, yet its age stays at 0.5 s.
    Seconds(3);
    EXPECT_EQ(manager_->liveCount(), 1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, risen);

    engine::Time::SetTimeScale(1);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 75) << "it goes on from where it stood";
    // The age is now 0.75 + 0.5 = 1.25 s, past the duration of 1.
    Seconds(0.5);
    EXPECT_EQ(manager_->liveCount(), 0);
}

TEST_F(WorldSpaceTextTest, NumbersExpireOldestFirstEvenBeyondThePoolsSize) {
    // The first batch alone uses as many numbers as the pool prepared, so the second has to be
    // served beyond it.
    const int early = WorldSpaceTextManager::kPoolSize, late = 100;  // more live than the pool prepared
    for (int i = 0; i < early; ++i) manager_->SpawnText({0, 0}, "1");
    Seconds(0.5);
    for (int i = 0; i < late; ++i) manager_->SpawnText({0, 0}, "2");
    ASSERT_EQ(manager_->liveCount(), early + late);
    EXPECT_EQ(Oldest().indicator->textComponent->text(), "1");

    // The clock is at 1.25 s: the first batch is 1.25 s old and gone, the second only 0.75 s.
    // Another half second brings the second to 1.25 s as well.
    Seconds(0.75);  // past the first numbers' life only
    ASSERT_EQ(manager_->liveCount(), late);
    for (int i = 0; i < late; ++i) EXPECT_EQ(manager_->live(i).indicator->textComponent->text(), "2");
    Seconds(0.5);
    EXPECT_EQ(manager_->liveCount(), 0);
}

TEST_F(WorldSpaceTextTest, NumbersAreDrawnFromTheGlyphAtlas) {
    manager_->SpawnText({0, 0}, "123");
    EXPECT_TRUE(Oldest().indicator->textComponent->drawsGlyphs());
}

// Neighbours' numbers never touch, whatever the order and timing of the hits, so "12" and "3"
// never read as "123"; numbers with room to spare stay exactly over their points.
TEST_F(WorldSpaceTextTest, NumbersOfNeighboursStandApartAndLoneOnesStayOverTheirPoints) {
    struct Hit {
        Vector2 at;
        const char* text;
        double after = 0;  // game seconds since the hit before
    };
    struct Case {
        const char* what;
        std::vector<Hit> hits;
        bool moved;  // whether any number had to leave its point
    };
    // The last case is left alone because the first number has risen 75 units by then. After only
    // 0.1 s it has risen 10, which is too little to clear the second, so that one must move.
    const Case cases[] = {
        {"two on one spot", {{{0, 0}, "12"}, {{0, 0}, "3"}}, true},
        {"side by side", {{{0, 0}, "12"}, {{0.15f, 0.05f}, "7"}}, true},
        {"three on one spot", {{{0, 0}, "5"}, {{0, 0}, "5"}, {{0, 0}, "5"}}, true},
        {"one a tenth of a second after the other", {{{0, 0}, "40"}, {{0.1f, 0}, "8", 0.1}}, true},
        {"far apart", {{{0, 0}, "12"}, {{2, 0}, "3"}}, false},
        {"one over the other", {{{0, 0}, "12"}, {{0, 1}, "3"}}, false},
        {"the first has risen away", {{{0, 0}, "12"}, {{0, 0}, "3", 0.75}}, false},
    };
    engine::Rect canvas = manager_->canvasRect->rect();
    // The anchor fraction times the canvas size gives the world point on the canvas, and the
    // anchoredPosition adds the offset and the rise.
    auto box = [&](const IndicatorData& d) {  // centre and size on the canvas, at full size
        engine::ui::RectTransform& rect = RectOf(d);
        Vector2 anchor{rect.anchorMin().x * canvas.width, rect.anchorMin().y * canvas.height};
        return std::pair{anchor + rect.anchoredPosition(), d.extent};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool moved = false;
        for (const Hit& hit : c.hits) {
            // The margin absorbs rounding in the repeated 0.05, which could otherwise add a step
            // too many at 0.75.
            for (double t = 0; t < hit.after - 1e-9; t += 0.05) runtime_.Step(0.05);
            manager_->SpawnText(hit.at, hit.text);
            // The newest number is last in the list. A zero startPosition means it stands exactly
            // over its point, and one displaced number is enough to set the flag.
            moved |= manager_->live(manager_->liveCount() - 1).startPosition != Vector2{};
        }
        EXPECT_EQ(moved, c.moved);
        // With an extent of zero no pair could count as touching, and the checks below would pass
        // without testing anything.
        ASSERT_GT(manager_->live(0).extent.x, 0);
        // The extra 0.2 s must stay short: in the last case the first number is then 0.95 s old
        // and still live to be compared.
        for (double later : {0.0, 0.2}) {
            runtime_.Step(later);
            for (int i = 0; i < manager_->liveCount(); ++i)
                for (int j = i + 1; j < manager_->liveCount(); ++j) {
                    auto [a, sizeA] = box(manager_->live(i));
                    auto [b, sizeB] = box(manager_->live(j));
                    // Centres closer than half the summed widths overlap sideways. For the height
                    // the larger of the two is used, which is at least as strict as half their
                    // sum.
                    bool touch = std::fabs(a.x - b.x) < (sizeA.x + sizeB.x) / 2 && std::fabs(a.y - b.y) < std::max(sizeA.y, sizeB.y);
                    EXPECT_FALSE(touch) << "numbers " << i << " and " << j << ", " << later << " s on";
                    // Widens the sideways reach by one text height, to catch pairs that do not
                    // touch but are close enough to be read as one number.
                    bool neighbours = std::fabs(a.x - b.x) < (sizeA.x + sizeB.x) / 2 + sizeA.y &&
                                      std::fabs(a.y - b.y) < std::max(sizeA.y, sizeB.y);
                    if (neighbours) EXPECT_GT(std::fabs(a.y - b.y), 0.25f * sizeA.y) << "side by side on their own baselines";
                }
        }
        // The next case needs an empty list, since live(0) and the spacing of new numbers depend
        // on what is still shown.
        Seconds(2);  // all gone
        ASSERT_EQ(manager_->liveCount(), 0);
    }
}

TEST_F(WorldSpaceTextTest, WithoutACameraNothingIsShown) {
    // After this camera_ points to a destroyed component and must not be used again in the test.
    engine::Object::Destroy(&camera_->gameObject());
    runtime_.Step(0);
    // With no view to place the point in, the text is dropped at once and not kept for a later
    // camera.
    manager_->SpawnText({0, 0}, "9");
    EXPECT_EQ(manager_->liveCount(), 0);
}

}  // namespace
}  // namespace Halcyon::UI
