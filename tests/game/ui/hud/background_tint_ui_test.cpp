/*
 * Checks a tint that covers the background by fading one image's alpha between 0 and its target.
 * The fixture creates the EasingManager first, then puts the image, transparent and disabled, on
 * the same object as the tint. Each test calls Show or Hide, steps the runtime and reads the
 * image's alpha and enabled flag.
 */
#include "game/ui/hud/background_tint_ui.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/easing/easing_manager.h"

namespace Halcyon::UI {
namespace {

class BackgroundTintTest : public ::testing::Test {
protected:
    BackgroundTintTest() {
        engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
        engine::ui::RectTransform& rect = engine::ui::CreateUiObject("tint");
        image_ = &rect.gameObject().AddComponent<engine::ui::Image>();
        image_->SetColor({0, 0, 0, 0});
        image_->SetEnabled(false);
        tint_ = &rect.gameObject().AddComponent<BackgroundTintUI>();
        tint_->image = image_;
        tint_->alpha = 0.6f;
        tint_->duration = 0.2f;
    }
    // The time scale is global state, so the zero that the freeze test sets must not outlive it.
    ~BackgroundTintTest() override { engine::Time::SetTimeScale(1); }

    void Seconds(double s) {
        // Adding 0.5 rounds to whole steps, so 0.25 seconds gives 25 steps even if the product
        // lands just below 25.
        for (int i = 0; i < int(s * 100 + 0.5); ++i) runtime_.Step(0.01);
    }
    float Alpha() const { return image_->color().a; }

    engine::Runtime runtime_;
    engine::ui::Image* image_;
    BackgroundTintUI* tint_;
};

TEST_F(BackgroundTintTest, InstantShowAndHideSwitchAtOnce) {
    tint_->Show(true);
    EXPECT_TRUE(image_->enabled());
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
    tint_->Hide(true);
    EXPECT_FALSE(image_->enabled());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(BackgroundTintTest, FadesInRealTimeWhileTheGameIsFrozen) {
    engine::Time::SetTimeScale(0);
    tint_->Show();
    EXPECT_TRUE(image_->enabled());
    // This is half of the 0.2 second fade, and the wide bounds accept any curve that is well under
    // way but not finished.
    Seconds(0.1);
    EXPECT_GT(Alpha(), 0.1f);
    EXPECT_LT(Alpha(), 0.5f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);

    tint_->Hide();
    EXPECT_TRUE(image_->enabled()) << "switched off only when faded out";
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(image_->enabled());
}

TEST_F(BackgroundTintTest, AShowRightAfterAHideCancelsItAndFadesIn) {
    tint_->Show(true);
    tint_->Hide();
    tint_->Show();
    Seconds(0.5);  // well past the hide's end
    EXPECT_TRUE(image_->enabled());
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);

    // After an instant hide the fade starts from 0, and 0.05 of 0.2 seconds leaves it still
    // running.
    tint_->Hide(true);
    tint_->Show();
    Seconds(0.05);
    EXPECT_TRUE(tint_->isFading());
    EXPECT_TRUE(image_->enabled());
    EXPECT_GT(Alpha(), 0);
}

}  // namespace
}  // namespace Halcyon::UI
