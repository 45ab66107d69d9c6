#include "game/services/ads/house_ad_views.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/ui_kit.h"

namespace MobileAds {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
namespace Content = Halcyon::Content;
namespace Palette = Halcyon::Content::Palette;

constexpr const char* kCanvasName = "HouseAdsCanvas";
constexpr int kCanvasOrder = 900;  // over every screen, under the floating messages (999)
constexpr engine::Color kDim{0.02f, 0.03f, 0.06f, 0.82f};

RectTransform& Overlay() {
    static engine::Ref<engine::GameObject> canvas;
    if (!canvas) {
        RectTransform& root = Content::ScreenCanvas(kCanvasName, kCanvasOrder);
        engine::SceneManager::instance().DontDestroyOnLoad(root.gameObject());
        canvas = root.gameObject();
    }
    return *canvas->GetComponent<RectTransform>();
}

// The small gold-rimmed "AD" badge every house ad carries, as the real ones must.
void AdBadge(RectTransform& parent, Vector2 position, Vector2 anchor, float scale = 1) {
    RectTransform& badge = Content::Rect("adBadge", parent, position, {120 * scale, 64 * scale}, anchor);
    Content::AddImage(badge, "panel").SetRaycastTarget(false);
    Content::Label("label", badge, "AD", 36 * scale, {0, 2}, {120 * scale, 64 * scale}, Palette::kGold);
}

// Stage art on a warm glow.
void Art(RectTransform& parent, const std::string& sprite, Vector2 position, float size) {
    RectTransform& glow = Content::Rect("glow", parent, position, {size * 1.25f, size * 1.25f});
    Content::AddImage(glow, "soft_glow", engine::Color{1, 0.85f, 0.55f, 0.4f}).SetRaycastTarget(false);
    RectTransform& art = Content::Rect("art", parent, position, {size, size});
    Content::AddImage(art, sprite).SetRaycastTarget(false);
}

engine::ui::Text& Paragraph(const std::string& name, RectTransform& parent, const std::string& text, float fontSize,
                            Vector2 position, Vector2 size) {
    engine::ui::Text& label = Content::Label(name, parent, text, fontSize, position, size, Palette::kMist);
    label.SetWrapping(true);
    return label;
}

}  // namespace

void HouseAdCardBehavior::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (spec.rewardAfter >= 0 && !rewarded_ && elapsed_ >= spec.rewardAfter) {
        rewarded_ = true;
        if (countdown) countdown->SetText("Reward earned!");
        if (countdown) countdown->SetColor(Palette::kGold);
        if (onRewardEarned) onRewardEarned();
    }
    if (elapsed_ >= spec.closeAfter && closeButton && !closeButton->activeSelf()) closeButton->SetActive(true);
    if (spec.rewardAfter >= 0 && !rewarded_)
        ShowRemaining(spec.rewardAfter - elapsed_, "Reward in ");
    else if (spec.rewardAfter < 0)
        ShowRemaining(spec.closeAfter - elapsed_, "Close in ");
}

void HouseAdCardBehavior::ShowRemaining(float seconds, const char* what) {
    int whole = std::max(0, int(std::ceil(seconds)));
    if (whole == shownSeconds_ || !countdown) return;
    shownSeconds_ = whole;
    countdown->SetText(whole > 0 ? what + std::to_string(whole) : "");
}

void HouseAdCardBehavior::Close() {
    if (gameObject().isDestroying()) return;
    engine::Object::Destroy(&gameObject());
    if (onClosed) onClosed();
}

