#pragma once
// The advertising platform, as the ad front (admob_manager.h) uses it: consent information and
// form, initialization, a banner view and full-screen interstitial, rewarded and app-open ads,
// behind one interface, so a desktop build can stand in for the phone's library (house_ads.h).
// Every answer arrives later, on the main thread, handed over by DispatchAnswers() once per frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace MobileAds {

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};
using FormError = AdError;

struct Reward {
    std::string Type;
    double Amount = 0;
};

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// Sizes in density-independent pixels; an adaptive banner is as wide as the screen.
struct AdSize {
    const char* name;
    int width, height;
    static constexpr int kFullWidth = -1;
};
inline constexpr AdSize kBanner{"Banner", 320, 50};
inline constexpr AdSize kMediumRectangle{"MediumRectangle", 300, 250};
inline constexpr AdSize kIABBanner{"IABBanner", 468, 60};
inline constexpr AdSize kLeaderboard{"Leaderboard", 728, 90};
inline constexpr AdSize kAdaptiveLandscape{"AnchoredAdaptiveLandscape", AdSize::kFullWidth, 50};
inline constexpr AdSize kAdaptivePortrait{"AnchoredAdaptivePortrait", AdSize::kFullWidth, 60};

enum class AdPosition { Bottom };
struct AdRequest {};

enum class DebugGeography { Disabled, EEA };
struct ConsentRequestParameters {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;
    // Empty until an ad has loaded.
    virtual std::optional<std::string> GetResponseInfo() const = 0;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<const AdError&> OnBannerAdLoadFailed;
};

// An interstitial, rewarded or app-open ad; each can be shown once.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    virtual bool CanShowAd() const = 0;
    // A rewarded ad calls onUserEarnedReward when the reward is earned; the others ignore it.
    virtual void Show(std::function<void(const Reward&)> onUserEarnedReward = {}) = 0;
    virtual void Destroy() = 0;
    virtual std::string GetResponseInfo() const = 0;

    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<const AdError&> OnAdFullScreenContentFailed;
};

// An ad or an error; a faulty platform may report neither.
using AdLoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // The installed platform; house ads with default settings until one is installed.
    static AdsSdk& Current();
    static void Install(std::unique_ptr<AdsSdk> sdk);

    // The platform's published test unit of each format, used where no unit id is configured.
    static const char* TestUnitId(AdFormat format);

    // Runs the answers that have arrived; main thread, once per frame.
    virtual void DispatchAnswers() = 0;

    virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters,
                                   std::function<void(std::optional<FormError>)> done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> dismissed) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void Initialize(std::function<void()> done) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request, AdLoadCallback done) = 0;
};

}  // namespace MobileAds
