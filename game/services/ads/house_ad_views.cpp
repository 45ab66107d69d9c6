/*
 * Builds the ad card, the banner strip and the consent dialog as UI trees under one shared canvas,
 * and runs the card while it is up. BuildHouseAdCard returns a card with its terms set, and the
 * caller then attaches the callbacks. From there HouseAdCardBehavior::Update adds up unscaled
 * time, earns the reward and reveals the close button, whose press ends in Close. The banner and
 * the dialog have no behaviour of their own: the strip stays until its holder destroys it, and the
 * dialog goes when a button is pressed.
 */
#include "game/services/ads/house_ad_views.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_kit.h"

namespace MobileAds {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
namespace UI = Halcyon::UI;
namespace Palette = Halcyon::UI::Palette;

constexpr const char* kCanvasName = "HouseAdsCanvas";
constexpr int kCanvasOrder = 900;  // over every screen, under the floating messages (999)
constexpr engine::Color kDim{0.02f, 0.03f, 0.06f, 0.82f};

// The static reference is tested on each call, so the canvas is built at first use and again if
// the reference has become empty.
RectTransform& Overlay() {
    static engine::Ref<engine::GameObject> canvas;
    if (!canvas) {
        RectTransform& root = UI::ScreenCanvas(kCanvasName, kCanvasOrder);
        engine::SceneManager::instance().DontDestroyOnLoad(root.gameObject());
        canvas = root.gameObject();
    }
    return *canvas->GetComponent<RectTransform>();
}

// The small gold-rimmed "AD" badge every house ad carries, as the real ones must.
void AdBadge(RectTransform& parent, Vector2 position, Vector2 anchor, float scale = 1) {
    RectTransform& badge = UI::Rect("adBadge", parent, position, {120 * scale, 64 * scale}, anchor);
    UI::AddImage(badge, "panel").SetRaycastTarget(false);
    UI::Label("label", badge, "AD", 36 * scale, {0, 2}, {120 * scale, 64 * scale}, Palette::kGold);
}

// Stage art on a warm glow.
void Art(RectTransform& parent, const std::string& sprite, Vector2 position, float size) {
    // Made before the art so that it lies behind it, and a quarter larger so that it shows around
    // the edges: art of 560 gets a glow of 700.
    RectTransform& glow = UI::Rect("glow", parent, position, {size * 1.25f, size * 1.25f});
    UI::AddImage(glow, "soft_glow", engine::Color{1, 0.85f, 0.55f, 0.4f}).SetRaycastTarget(false);
    RectTransform& art = UI::Rect("art", parent, position, {size, size});
    UI::AddImage(art, sprite).SetRaycastTarget(false);
}

engine::ui::Text& Paragraph(const std::string& name, RectTransform& parent, const std::string& text, float fontSize,
                            Vector2 position, Vector2 size) {
    engine::ui::Text& label = UI::Label(name, parent, text, fontSize, position, size, Palette::kMist);
    label.SetWrapping(true);
    return label;
}

}  // namespace

void HouseAdCardBehavior::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    // `rewarded_` lets the reward be earned once only, although the condition on time stays true
    // for the rest of the card's life.
    if (terms.rewardAfter >= 0 && !rewarded_ && elapsed_ >= terms.rewardAfter) {
        rewarded_ = true;
        if (countdown) countdown->SetText("Reward earned!");
        if (countdown) countdown->SetColor(Palette::kGold);
        if (onRewardEarned) onRewardEarned();
    }
    // The close button and the reward run on separate limits. With closeAfter 3 and rewardAfter 5
    // the button appears two seconds before the reward, and closing in between ends the ad without
    // onRewardEarned.
    if (elapsed_ >= terms.closeAfter && closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
    // A pending reward takes the countdown; a card without a reward counts down to its close
    // button instead. Once the reward is earned neither branch runs, so "Reward earned!" stays on
    // the strip.
    if (terms.rewardAfter >= 0 && !rewarded_)
        ShowRemaining(terms.rewardAfter - elapsed_, "Reward in ");
    else if (terms.rewardAfter < 0)
        ShowRemaining(terms.closeAfter - elapsed_, "Close in ");
}

void HouseAdCardBehavior::ShowRemaining(float seconds, const char* what) {
    // Rounded up, so 2.1 seconds left reads as 3 and the count reaches 0 only when the time is
    // really over.
    int whole = std::max(0, int(std::ceil(seconds)));
    // The label is touched only when the whole number changes, about once a second.
    // `shownSeconds_` starts at -1, which no count can equal, so the first call always writes.
    if (whole == shownSeconds_ || !countdown) return;
    shownSeconds_ = whole;
    // An empty strip looks broken: once there is nothing left to count, the strip goes.
    countdown->transform().parent()->gameObject().SetActive(whole > 0);
    if (whole > 0) countdown->SetText(what + std::to_string(whole));
}

// The reward counts only where the terms offer one; for other cards the visible close button is
// enough.
bool HouseAdCardBehavior::Finished() const {
    return closeButton && closeButton->activeSelf() && (terms.rewardAfter < 0 || rewarded_);
}

void HouseAdCardBehavior::Close() {
    // A destroyed card may still receive a second press or call before it is gone; this check
    // keeps onClosed from running twice.
    if (gameObject().isDestroying()) return;
    engine::Object::Destroy(&gameObject());
    if (onClosed) onClosed();
}

