// Every button of the game's screens stands above the ad banner's strip, on a phone and on a
// landscape desktop window, windows not yet opened included; so does every label shown (the HUD).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/scene.h"
#include "engine/render/atlas.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "game/content/scenes.h"
#include "game/flow/game_controller.h"
#include "game/foundation/save/save_manager.h"
#include "tests/game/services/services_fixture.h"

namespace services_testing {
namespace {

// The lowest y of the four world corners, so the result does not depend on the order in which the
// corners come. World y grows upwards here: a control clears the banner when its Bottom() is not
// below the banner's Top().
float Bottom(engine::ui::RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    return std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
}
float Top(engine::ui::RectTransform& rect) {
    auto corners = rect.GetWorldCorners();
    return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
}

// Each parameter is one window size written as "widthxheight", and the whole test runs afresh for
// each.
class BannerClearanceTest : public ServicesTest, public ::testing::WithParamInterface<const char*> {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Halcyon::Catalogues::IsLoaded()) Halcyon::Catalogues::Load();
        engine::SpriteAtlas::LoadGameSprites();
    }
    // Pending saves are waited for while the runtime still exists, since the base TearDown()
    // destroys it. The screen size is process-wide and is put back to 540 by 960, or the last
    // parameter's size would carry over into later tests.
    void TearDown() override {
        if (Halcyon::Save::SaveManager::instance) Halcyon::Save::SaveManager::instance->WaitForPendingWrites();
        engine::Screen::SetSize(540, 960);
        ServicesTest::TearDown();
    }

    // Every button of the open scenes (the overlay of the ads aside) against the banner's top.
    void ExpectButtonsClear(const std::string& where) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the later
        // checks still run and report.
        engine::GameObject* banner = engine::GameObject::Find("HouseAdsCanvas/houseAdBanner");
        ASSERT_NE(banner, nullptr) << where;
        float bannerTop = Top(*banner->GetComponent<engine::ui::RectTransform>());
        int checked = 0;
        for (engine::Scene* scene : runtime_->sceneManager().loadedScenes())
            for (engine::GameObject* root : scene->rootObjects())
                for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>(true)) {
                    // Counted so that a scene in which no button is found fails below instead of
                    // passing with nothing compared.
                    ++checked;
                    auto* rect = button->GetComponent<engine::ui::RectTransform>();
                    // Half a unit is allowed for rounding: with the banner's top at 100, a bottom
                    // edge at 99.5 passes and one at 99.4 fails.
                    EXPECT_GE(Bottom(*rect), bannerTop - 0.5f) << where << ": " << button->gameObject().name();
                }
        EXPECT_GT(checked, 0) << where;
    }
    // Every label on screen (the HUD's counters and clock among them), the ads' own aside.
    void ExpectLabelsClear(const std::string& where) {
        engine::GameObject* banner = engine::GameObject::Find("HouseAdsCanvas/houseAdBanner");
        ASSERT_NE(banner, nullptr) << where;
        float bannerTop = Top(*banner->GetComponent<engine::ui::RectTransform>());
        int checked = 0;
        for (engine::Scene* scene : runtime_->sceneManager().loadedScenes())
            for (engine::GameObject* root : scene->rootObjects()) {
                // The banner itself hangs under this canvas, so its labels are not held to the
                // rule.
                if (root->name() == "HouseAdsCanvas") continue;
                for (engine::ui::Text* label : root->GetComponentsInChildren<engine::ui::Text>()) {
                    // An empty label draws nothing, so its rectangle may reach into the strip.
                    if (label->text().empty()) continue;
                    ++checked;
                    auto* rect = label->GetComponent<engine::ui::RectTransform>();
                    EXPECT_GE(Bottom(*rect), bannerTop - 0.5f)
                        << where << ": " << label->gameObject().name() << " \"" << label->text() << "\"";
                }
            }
        EXPECT_GT(checked, 0) << where;
    }
};

TEST_P(BannerClearanceTest, EveryButtonAndLabelStandsAboveTheBanner) {
    std::string size = GetParam();
    // For "540x960" the first stoi stops at the 'x' and gives 540; the 'x' is at index 3, so the
    // second reads "960" from index 4. The size is set before Start() so that the scenes are built
    // for it.
    engine::Screen::SetSize(std::stoi(size), std::stoi(size.substr(size.find('x') + 1)));
    Start({}, {}, false);  // the scene brings the ad front itself
    // Needs the runtime that Start() creates. As a local it is destroyed at the end of the test
    // body, before TearDown() resets that runtime.
    engine::AudioDevice audio(*runtime_, {.backend = engine::AudioBackendKind::Null});
    // Start() has registered and loaded the fixture's own bare scenes, so the game's scenes are
    // registered after it and the menu is loaded anew.
    Halcyon::Content::RegisterGameScenes(runtime_->sceneManager());
    runtime_->sceneManager().LoadScene(Halcyon::kMainMenuScene);
    UntilLoaded();
    ExpectButtonsClear(size + " " + Halcyon::kMainMenuScene);
    ExpectLabelsClear(size + " " + Halcyon::kMainMenuScene);
    Halcyon::GameController::LoadStage();
    Seconds(2);
    ExpectButtonsClear(size + " " + Halcyon::kGameScene);
    ExpectLabelsClear(size + " " + Halcyon::kGameScene);
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerClearanceTest, ::testing::Values("540x960", "1080x2400", "960x540"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // Test names may hold only letters, digits and underscores; "540x960"
                             // gives "Screen540_960".
                             std::string name = std::string("Screen") + p.param;
                             std::replace(name.begin(), name.end(), 'x', '_');
                             return name;
                         });

}  // namespace
}  // namespace services_testing
