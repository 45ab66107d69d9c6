/*
 * Hands requests for interstitial and rewarded ads to AdmobManager::instance and draws the
 * messages the player sees. Without an instance an interstitial request only logs an error, while
 * a rewarded request also answers its caller with false. Both kinds of message hang under one
 * shared canvas and carry a FloatingMessageBehavior that destroys them when their time is up, so
 * nothing here has to remember or remove them.
 */
#include "game/services/ads/ads_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit.h"
#include "game/services/ads/admob_manager.h"
#include "game/services/ads/floating_message_behavior.h"

namespace {

namespace UI = Halcyon::UI;
using engine::ui::RectTransform;

constexpr const char* kOverlayName = "FloatingTextCanvas";

// Looked up by name on each call: the first message builds the canvas, later ones share it. Order
// 999 keeps it above the house ads' canvas at 900, so a message stays visible over an ad card.
RectTransform& Overlay() {
    if (engine::GameObject* found = engine::GameObject::Find(kOverlayName))
        if (auto* rect = found->GetComponent<RectTransform>()) return *rect;
    RectTransform& canvas = UI::ScreenCanvas(kOverlayName, 999);
    engine::SceneManager::instance().DontDestroyOnLoad(canvas.gameObject());
    return canvas;
}

engine::ui::Text& MessageText(const std::string& name, RectTransform& parent, const std::string& message,
                              float fontSize, engine::Vector2 size) {
    engine::ui::Text& text = UI::Label(name, parent, message, fontSize, {0, 0}, size);
    text.SetOutline(5, UI::Palette::kInk);  // the font's shadow outline keeps it readable anywhere
    return text;
}

}  // namespace

void AdsManager::ShowInterAd() {
    if (!AdmobManager::instance) {
        engine::Log::Error("No interstitial: the ad front is not up");
        return;
    }
    AdmobManager::instance->ShowInterstitialAd();
}

void AdsManager::ShowRewardedAd(const std::string& rewardID, std::function<void(bool)> action) {
    // Holds its own copy of `action`, because the answer may come long after this function has
    // returned. The caller hears the result first; the message follows only for false.
    auto handle = [action](bool completed) {
        if (action) action(completed);
        if (!completed) ShowAdFailedMessage();
    };
    if (!AdmobManager::instance) {
        engine::Log::Error("No rewarded ad for '" + rewardID + "': the ad front is not up");
        // Takes the same path as a late failure, except that the caller is called back before
        // ShowRewardedAd returns.
        handle(false);
        return;
    }
    AdmobManager::instance->ShowRewardedAd(handle);
}

void AdsManager::ShowAdFailedMessage(const std::string& message) {
    // On a panel of its own: the message mostly rises over the very button that asked for the ad,
    // and text over a button's label cannot be read.
    RectTransform& root = UI::Rect("AdFailedFloatingText", Overlay(), {0, 0}, {810, 180});
    UI::AddImage(root, "panel", UI::Palette::kInk).SetRaycastTarget(false);  // the button does not show through
    UI::AddImage(UI::FullRect("panel", root), "panel").SetRaycastTarget(false);
    MessageText("text", root, message, 60, {750, 120});
    auto& group = root.gameObject().AddComponent<engine::ui::CanvasGroup>();
    // Touches pass through the whole message to the button underneath, so the player can ask again
    // while it is still rising.
    group.SetBlocksRaycasts(false);
    auto& motion = root.gameObject().AddComponent<FloatingMessageBehavior>();
    motion.duration = 2;
    motion.rise = 200;
    motion.fading = &group;
}

void AdsManager::Log(const std::string& message) {
    engine::Log::Info(message);
    ShowFloatingText(message);
}

void AdsManager::ShowFloatingText(const std::string& message) {
    RectTransform& background = UI::FullRect("FloatingTextBackground", Overlay());
    // Dark, not the white the message once had under white text, which could not be read.
    UI::AddImage(background, "white_square", UI::Palette::kInk.WithAlpha(0.85f)).SetRaycastTarget(false);
    MessageText("FloatingText", background, message, 80, {600, 100});
    // With `rise` and `fading` left at their defaults the text stands still at full strength, then
    // vanishes.
    background.gameObject().AddComponent<FloatingMessageBehavior>().duration = 1.5f;
}