// The returned card has no callbacks yet. Update reads `terms` afresh each frame, so the caller
// may still change them after the build, as HouseAd::Show does with rewardAfter.
HouseAdCardBehavior& BuildHouseAdCard(const CardTerms& terms) {
    RectTransform& screen = UI::FullRect("houseAd", Overlay());
    UI::AddImage(screen, "white_square", kDim);  // takes every touch meant for the game below
    auto& card = screen.gameObject().AddComponent<HouseAdCardBehavior>();
    card.terms = terms;

    // Two layers of the translucent panel: a card the screen behind does not show through.
    UI::AddImage(UI::Rect("cardBacking", screen, {0, 40}, {900, 1360}), "panel", Palette::kInk);
    RectTransform& panel = UI::Rect("houseAdCard", screen, {0, 40}, {900, 1360});
    UI::AddImage(panel, "panel");
    AdBadge(panel, {100, -70}, {0, 1});
    const Promotion& p = terms.promotion;
    UI::Label("kicker", panel, p.kicker, 46, {0, 520}, {760, 70}, Palette::kMist);
    engine::ui::Text& title = UI::Label("title", panel, p.title, 86, {0, 420}, {840, 120}, Palette::kGold);
    title.SetOutline(6, Palette::kInk);
    title.SetWrapping(false);
    Art(panel, p.sprite, {0, 20}, 560);
    Paragraph("tagline", panel, p.tagline, 48, {0, -390}, {760, 140});
    RectTransform& strip = UI::Rect("countdownStrip", panel, {0, -560}, {520, 110});
    UI::AddImage(strip, "panel").SetRaycastTarget(false);
    engine::ui::Text& countdown = UI::Label("countdown", strip, "", 52, {0, 2}, {500, 100});
    countdown.SetOutline(4, Palette::kInk);
    card.countdown = countdown;

    // The button's handler holds this reference and tests it, so a press arriving after the card
    // is gone does nothing.
    engine::Ref<HouseAdCardBehavior> self(card);
    engine::ui::Button& close =
        UI::TextButton(kCloseButtonName, panel, "X", {-40, -40}, {140, 140}, [self] {
            if (self) self->Close();
        });
    // Anchored to the panel's top right corner, from which the offset of -40, -40 then counts.
    close.GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    // Must start hidden: Update switches it on after closeAfter, and Finished takes an active
    // button as the sign that this time has passed.
    close.gameObject().SetActive(false);
    card.closeButton = close.gameObject();
    return card;
}

engine::GameObject& BuildHouseBanner(const Promotion& p) {
    RectTransform& strip = engine::ui::CreateUiObject("houseAdBanner", &Overlay());
    // Stretched between the two bottom corners, so the width follows the screen and the size delta
    // below adds nothing to it. Raising the strip by half its height rests its lower edge on the
    // screen's bottom.
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetSizeDelta({0, UI::kAdBannerHeight});
    strip.SetAnchoredPosition({0, UI::kAdBannerHeight / 2});
    UI::AddImage(strip, "panel");
    RectTransform& icon = UI::Rect("icon", strip, {90, 0}, {118, 118}, {0, 0.5f});
    UI::AddImage(icon, p.sprite).SetRaycastTarget(false);
    UI::Label("title", strip, p.title, 50, {-40, 22}, {640, 64}, Palette::kGold).SetWrapping(false);
    UI::Label("tagline", strip, p.kicker + " - play it now in Halcyon", 32, {-40, -30}, {640, 48},
                   Palette::kMist)
        .SetWrapping(false);
    AdBadge(strip, {-90, 0}, {1, 0.5f}, 0.9f);
    return strip.gameObject();
}

engine::GameObject& BuildConsentDialog(std::function<void(bool)> onAnswer) {
    RectTransform& screen = UI::FullRect("consentDialog", Overlay());
    UI::AddImage(screen, "white_square", kDim);
    // Backed like the ad card, so the lobby's texts do not show through the paragraph.
    UI::AddImage(UI::Rect("consentBacking", screen, {0, 0}, {920, 1240}), "panel", Palette::kInk);
    RectTransform& panel = UI::Rect("consentPanel", screen, {0, 0}, {920, 1240});
    UI::AddImage(panel, "panel");
    RectTransform& shield = UI::Rect("shield", panel, {0, 430}, {200, 200});
    UI::AddImage(shield, "soft_glow", engine::Color{1, 0.85f, 0.55f, 0.45f}).SetRaycastTarget(false);
    UI::AddImage(UI::Rect("lock", panel, {0, 430}, {110, 124}), "lock").SetRaycastTarget(false);
    engine::ui::Text& title = UI::Label("title", panel, "Your privacy", 80, {0, 270}, {820, 110}, Palette::kGold);
    title.SetOutline(6, Palette::kInk);
    Paragraph("body", panel,
              "Halcyon is free because it shows ads. With your consent, our ad partners may store and read "
              "data on this device to choose ads that suit you. Without it you still see ads, "
              "only less personal ones.",
              44, {0, 20}, {780, 360});

    engine::Ref<engine::GameObject> dialog(screen.gameObject());
    // Makes a click handler for each button. Both share the same dialog reference, so whichever is
    // pressed first destroys the dialog and the check turns away any later press: onAnswer runs at
    // most once. It is called without a test, so it must not be empty.
    auto answer = [dialog, onAnswer](bool consented) {
        return [dialog, onAnswer, consented] {
            if (!dialog || dialog->isDestroying()) return;
            engine::Object::Destroy(dialog.get());
            onAnswer(consented);
        };
    };
    UI::TextButton("consentAcceptButton", panel, "CONSENT", {0, -300}, {720, 180}, answer(true));
    UI::TextButton("consentDeclineButton", panel, "DO NOT CONSENT", {0, -480}, {720, 150}, answer(false), "panel");
    return screen.gameObject();
}

}  // namespace MobileAds
