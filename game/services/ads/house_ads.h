#pragma once
// HouseAds: the desktop's stand-in for the advertising platform. Its ads are the game's own
// "house ads" (house_ad_views.h), promoting a stage or a character:
//   interstitial  a full-screen card; its close button (adCloseButton) appears after closeAfter
//   rewarded      the same card with a countdown; the reward is earned only when the countdown
//                 ran out before the card was closed
//   app-open      the card again, welcoming the player back
//   banner        a thin strip along the bottom of the screen
// `fill` chooses what every load returns (an ad, "no fill", a failed request) or turns ads off
// (they may never be requested). Consent: when `consentRequired`, the consent dialog runs once
// per data directory; the answer is kept in the device preferences. Answers and loads arrive
// after short delays of real time, on the main thread.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/answer_queue.h"
#include "game/services/ads/ads_sdk.h"
#include "game/services/ads/house_ad_views.h"

namespace MobileAds {

enum class AdFill { Fill, NoFill, Fail, Off };
// "fill", "nofill", "fail", "off".
std::optional<AdFill> ParseAdFill(const std::string& text);

struct HouseAdsSettings {
    AdFill fill = AdFill::Fill;       // = Fill
    bool consentRequired = false;     // = false  the dialog runs where no answer is stored yet
    double answerDelay = 0.1;         // = 0.1  seconds of real time for consent and initialization
    double loadDelay = 0.4;           // = 0.4  seconds of real time per load
    float closeAfter = 3;             // = 3  seconds before a card's close button appears
    float rewardAfter = 5;            // = 5  seconds of watching that earn a reward
    bool showFails = false;           // = false  every show fails to open (a busy screen)
    bool appOpenAnswersNothing = false;  // = false  app-open loads report neither ad nor error
    bool consentInfoFails = false;       // = false  the consent information cannot be updated (offline)
};

class HouseAds final : public AdsSdk {
public:
    static constexpr const char* kConsentKey = "house_ads_consent";

    explicit HouseAds(HouseAdsSettings settings = {});

    HouseAdsSettings& settings() { return settings_; }
    // Loads asked for, per format, since start.
    int loadsRequested(AdFormat format) const { return loads_[int(format)]; }
    const std::string& lastUnitId(AdFormat format) const { return unitIds_[int(format)]; }
    bool consentDialogShown() const { return consentDialogShown_; }
    // The size name of the last banner created, empty before the first.
    const std::string& lastBannerSize() const { return lastBannerSize_; }

    void DispatchAnswers() override { answers_.Deliver(); }
    void UpdateConsentInfo(const ConsentRequestParameters& parameters,
                           std::function<void(std::optional<FormError>)> done) override;
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> dismissed) override;
    bool CanRequestAds() const override;
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request, AdLoadCallback done) override;

    // Counts a load of that unit and gives the error it gets under the current fill, none when it fills.
    std::optional<AdError> AnswerLoad(AdFormat format, const std::string& unitId);
    void Post(double delay, std::function<void()> answer) { answers_.Post(delay, std::move(answer)); }
    // The next thing to promote; they take turns.
    Promotion NextPromotion();

private:
    bool ConsentObtained() const;

    HouseAdsSettings settings_;
    engine::AnswerQueue answers_;
    std::vector<Promotion> promotions_;
    size_t nextPromotion_ = 0;
    int loads_[4] = {};
    std::string unitIds_[4];
    bool consentInfoUpdated_ = false;
    bool consentDialogShown_ = false;
    std::string lastBannerSize_;
};

}  // namespace MobileAds
