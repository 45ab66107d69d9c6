#pragma once
// What the house ads put on screen, drawn with the game's own UI on one overlay canvas that
// survives scene changes ("HouseAdsCanvas", in front of every screen and under the floating
// messages): the full-screen card of an interstitial, rewarded or app-open ad, the banner strip
// at the bottom, and the consent dialog. Every countdown counts real time (the virtual clock
// headless), so a paused game does not hold an ad up.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace MobileAds {

inline constexpr const char* kCloseButtonName = "adCloseButton";

// What a house ad promotes: one of the game's stages or characters.
struct Promotion {
    std::string kicker;   // "NEW STAGE"
    std::string title;    // the stage's name
    std::string tagline;
    std::string sprite;   // art of the atlas
};

struct CardTerms {
    Promotion promotion;
    float closeAfter = 3;    // seconds before the close button appears
    float rewardAfter = -1;  // negative: no reward; otherwise seconds of watching that earn it
};

// Counts the card's time, shows the close button when due and earns the reward when watched long
// enough; closing destroys the card and then tells onClosed.
class HouseAdCardBehavior : public engine::Behaviour {
public:
    CardTerms terms;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::ui::Text> countdown;
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;

    void Close();
    // Nothing more to wait for: the close button is up and a reward, if any, earned.
    bool Finished() const;
    void Update() override;

private:
    void ShowRemaining(float seconds, const char* what);

    float elapsed_ = 0;
    int shownSeconds_ = -1;
    bool rewarded_ = false;
};

HouseAdCardBehavior& BuildHouseAdCard(const CardTerms& terms);
// The strip at the bottom of the screen, UI::kAdBannerHeight high.
engine::GameObject& BuildHouseBanner(const Promotion& promotion);
// The consent form; onAnswer(true) for consent, false for none; the dialog is gone by then.
engine::GameObject& BuildConsentDialog(std::function<void(bool consented)> onAnswer);

}  // namespace MobileAds
