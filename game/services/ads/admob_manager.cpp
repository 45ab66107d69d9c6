/*
 * Loads and shows banner, interstitial, rewarded and app-open ads through one manager that
 * outlives scene changes. Awake starts the SDK, after the consent flow in a release run, and then
 * a banner load; each successful load leads on to the next format that is not ready. Update hands
 * out the SDK's answers, and load callbacks hold a Ref that they test first, since the manager may
 * be gone by then. The times and flags set as ads open and close are read by OnApplicationFocus,
 * which decides whether a return to the game shows an app-open ad.
 */
#include "game/services/ads/admob_manager.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "game/services/ads/ads_sdk.h"
#include "game/services/remote/fire_base_manager.h"

using MobileAds::AdError;
using MobileAds::AdFormat;
using MobileAds::FullScreenAd;

engine::Ref<AdmobManager> AdmobManager::instance;
bool AdmobManager::developmentBuild = false;
// A replaceable wall clock, used for the expiry of app-open ads; the gaps between ads use GameTime
// instead.
AdmobManager::DateTime (*AdmobManager::Now)() = [] { return std::chrono::system_clock::now(); };

namespace {

MobileAds::AdsSdk& Sdk() { return MobileAds::AdsSdk::Current(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Numbers as the messages have always shown them: no trailing zeros.
std::string NumberText(double value) {
    char text[32];
    // %g keeps six significant digits: 30.0 shows as 30, 1234.567 as 1234.57, and a million as
    // 1e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

float GameTime() { return float(engine::Time::time()); }

std::string ErrorText(const std::optional<AdError>& error) { return error ? error->ToString() : "no error given"; }

// The unit of a format: the configured id, or the platform's test unit when none is configured.
std::string UnitId(const std::string& configured, AdFormat format) {
    return configured.empty() ? MobileAds::AdsSdk::TestUnitId(format) : configured;
}

// The action is taken by value so that it lives in the coroutine's frame until the wait ends,
// after the caller has returned.
engine::Coroutine DelayedCall(double seconds, std::function<void()> action) {
    co_await engine::WaitRealSeconds(seconds);
    action();
}

// An empty remote text counts as not supplied, so a configured id is never wiped by it.
void TakeRemote(std::string& local, const std::string& remote) {
    if (!remote.empty()) local = remote;
}

}  // namespace

MobileAds::AdSize AdmobManager::GetAdSize(const std::string& type) {
    if (type == "MediumRectangle") return MobileAds::kMediumRectangle;
    if (type == "IABBanner") return MobileAds::kIABBanner;
    if (type == "Leaderboard") return MobileAds::kLeaderboard;
    // The orientation is read at the time of the call, and a square screen counts as portrait. An
    // empty or unknown type falls through to the standard banner.
    if (type == "AdaptiveBanner") {
        return engine::Screen::width() > engine::Screen::height() ? MobileAds::kAdaptiveLandscape
                                                                  : MobileAds::kAdaptivePortrait;
    }
    return MobileAds::kBanner;
}

void AdmobManager::Awake() {
    // A second manager leaves before it touches the consent flow, the SDK or the launch mark.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    // The root is kept, not this object alone, because the manager may sit below a parent that
    // would otherwise go with its scene.
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    timeStart = GameTime();
    if (IsDebugOrEditor())
        InitializeAds();
    else
        RunConsentFlow();
    MarkFirstLaunch();
    // The remote banner type chooses the size and turns on the banner refresh on scene loads.
    if (FireBaseManager::instance) {
        engine::Ref<AdmobManager> self(*this);
        FireBaseManager::instance->OnGetBannerTypeFetched([self](const std::string& type) {
            if (self) self->bannerType = type;
        });
    }
}

void AdmobManager::OnEnable() {
    // A duplicate waiting for destruction may still be enabled; it must not subscribe, or one
    // scene load would refresh the banner twice.
    if (instance.get() != this) return;
    sceneLoaded_ =
        engine::SceneManager::instance().sceneLoaded.Subscribe([this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

void AdmobManager::OnDisable() { sceneLoaded_.End(); }

void AdmobManager::Update() {
    // Limited to the current instance so that a duplicate does not hand out answers as well.
    if (instance.get() == this) Sdk().DispatchAnswers();
}

void AdmobManager::After(double seconds, std::function<void()> action) {
    StartCoroutine(DelayedCall(seconds, std::move(action)));
}

void AdmobManager::MarkFirstLaunch() {
    engine::Preferences& preferences = engine::Preferences::Device();
    // The key's presence is the mark, not its value. isFirstLaunch stays true for the rest of this
    // run although the key is stored right away.
    isFirstLaunch = !preferences.HasKey("has_launched");
    if (!isFirstLaunch) return;
    preferences.SetInt("has_launched", 1);
    preferences.Save();
}

// Two steps in sequence: update the consent information, then show the form if one is required. An
// error in either is logged and ends the flow, so InitializeAds is not reached from here.
void AdmobManager::RunConsentFlow() {
    engine::Ref<AdmobManager> self(*this);
    MobileAds::ConsentRequestParameters parameters{.debugGeography = MobileAds::DebugGeography::EEA,
                                                   .testDeviceHashedIds = TestDeviceHashedIds};
    Sdk().UpdateConsentInfo(parameters, [self](std::optional<MobileAds::FormError> error) {
        if (!self) return;
        // Set before the error test, so it holds on failure too. It keeps OnApplicationFocus from
        // its app-open branch until a focus gain clears it.
        self->isFirstOpenApp = true;
        if (error) {
            engine::Log::Error(error->message);
            return;
        }
        Sdk().LoadAndShowConsentFormIfRequired([self](std::optional<MobileAds::FormError> formError) {
            if (!self) return;
            self->isFirstOpenApp = true;
            if (formError) {
                engine::Log::Error(formError->message);
                return;
            }
            if (Sdk().CanRequestAds()) self->InitializeAds();
        });
    });
}

void AdmobManager::InitializeAds() {
    // The ids must be taken before the SDK starts, because the first banner load reads its id as
    // soon as initialisation answers.
    TakeRemoteIds();
    engine::Ref<AdmobManager> self(*this);
    Sdk().Initialize([self] {
        if (self) self->LoadBannerView();
    });
}

void AdmobManager::TakeRemoteIds() {
    // Only what the remote fetch brought before now; a missing component keeps the local ids.
    FireBaseManager* remote = FireBaseManager::instance.get();
    if (!remote) return;
    TakeRemote(bannerIdAndroid, remote->GetIdBannerAndroid());
    TakeRemote(interstitialIdAndroid, remote->GetIdInterAndroid());
    TakeRemote(rewardIdAndroid, remote->GetIdRewardAndroid());
    TakeRemote(appOpenIdAndroid, remote->GetIdOpenAppAndroid());
    TakeRemote(bannerIdIOS, remote->GetIdBannerIOS());
    TakeRemote(interstitialIdIOS, remote->GetIdInterIOS());
    TakeRemote(rewardIdIOS, remote->GetIdRewardIOS());
    TakeRemote(appOpenIdIOS, remote->GetIdOpenIOS());
}

void AdmobManager::OnSceneLoaded(engine::Scene& scene) {
    // A release run needs both permission to request ads and a fetched banner type; a debug or
    // editor run needs neither.
    if ((!Sdk().CanRequestAds() || bannerType.empty()) && !IsDebugOrEditor()) return;
    engine::Log::Info("Scene loaded: " + scene.name() + ", refreshing banner.");
    // A view that already has a response is shown again without a new request. A missing,
    // destroyed or still unanswered view is replaced.
    if (_bannerView && !_bannerView->IsDestroyed() && _bannerView->GetResponseInfo())
        _bannerView->Show();
    else
        LoadBannerView();
}

void AdmobManager::DestroyAd() {
    if (!_bannerView) return;
    engine::Log::Info("Destroying banner view.");
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobManager::LoadBannerView() {
    engine::Log::Info("Creating banner view");
    // The old view goes first, so that two banners never stand at the bottom together.
    DestroyAd();
    _bannerView = Sdk().CreateBannerView(UnitId(bannerIdAndroid, AdFormat::Banner), GetAdSize(bannerType),
                                         MobileAds::AdPosition::Bottom);
    engine::Log::Info("Loading banner ad.");
    // Both handlers are attached before LoadAd, so an early answer is not missed. Storing them in
    // members also replaces those of the previous view.
    bannerLoaded_ = _bannerView->OnBannerAdLoaded.Subscribe([this] {
        engine::Log::Info("Banner view loaded an ad with response : " + _bannerView->GetResponseInfo().value_or(""));
        countReloadBanner = 0;
        // The first link of the loading chain: the full-screen formats wait until a banner has
        // loaded.
        LoadChainFrom(AdFormat::Interstitial);
    });
    bannerFailed_ = _bannerView->OnBannerAdLoadFailed.Subscribe([this](const AdError& error) {
        engine::Log::Error("Banner view failed to load an ad with error : " + error.ToString());
        countReloadBanner += 1;
        // The first and second failures in a row each plan a reload in 5 seconds; the third does
        // not. The count returns to 0 when a banner loads. A view that already holds a response is
        // left alone.
        if (countReloadBanner <= 2 && !_bannerView->GetResponseInfo()) After(5, [this] { LoadBannerView(); });
    });
    _bannerView->LoadAd({});
}

void AdmobManager::LoadInterstitialAd() {
    // Discards the held ad even if it could still be shown, so LoadChainFrom tests readiness
    // before it calls this.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    engine::Log::Info("Loading the interstitial ad.");
    engine::Ref<AdmobManager> self(*this);
    Sdk().Load(AdFormat::Interstitial, UnitId(interstitialIdAndroid, AdFormat::Interstitial), {},
               [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                   if (!self) return;
                   // A failed load is not repeated here and the chain stops with it; a later
                   // ShowInterstitialAd asks again.
                   if (error || !ad) {
                       engine::Log::Error("interstitial ad failed to load an ad with error : " + ErrorText(error));
                       return;
                   }
                   engine::Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
                   self->_interstitialAd = ad;
                   self->interstitialClosed_ = ad->OnAdFullScreenContentClosed.Subscribe(
                       [owner = self.get()] { owner->OnInterstitialClosed(); });
                   self->interstitialFailed_ = ad->OnAdFullScreenContentFailed.Subscribe(
                       [owner = self.get()](const AdError& e) { owner->OnInterstitialFailed(e); });
                   self->LoadChainFrom(AdFormat::Rewarded);
               });
}

// Starts at most one load: the first format, from the given one onwards, that is not ready. With
// an interstitial ready and no rewarded ad, a loaded banner leads straight to LoadRewardedAd,
// whose success calls this again with AppOpen.
void AdmobManager::LoadChainFrom(AdFormat format) {
    auto ready = [](const std::shared_ptr<FullScreenAd>& ad) { return ad && ad->CanShowAd(); };
    if (format == AdFormat::Interstitial) {
        if (!ready(_interstitialAd)) return LoadInterstitialAd();
        format = AdFormat::Rewarded;
    }
    if (format == AdFormat::Rewarded) {
        if (!ready(_rewardedAd)) return LoadRewardedAd();
    }
    // An app-open ad past its expiry counts as unavailable, so it is replaced here too.
    if (!IsAdAvailable()) LoadAppOpenAd();
}

void AdmobManager::OnInterstitialClosed() {
    countReloadInterstitial = 0;
    engine::Log::Info("Interstitial ad full screen content closed.");
    _interstitialAd.reset();
    // Read at the next focus event, where an ad closed less than 30 seconds ago holds back the
    // app-open ad.
    timeLastShowInterOrReward = GameTime();
    LoadInterstitialAd();
}

void AdmobManager::OnInterstitialFailed(const AdError& error) {
    engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    _interstitialAd.reset();
    // Zero means that no recent full-screen ad counts, so a failed show does not hold back an
    // app-open ad.
    timeLastShowInterOrReward = 0;
    countReloadInterstitial += 1;
    // Failures one and two each plan a reload in 5 seconds and the third stops. Only an
    // interstitial that closes normally sets the count back, not a successful load.
    if (countReloadInterstitial <= 2) After(5, [this] { LoadInterstitialAd(); });
}

void AdmobManager::ShowInterstitialAd() {
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        engine::Log::Info("Showing interstitial ad.");
        _interstitialAd->Show();
        return;
    }
    // This call shows nothing; the load it starts serves a later one.
    LoadInterstitialAd();
    engine::Log::Error("Interstitial ad is not ready yet.");
}

void AdmobManager::LoadRewardedAd() {
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    engine::Log::Info("Loading the rewarded ad. Retry count: " + std::to_string(_rewardedRetryCount));
    engine::Ref<AdmobManager> self(*this);
    Sdk().Load(AdFormat::Rewarded, UnitId(rewardIdAndroid, AdFormat::Rewarded), {},
               [self](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                   if (!self) return;
                   if (error || !ad) {
                       engine::Log::Error("Rewarded ad failed to load: " + ErrorText(error));
                       // Allows three attempts in a row: failures at counts 0 and 1 raise the
                       // count and retry after 3 seconds, and a failure at 2 gives up. The count
                       // stays at 2 until a load succeeds, so a later request gets a single
                       // attempt.
                       if (self->_rewardedRetryCount > 1) return;
                       self->_rewardedRetryCount += 1;
                       engine::Log::Info("Retrying to load rewarded ad in 3 seconds... Attempt " +
                                         std::to_string(self->_rewardedRetryCount) + "/" +
                                         std::to_string(MaxRewardedRetries));
                       self->After(3, [owner = self.get()] { owner->LoadRewardedAd(); });
                       return;
                   }
                   engine::Log::Info("Rewarded ad loaded with response: " + ad->GetResponseInfo());
                   self->_rewardedAd = ad;
                   self->_rewardedRetryCount = 0;
                   AdmobManager* owner = self.get();
                   self->rewardedClosed_ = ad->OnAdFullScreenContentClosed.Subscribe([owner] {
                       engine::Log::Info("Rewarded Ad full screen content closed.");
                       // A shown ad is used up; the reload destroys it and fetches the next one.
                       owner->LoadRewardedAd();
                   });
                   self->rewardedFailed_ = ad->OnAdFullScreenContentFailed.Subscribe([owner](const AdError& e) {
                       engine::Log::Error("Rewarded ad failed to open full screen content with error : " +
                                          e.ToString());
                       owner->LoadRewardedAd();
                   });
                   self->LoadChainFrom(AdFormat::AppOpen);
               });
}

void AdmobManager::ShowRewardedAd(RewardedAdCallback callback) {
    // An empty callback becomes one that does nothing, so the calls below need no test.
    if (!callback) callback = [](bool) {};
    if (!_rewardedAd) {
        // With no ad held, the caller hears false at once and does not wait for the load.
        callback(false);
        LoadRewardedAd();
        return;
    }
    if (!_rewardedAd->CanShowAd()) return;
    // Told after the handler from the load, which starts the reload; this show then answers false.
    rewardedShowFailed_ = _rewardedAd->OnAdFullScreenContentFailed.Subscribe([this, callback](const AdError&) {
        timeLastShowInterOrReward = 0;
        callback(false);
    });
    engine::Ref<AdmobManager> self(*this);
    // True is reported when the reward is earned, not when the ad closes. The callback runs even
    // if the manager has gone; only the time stamp needs it.
    _rewardedAd->Show([self, callback](const MobileAds::Reward& reward) {
        if (self) self->timeLastShowInterOrReward = GameTime();
        callback(true);
        engine::Log::Info("Rewarded ad rewarded the user. Type: " + reward.Type + ", amount: " +
                          NumberText(reward.Amount) + ".");
    });
}

void AdmobManager::LoadAppOpenAd(std::function<void()> loadComplete) {
    engine::Log::Info("Loading app open ad.");
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    engine::Ref<AdmobManager> self(*this);
    Sdk().Load(AdFormat::AppOpen, UnitId(appOpenIdAndroid, AdFormat::AppOpen), {},
               [self, loadComplete](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                   if (!self) return;
                   // Ruled out first because the success branch below uses ad whenever error is
                   // empty. This path does not call loadComplete.
                   if (!ad && !error) {
                       engine::Log::Error(
                           "Unexpected error: App open ad load event fired with null ad and null error.");
                       return;
                   }
                   if (error) {
                       engine::Log::Error("App open ad failed to load an ad with error : " + error->ToString());
                   } else {
                       engine::Log::Info("App open ad loaded with response : " + ad->GetResponseInfo());
                       self->appOpenAd = ad;
                       // The expiry runs from the moment of loading, not from the request;
                       // IsAdAvailable compares it with the same clock.
                       self->expireTime = Now() + TIMEOUT;
                       AdmobManager* owner = self.get();
                       self->appOpenClosed_ = ad->OnAdFullScreenContentClosed.Subscribe([owner] {
                           engine::Log::Info("App open ad full screen content closed.");
                           // Lets focus events reach the app-open branch again; the failure
                           // handler does the same, or a failed show would block them for good.
                           owner->isShowAppOpen = false;
                           owner->LoadAppOpenAd();
                       });
                       self->appOpenFailed_ = ad->OnAdFullScreenContentFailed.Subscribe([owner](const AdError& e) {
                           owner->isShowAppOpen = false;
                           engine::Log::Error("App open ad failed to open full screen content with error : " +
                                              e.ToString());
                           owner->LoadAppOpenAd();
                       });
                   }
                   // Runs after a reported error as well as after success, so it means that the
                   // load has ended, not that an ad is ready.
                   if (loadComplete) loadComplete();
               });
}

bool AdmobManager::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd() && Now() < expireTime; }

void AdmobManager::ShowAppOpenAd() {
    if (!IsAdAvailable()) {
        engine::Log::Error("App open ad is not ready yet.");
        return;
    }
    engine::Log::Info("Showing app open ad.");
    // The focus handler adds 1 straight after this call, so the next return starts from 2. With
    // countOpen at 3, that return only counts and the one after it can show an ad.
    countOpenGameUser = 1;
    // Set before Show, so that focus changes caused by the ad itself do not start another show or
    // load.
    isShowAppOpen = true;
    appOpenAd->Show();
}

void AdmobManager::OnApplicationPause(bool paused) {
    // Resuming does not clear the flag; OnApplicationFocus does, once it has tried to show an ad.
    // The log line shows this flag, not the argument.
    if (paused) wasInBackground = true;
    engine::Log::Info(std::string("OnApplicationPause ") + BoolText(wasInBackground));
}

void AdmobManager::OnApplicationFocus(bool hasFocus) {
    if (instance.get() != this) return;
    engine::Log::Info("timeLastShowInter " + NumberText(timeLastShowInterOrReward) +
                      " isShowAppOpen: " + BoolText(isShowAppOpen) + " isFirstOpenApp: " + BoolText(isFirstOpenApp) +
                      " timeStart: " + NumberText(timeStart));
    const float now = GameTime();
    constexpr float kAfterFullScreenAd = 30, kAfterStart = 20;
    // An ad that closed at 100 s fails this test at 120 s and passes it from 130 s; a time of 0
    // passes at once.
    bool fullScreenAdLongAgo = timeLastShowInterOrReward == 0 || now - timeLastShowInterOrReward >= kAfterFullScreenAd;
    if (!isShowAppOpen && !isFirstOpenApp && fullScreenAdLongAgo && now - timeStart >= kAfterStart) {
        engine::Log::Info(std::string("OnApplicationFocus ") + BoolText(hasFocus));
        if (hasFocus && wasInBackground) {
            FireBaseManager* remote = FireBaseManager::instance.get();
            // The remote switch must be on and enough returns counted. Without the remote
            // component no ad is shown, but the return still counts.
            if (remote && remote->isAppOpenAds && countOpenGameUser >= remote->countOpen && countOpenGameUser != 0) {
                ShowAppOpenAd();
                wasInBackground = false;
            }
            countOpenGameUser += 1;
        } else {
            // Reached when focus is lost, or gained without an earlier pause; fetches a fresh ad
            // in place of the held one.
            LoadAppOpenAd();
        }
        return;
    }
    // The first blocked focus gain ends the first-open state, so the next gain can pass that test.
    if (hasFocus) isFirstOpenApp = false;
    // A blocked event also clears the ad time, whether focus came or went. An ad closed at 100 s
    // therefore blocks an event at 110 s, but one at 115 s passes the 30-second test.
    timeLastShowInterOrReward = 0;
}
