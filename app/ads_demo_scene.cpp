/*
 * Sets up a bare screen that sends ad requests by hand. The builder creates the services, the
 * easing component and the camera, then the canvas. After that the two button callbacks do the
 * work, and only the rewarded one reports back, through the result label.
 */
#include "app/ads_demo_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/services.h"
#include "game/ui/ui_kit.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/ads/reward_keys.h"

namespace app {
namespace {

namespace UI = Halcyon::UI;
using UI::Palette::kNight;

void BuildAdsDemo(engine::Scene&) {
    // Runs first, so the services are built before a button can ask for an ad.
    Halcyon::BuildServices();
    engine::GameObject::Create("Easing Manager").AddComponent<Halcyon::Easing::EasingManager>();
    auto& camera = engine::GameObject::Create("Main Camera").AddComponent<engine::Camera>();
    camera.SetBackgroundColor(kNight);
    engine::ui::RectTransform& canvas = UI::ScreenCanvas("Ads Demo Canvas");
    UI::Label("title", canvas, "House ads", 96, {0, 640}, {900, 140}, UI::Palette::kGold);
    engine::ui::Text& result = UI::Label("rewardResult", canvas, "", 56, {0, 420}, {900, 100});
    // The reward answer comes after this function has returned, so the callbacks copy this handle
    // and test it before writing, in case the label is gone by then.
    engine::Ref<engine::ui::Text> shown(result);
    UI::TextButton("showInterstitialButton", canvas, "INTERSTITIAL", {0, 120}, {720, 180},
                        [] { AdsManager::ShowInterAd(); });
    UI::TextButton("showRewardedButton", canvas, "REWARDED", {0, -120}, {720, 180}, [shown] {
        AdsManager::ShowRewardedAd(RewardKeys::REVIVE, [shown](bool earned) {
            if (shown) shown->SetText(earned ? "Reward earned" : "No reward");
        });
    });
}

}  // namespace

void RegisterAdsDemoScene(engine::SceneManager& scenes) { scenes.RegisterScene(kAdsDemoScene, BuildAdsDemo); }

}  // namespace app
