/*
 * Builds a health bar by hand and drives it with scheduler frames of 0.125 s, checking the health
 * value, the fade and the mask. The value changes at once on a hit or a heal, while fades and
 * timed refills need frames to pass before they can be checked.
 */
#include "game/world/healthbar_behavior.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/foundation/easing/scheduler_fixture.h"

namespace Halcyon {
namespace {

// A bar of 100 whose mask travels 0.5 units and has a full scale of 2.
class HealthbarTest : public Easing::SchedulerTest {
protected:
    HealthbarTest() {
        engine::GameObject& root = engine::GameObject::Create("Healthbar");
        bar_ = &root.AddComponent<HealthbarBehavior>();
        fill_ = &engine::GameObject::Create("Fill", &root.transform()).AddComponent<engine::SpriteRenderer>();
        frame_ = &engine::GameObject::Create("Frame", &root.transform()).AddComponent<engine::SpriteRenderer>();
        bar_->fillImage = fill_;
        bar_->backgroundImage = frame_;
        bar_->maskTransform = &fill_->transform();
        bar_->maskMaxPosition = 0.5f;
        bar_->maskMaxScale = 2;
        bar_->Init(100);
        bar_->SetAutoHideWhenMax(true);
        bar_->SetAutoShowOnChanged(true);
    }
    float Alpha() const { return fill_->color().a; }

    HealthbarBehavior* bar_;
    engine::SpriteRenderer* fill_;
    engine::SpriteRenderer* frame_;
};

TEST_F(HealthbarTest, StartsHiddenAtFullHealthAndShowsAtTheFirstHit) {
    // No frame has run since the bar was set up, so this first hiding is immediate rather than a
    // fade.
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(bar_->IsShown());
    bar_->Subtract(25);
    Frames(3);  // 0.375 s: the 0.3 s fade is done
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(frame_->color().a, 1) << "the frame fades with the fill";
    // 75 of 100 is left: the mask moves by the missing quarter of 0.5, to -0.125, and scales to
    // 0.75 * 2 = 1.5.
    EXPECT_FLOAT_EQ(fill_->transform().localPosition().x, -0.125f);
    EXPECT_FLOAT_EQ(fill_->transform().localScale().x, 1.5f);
}

TEST_F(HealthbarTest, SubtractingMoreThanIsLeftStopsAtZeroAndHides) {
    bar_->Subtract(30);
    Frames(3);
    bar_->Subtract(500);
    EXPECT_EQ(bar_->HP, 0);
    EXPECT_TRUE(bar_->IsZero());
    Frames(3);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(HealthbarTest, HealingToExactlyTheMaximumKeepsTheBarAndOvershootingHidesIt) {
    bar_->Subtract(30);
    Frames(3);
    bar_->AddHP(30);
    Frames(3);
    EXPECT_TRUE(bar_->IsMax());
    EXPECT_EQ(Alpha(), 1);
    bar_->Subtract(10);
    // 90 + 11 is 101, one past the maximum: the value is held at 100 and the overshoot hides the
    // bar, unlike the exact 70 + 30 above.
    bar_->AddHP(11);
    EXPECT_EQ(bar_->HP, 100);
    Frames(3);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(HealthbarTest, NegativeAmountsTurnAround) {
    bar_->Subtract(50);
    // Subtracting -20 heals 50 to 70, and adding -30 then hurts it down to 40.
    bar_->Subtract(-20);
    EXPECT_EQ(bar_->HP, 70);
    bar_->AddHP(-30);
    EXPECT_EQ(bar_->HP, 40);
}

TEST_F(HealthbarTest, ResetFromZeroRefillsOverItsDurationAndShows) {
    bar_->Subtract(100);
    Frames(3);
    bar_->ResetHP(1);
    // Half of the 1 s refill: a value strictly between the ends shows that it is gradual.
    Frames(4);  // 0.5 s
    EXPECT_GT(bar_->HP, 0);
    EXPECT_LT(bar_->HP, 100);
    Frames(4);
    EXPECT_EQ(bar_->HP, 100);
    // Reaching the maximum through a refill leaves the bar visible.
    EXPECT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(fill_->transform().localScale().x, 2);
}

TEST_F(HealthbarTest, ChangingTheMaximumKeepsTheRatioUnlessAskedNotTo) {
    bar_->Subtract(50);
    bar_->ChangeMaxHP(120);
    // Half of 100 becomes half of 120.
    EXPECT_FLOAT_EQ(bar_->HP, 60);
    bar_->ChangeMaxHP(240, false);
    EXPECT_FLOAT_EQ(bar_->HP, 60);
    // The 60 is kept, now a quarter of 240, so the scale is 0.25 * 2.
    EXPECT_FLOAT_EQ(fill_->transform().localScale().x, 0.5f);
}

}  // namespace
}  // namespace Halcyon