HouseAdCardBehavior& BuildHouseAdCard(const CardSpec& spec) {
    RectTransform& screen = Content::FullRect("houseAd", Overlay());
    Content::AddImage(screen, "white_square", kDim);  // takes every touch meant for the game below
    auto& card = screen.gameObject().AddComponent<HouseAdCardBehavior>();
    card.spec = spec;

    RectTransform& panel = Content::Rect("houseAdCard", screen, {0, 40}, {900, 1360});
    Content::AddImage(panel, "panel");
    AdBadge(panel, {100, -70}, {0, 1});
    const Promotion& p = spec.promotion;
    Content::Label("kicker", panel, p.kicker, 46, {0, 520}, {760, 70}, Palette::kMist);
    engine::ui::Text& title = Content::Label("title", panel, p.title, 86, {0, 420}, {840, 120}, Palette::kGold);
    title.SetOutline(6, Palette::kInk);
    title.SetWrapping(false);
    Art(panel, p.sprite, {0, 20}, 560);
    Paragraph("tagline", panel, p.tagline, 48, {0, -390}, {760, 140});
    RectTransform& strip = Content::Rect("countdownStrip", panel, {0, -560}, {520, 110});
    Content::AddImage(strip, "panel").SetRaycastTarget(false);
    engine::ui::Text& countdown = Content::Label("countdown", strip, "", 52, {0, 2}, {500, 100});
    countdown.SetOutline(4, Palette::kInk);
    card.countdown = countdown;

    engine::Ref<HouseAdCardBehavior> self(card);
    engine::ui::Button& close =
        Content::TextButton(kCloseButtonName, panel, "X", {-40, -40}, {140, 140}, [self] {
            if (self) self->Close();
        });
    close.GetComponent<RectTransform>()->SetAnchors({1, 1}, {1, 1});
    close.gameObject().SetActive(false);
    card.closeButton = close.gameObject();
    return card;
}

engine::GameObject& BuildHouseBanner(const Promotion& p) {
    RectTransform& strip = engine::ui::CreateUiObject("houseAdBanner", &Overlay());
    strip.SetAnchors({0, 0}, {1, 0});
    strip.SetSizeDelta({0, Content::kAdBannerHeight});
    strip.SetAnchoredPosition({0, Content::kAdBannerHeight / 2});
    Content::AddImage(strip, "panel");
    RectTransform& icon = Content::Rect("icon", strip, {90, 0}, {118, 118}, {0, 0.5f});
    Content::AddImage(icon, p.sprite).SetRaycastTarget(false);
    Content::Label("title", strip, p.title, 50, {-40, 22}, {640, 64}, Palette::kGold).SetWrapping(false);
    Content::Label("tagline", strip, p.kicker + " - play it now in Halcyon", 32, {-40, -30}, {640, 48},
                   Palette::kMist)
        .SetWrapping(false);
    AdBadge(strip, {-90, 0}, {1, 0.5f}, 0.9f);
    return strip.gameObject();
}

engine::GameObject& BuildConsentDialog(std::function<void(bool)> onAnswer) {
    RectTransform& screen = Content::FullRect("consentDialog", Overlay());
    Content::AddImage(screen, "white_square", kDim);
    RectTransform& panel = Content::Rect("consentPanel", screen, {0, 0}, {920, 1240});
    Content::AddImage(panel, "panel");
    RectTransform& shield = Content::Rect("shield", panel, {0, 430}, {200, 200});
    Content::AddImage(shield, "soft_glow", engine::Color{1, 0.85f, 0.55f, 0.45f}).SetRaycastTarget(false);
    Content::AddImage(Content::Rect("lock", panel, {0, 430}, {110, 124}), "lock").SetRaycastTarget(false);
    engine::ui::Text& title = Content::Label("title", panel, "Your privacy", 80, {0, 270}, {820, 110}, Palette::kGold);
    title.SetOutline(6, Palette::kInk);
    Paragraph("body", panel,
              "Halcyon is free because it shows ads. With your consent, our ad partners may store and read "
              "data on this device to choose ads that suit you. Without it you still see ads, "
              "only less personal ones.",
              44, {0, 20}, {780, 360});

    engine::Ref<engine::GameObject> dialog(screen.gameObject());
    auto answer = [dialog, onAnswer](bool consented) {
        return [dialog, onAnswer, consented] {
            if (!dialog || dialog->isDestroying()) return;
            engine::Object::Destroy(dialog.get());
            onAnswer(consented);
        };
    };
    Content::TextButton("consentAcceptButton", panel, "CONSENT", {0, -300}, {720, 180}, answer(true));
    Content::TextButton("consentDeclineButton", panel, "DO NOT CONSENT", {0, -480}, {720, 150}, answer(false), "panel");
    return screen.gameObject();
}

}  // namespace MobileAds
