#pragma once
// AdmobManager: the one component that talks to the advertising platform (ads_sdk.h). It lives
// for the whole process (the first one becomes `instance` and survives scene changes; a later one
// destroys its object at creation), runs the consent flow, initializes the platform and keeps one
// banner (bottom of the screen), one interstitial, one rewarded and one app-open ad loaded:
//
//   load chain   banner loaded -> interstitial -> rewarded -> app-open; every later banner load
//                goes down the chain again. A step finding its ad loaded and unshown keeps it:
//                replacing it would leave the game without that ad for the length of a load, so
//                a rewarded ad asked for right after an interstitial closed would fail
//   retries      banner: at most two in a row, 5 s apart; interstitial that failed to show: at
//                most two, 5 s apart; rewarded: up to two, 3 s apart, but only after a success
//                (the count starts spent); the delays count real time on this component
//   app-open     shown on a return from the background, never on the first focus gain after
//                start or consent, never within 30 s of a full-screen ad or 20 s of start, only
//                once the returns counted reach FireBaseManager's countOpen (not 0), and only
//                while the loaded ad is younger than 4 hours
//
// The game reaches it only through AdsManager (ads_manager.h).

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Scene;
}
namespace MobileAds {
enum class AdFormat;
class BannerView;
class FullScreenAd;
struct AdSize;
struct AdError;
}  // namespace MobileAds

// True when the user earned the reward.
using RewardedAdCallback = std::function<void(bool IsCompleted)>;

class AdmobManager : public engine::Behaviour {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static engine::Ref<AdmobManager> instance;
    // A development build initializes at once, without the consent flow, and refreshes the
    // banner on every scene load.
    static bool developmentBuild;
    static bool IsDebugOrEditor() { return developmentBuild; }
    // The device's date and time (tests move it).
    static DateTime (*Now)();

    static constexpr int MaxRewardedRetries = 2;
    static constexpr std::chrono::hours TIMEOUT{4};

    std::string bannerIdAndroid, interstitialIdAndroid, rewardIdAndroid, appOpenIdAndroid;
    std::string bannerIdIOS, interstitialIdIOS, rewardIdIOS, appOpenIdIOS;  // filled remotely, not used for loading
    std::vector<std::string> TestDeviceHashedIds;
    std::string bannerType;
    int countReloadBanner = 0;
    int countReloadInterstitial = 0;
    int _rewardedRetryCount = 3;
    int countOpenGameUser = 0;
    bool isShowAppOpen = false;
    bool isFirstOpenApp = true;
    bool wasInBackground = false;
    bool isFirstLaunch = false;
    float timeStart = 0;                  // game time at creation
    float timeLastShowInterOrReward = 0;  // game time of the last close or reward; 0 = none
    std::shared_ptr<MobileAds::BannerView> _bannerView;
    std::shared_ptr<MobileAds::FullScreenAd> _interstitialAd, _rewardedAd, appOpenAd;
    DateTime expireTime{};

    void LoadBannerView();
    void DestroyAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void CheckShowInterAd() { ShowInterstitialAd(); }
    void LoadRewardedAd();
    void ShowRewardedAd(RewardedAdCallback callback);
    void LoadAppOpenAd(std::function<void()> loadComplete = {});
    bool IsAdAvailable() const;
    void ShowAppOpenAd();

    static MobileAds::AdSize GetAdSize(const std::string& type);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void RunConsentFlow();
    void InitializeAds();
    void TakeRemoteIds();
    void MarkFirstLaunch();
    void OnSceneLoaded(engine::Scene& scene);
    // Loads the first ad from `format` on down the chain that is not ready to show; its load
    // goes on from there.
    void LoadChainFrom(MobileAds::AdFormat format);
    void OnInterstitialClosed();
    void OnInterstitialFailed(const MobileAds::AdError& error);
    // Runs the action after that many seconds of real time, while this component lives.
    void After(double seconds, std::function<void()> action);

    engine::Subscription sceneLoaded_;
    engine::Subscription bannerLoaded_, bannerFailed_;
    // Each held while its ad is: a replaced ad is no longer listened to.
    engine::Subscription interstitialClosed_, interstitialFailed_;
    engine::Subscription rewardedClosed_, rewardedFailed_, rewardedShowFailed_;
    engine::Subscription appOpenClosed_, appOpenFailed_;
};
