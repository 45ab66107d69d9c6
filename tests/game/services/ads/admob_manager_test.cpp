/*
 * Runs the ad manager inside a game runtime against a simulated ad service and checks what is
 * loaded, shown and logged. Tests call Start with settings for the service, let game time pass,
 * then read load counts, objects on screen and the manager's own counters. Loads form a chain from
 * banner through interstitial and rewarded to app-open ads, so an expected count often depends on
 * how far the chain has come. A second Start in one test begins with fresh load counts over the
 * same data directory, which is how remembered consent and remote values are checked.
 */
#include "game/services/ads/admob_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "game/services/ads/ads_sdk.h"
#include "tests/game/services/services_fixture.h"

namespace services_testing {
namespace {

using engine::LogLevel;
using MobileAds::AdFill;
using MobileAds::AdFormat;

// Front() is the live ad manager and ads_ the service behind it. The load counter records
// requests, whether or not they succeed, so retries can be counted from it.
class AdmobManagerTest : public ServicesTest {
protected:
    int Loads(AdFormat format) const { return ads_->loadsRequested(format); }
    // Index of the first log line containing the text, or -1.
    int LogIndex(const std::string& text) const {
        auto entries = log_.entries();
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].message.find(text) != std::string::npos) return int(i);
        return -1;
    }
    // Leaves the app and comes back after a second, the system's order of events.
    void ReturnFromBackground() {
        // Focus goes first on leaving and comes back last on returning. The app-open logic acts on
        // the focus gain, which therefore has to arrive after the pause has ended.
        runtime_->SetApplicationFocus(false);
        runtime_->SetApplicationPause(true);
        Seconds(1);
        runtime_->SetApplicationPause(false);
        runtime_->SetApplicationFocus(true);
    }
    // Needs both the manager's flag and the visible ad, because interstitial and rewarded ads
    // appear under the same object name.
    bool AppOpenOnScreen() const { return Front().isShowAppOpen && Shown("houseAd"); }
    // Returns void because a gtest ASSERT can only be used in a function without a result. The
    // extra 0.1 s lets the close take effect before the caller looks at the screen.
    void CloseAd() {
        ASSERT_TRUE(Click("adCloseButton"));
        Seconds(0.1);
    }
};

TEST_F(AdmobManagerTest, TheChainLoadsBannerThenInterstitialThenRewardedThenAppOpen) {
    Start();
    UntilLoaded();
    int banner = LogIndex("Banner view loaded an ad with response : HouseAds banner");
    int interstitial = LogIndex("Interstitial ad loaded with response : HouseAds interstitial");
    int rewarded = LogIndex("Rewarded ad loaded with response: HouseAds rewarded");
    int appOpen = LogIndex("App open ad loaded with response : HouseAds app open");
    // Once the banner line is known to exist, the comparisons below also prove that the others do:
    // a missing line has index -1 and would fail to be greater than the one before it.
    ASSERT_GE(banner, 0);
    EXPECT_LT(banner, interstitial);
    EXPECT_LT(interstitial, rewarded);
    EXPECT_LT(rewarded, appOpen);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(Loads(f), 1);
    EXPECT_TRUE(Shown("houseAdBanner"));
    EXPECT_EQ(Front()._rewardedRetryCount, 0);
    EXPECT_TRUE(Front().IsAdAvailable());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(AdmobManagerTest, EmptyUnitIdsUseTheTestUnitsAndRemoteIdsReplaceThem) {
    Start();
    UntilLoaded();
    EXPECT_EQ(ads_->lastUnitId(AdFormat::Banner), MobileAds::AdsSdk::TestUnitId(AdFormat::Banner));
    EXPECT_EQ(ads_->lastUnitId(AdFormat::AppOpen), MobileAds::AdsSdk::TestUnitId(AdFormat::AppOpen));

    // Remote ids count only when the fetch finished before the ads were initialized.
    engine::testing::WriteText(dir_ / "remote_config.json",
                               R"({"id_banner_android_key": "unit/b", "id_inter_ios_key": "unit/i-ios"})");
    // The service's delayed answer leaves the fetch time to finish first. The file holds an
    // Android banner id and an iOS interstitial id, so the banner changes its unit.
    Start({.answerDelay = 0.5});
    Seconds(4);
    EXPECT_EQ(ads_->lastUnitId(AdFormat::Banner), "unit/b");
    EXPECT_EQ(Front().interstitialIdIOS, "unit/i-ios");
    // The iOS id is stored but not used for loading here; without an Android id the interstitial
    // stays on the test unit.
    EXPECT_EQ(ads_->lastUnitId(AdFormat::Interstitial), MobileAds::AdsSdk::TestUnitId(AdFormat::Interstitial));
}

TEST_F(AdmobManagerTest, ABannerThatKeepsFailingIsRetriedTwiceAndTheChainWaits) {
    Start({.fill = AdFill::NoFill});
    // Long enough for both retries and for a third to show up if the limit did not hold.
    Seconds(30);
    EXPECT_EQ(Loads(AdFormat::Banner), 3) << "a first try and two retries";
    // Counts failures, not retries: the first two each schedule another load, the third schedules
    // none. A success sets it back to 0, as checked below.
    EXPECT_EQ(Front().countReloadBanner, 3);
    EXPECT_EQ(Loads(AdFormat::Interstitial), 0);
    EXPECT_TRUE(
        log_.Contains("Banner view failed to load an ad with error : Code: 3, Message: No fill.", LogLevel::Error));

    // The fill comes back: the next banner load succeeds and restarts the chain.
    ads_->settings().fill = AdFill::Fill;
    // The retries are used up, so nothing would load again without this call.
    Front().LoadBannerView();
    UntilLoaded();
    EXPECT_EQ(Front().countReloadBanner, 0);
    EXPECT_EQ(Loads(AdFormat::AppOpen), 1);
}

TEST_F(AdmobManagerTest, RewardedLoadsRetryTwiceOnlyAfterAFirstSuccess) {
    Start({.fill = AdFill::Fail});
    Seconds(1);
    // Called by hand because the failing banner keeps the chain from ever reaching the rewarded
    // ad.
    Front().LoadRewardedAd();
    Seconds(10);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1) << "the count starts spent: no retry before a success";

    Start();
    UntilLoaded();
    ads_->settings().fill = AdFill::NoFill;
    Front().LoadRewardedAd();
    Seconds(10);
    // The 1 is the chain's successful load, which set the retry count to 0. The 3 are the failing
    // call and its two retries, whose waits of 3 seconds each fit into the 10.
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1 + 3);
    EXPECT_TRUE(log_.Contains("Retrying to load rewarded ad in 3 seconds... Attempt 1/2"));
    EXPECT_TRUE(log_.Contains("Retrying to load rewarded ad in 3 seconds... Attempt 2/2"));
    EXPECT_FALSE(log_.Contains("Attempt 3/2"));
}

TEST_F(AdmobManagerTest, InterstitialsShowWhenReadyAndReloadAfterClosing) {
    Start();
    // At this point the interstitial has not loaded yet.
    Seconds(0.5);
    Front().ShowInterstitialAd();
    EXPECT_TRUE(log_.Contains("Interstitial ad is not ready yet.", LogLevel::Error));
    EXPECT_FALSE(Shown("houseAd"));

    UntilLoaded();
    // Taken as a base because the early request above has already asked for a load of its own.
    int loadsBefore = Loads(AdFormat::Interstitial);
    Front().ShowInterstitialAd();
    EXPECT_TRUE(log_.Contains("Showing interstitial ad."));
    EXPECT_TRUE(Shown("houseAd"));
    EXPECT_FALSE(Shown("adCloseButton")) << "the close button waits for the display time";
    // The close button is absent when the ad opens and must be there by now, or the click in
    // CloseAd fails.
    Seconds(3.1);
    CloseAd();
    EXPECT_FALSE(Shown("houseAd"));
    EXPECT_TRUE(log_.Contains("Interstitial ad full screen content closed."));
    // 0.5 s before the early request, 3 s of loading and 3.1 s of display make 6.6. The 0.1 s that
    // CloseAd waits after the click is not part of it, and the tolerance of 0.05 would notice if
    // it were.
    EXPECT_NEAR(Front().timeLastShowInterOrReward, 0.5f + 3 + 3.1f, 0.05f) << "the game time of the close";
    EXPECT_EQ(Loads(AdFormat::Interstitial), loadsBefore + 1);

    // No minimum time between interstitials: the next one shows as soon as it has loaded.
    Seconds(1);
    Front().ShowInterstitialAd();
    EXPECT_TRUE(Shown("houseAd"));
    // The loaded ad is used up by the first show, so this call finds none ready and requests one.
    // Together with the reload after the close that makes two more than the base.
    Front().ShowInterstitialAd();
    EXPECT_EQ(Loads(AdFormat::Interstitial), loadsBefore + 2) << "a second call right after a show loads again";
}

// A step of the chain whose ad is still ready is passed over without a request, so going down the
// chain again costs no extra loads.
TEST_F(AdmobManagerTest, TheChainKeepsAdsThatAreReadyToShow) {
    Start();
    UntilLoaded();
    Front().ShowInterstitialAd();
    Seconds(3.2);
    CloseAd();
    Seconds(0.5);  // the new interstitial has loaded and gone on down the chain
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1) << "the loaded rewarded ad was kept";
    EXPECT_EQ(Loads(AdFormat::AppOpen), 1);
    std::vector<bool> results;
    Front().ShowRewardedAd([&](bool earned) { results.push_back(earned); });
    EXPECT_TRUE(Shown("houseAd")) << "a rewarded ad right after an interstitial";
    // The callback waits for the reward countdown; opening the ad does not answer it.
    EXPECT_TRUE(results.empty());

    // A banner load goes down the chain again and fills only what is missing.
    Front().LoadBannerView();
    UntilLoaded();
    EXPECT_EQ(Loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(Loads(AdFormat::Rewarded), 2) << "the one on screen can no longer be shown";
}

// With showFails the loads succeed and only the showing fails, which separates this limit from the
// one for failed loads.
TEST_F(AdmobManagerTest, AnInterstitialThatFailsToShowIsReloadedAtMostTwice) {
    Start({.showFails = true});
    UntilLoaded();
    for (int i = 0; i < 4; ++i) {
        Front().ShowInterstitialAd();
        // Leaves time for the delayed reload to be requested and to finish before the next show.
        Seconds(6.5);
    }
    // Goes up with each failed show. The successful reloads in between do not reset it, or it
    // would never reach the limit.
    EXPECT_EQ(Front().countReloadInterstitial, 3);
    EXPECT_TRUE(log_.Contains("Interstitial ad failed to open full screen content with error : Code: 4",
                              LogLevel::Error));
    EXPECT_EQ(Front().timeLastShowInterOrReward, 0);
    // Two delayed reloads after the first two failures, none after the third; the fourth show
    // found nothing loaded and asked for one itself.
    EXPECT_EQ(Loads(AdFormat::Interstitial), 1 + 2 + 1);
}

TEST_F(AdmobManagerTest, RewardedCallbacksTellWhetherTheRewardWasEarned) {
    Start();
    std::vector<bool> results;
    auto record = [&](bool earned) { results.push_back(earned); };
    Front().ShowRewardedAd(record);
    EXPECT_EQ(results, std::vector<bool>{false}) << "nothing loaded: failure at once";
    // The refused request itself asked for a load, so a later try can succeed.
    EXPECT_EQ(Loads(AdFormat::Rewarded), 1);

    UntilLoaded();
    Front().ShowRewardedAd(record);
    // 3.5 s is late enough for the close button but too early for the reward, which is earned by
    // 5.2 s in the next round.
    Seconds(3.5);
    CloseAd();
    EXPECT_EQ(results.size(), 1u) << "closed before the countdown ran out: no reward and no call";
    EXPECT_TRUE(log_.Contains("Rewarded Ad full screen content closed."));

    UntilLoaded();
    Front().ShowRewardedAd(record);
    Seconds(5.2);
    // The answer arrives when the countdown ends, while the ad is still on screen, and not at the
    // close.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log_.Contains("Rewarded ad rewarded the user. Type: house_reward, amount: 1."));
    EXPECT_GT(Front().timeLastShowInterOrReward, 0);
    CloseAd();

    // Set only after the close, so the next ad still loads normally and then fails on being shown.
    ads_->settings().showFails = true;
    UntilLoaded();
    Front().ShowRewardedAd(record);
    Seconds(0.5);
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
    // A failed show leaves the time at 0, so it does not hold back app-open ads as a displayed one
    // would.
    EXPECT_EQ(Front().timeLastShowInterOrReward, 0);
}

TEST_F(AdmobManagerTest, AppOpenAdsFollowTheReturnsFromTheBackground) {
    Start();
    UntilLoaded();
    Remote().countOpen = 3;
    // Gets past the 20 s after start in which focus gains are blocked, so the next return is
    // skipped for being the first and for no other reason.
    Seconds(20);
    ReturnFromBackground();
    EXPECT_TRUE(log_.Contains("OnApplicationPause True"));
    EXPECT_FALSE(Front().isFirstOpenApp) << "the first focus gain after start is skipped";
    EXPECT_FALSE(AppOpenOnScreen());

    // With countOpen 3 the fourth return is the first to show one, then every second return.
    std::vector<int> shownAt;
    // Six visits cover the three that show nothing, the first ad, the skipped fifth and the next
    // ad. A shown ad has to be closed inside the loop because a focus gain with an app-open ad on
    // screen is blocked; the second afterwards gives the next one time to load.
    for (int visit = 1; visit <= 6; ++visit) {
        ReturnFromBackground();
        if (AppOpenOnScreen()) {
            shownAt.push_back(visit);
            Seconds(3.2);
            CloseAd();
            Seconds(1);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{4, 6}));
}

TEST_F(AdmobManagerTest, NoAppOpenAdRightAfterAFullScreenAdOrEarlyOrWithCountOpenZeroFirst) {
    Start();
    UntilLoaded();
    ReturnFromBackground();  // the first focus gain
    Remote().countOpen = 0;
    // These two returns come about 5 and 6 s after start. Blocked returns are not counted, so the
    // first return after the wait below still starts from a count of 0.
    ReturnFromBackground();
    ReturnFromBackground();
    EXPECT_FALSE(AppOpenOnScreen()) << "not within 20 s of start";
    Seconds(20);
    ReturnFromBackground();
    EXPECT_FALSE(AppOpenOnScreen()) << "a count of 0 never matches";
    ReturnFromBackground();
    EXPECT_TRUE(AppOpenOnScreen()) << "with countOpen 0 every return after the first shows one";
    Seconds(3.2);
    CloseAd();

    // On a phone the game gets its focus back when a full-screen ad goes away.
    Front().ShowInterstitialAd();
    Seconds(3.2);
    CloseAd();
    // Set by hand because no pause is sent here, only the focus gain that follows a closed ad.
    Front().wasInBackground = true;
    // Comes 0.1 s after the close, well inside the 30 s.
    runtime_->SetApplicationFocus(true);
    EXPECT_FALSE(AppOpenOnScreen()) << "within 30 s of an interstitial";
    EXPECT_EQ(Front().timeLastShowInterOrReward, 0) << "the focus change only clears the timer";
    // The timer is now 0, which means no full-screen ad yet, so this gain passes at once instead
    // of after the rest of the 30 s.
    runtime_->SetApplicationFocus(true);
    EXPECT_TRUE(AppOpenOnScreen()) << "the next one may show again";
}

// Goes through the conditions of the gate one at a time, with values on both sides of the 20 s and
// 30 s limits. Passing is read from the log line and from the count of returns, since a return
// that passes need not show an ad.
TEST_F(AdmobManagerTest, AFocusGainPassesTheGateOnlyLongEnoughAfterStartAndAfterAFullScreenAd) {
    struct Case {
        const char* what;
        float sinceStart;
        float sinceFullScreenAd;  // 0 = none
        bool appOpenShowing, firstOpen;
        bool passes;
    };
    for (const Case& c : {Case{"long after start, no ad yet", 60, 0, false, false, true},
                          Case{"19.5 s after start", 19.5f, 0, false, false, false},
                          Case{"20.5 s after start", 20.5f, 0, false, false, true},
                          Case{"29 s after a full-screen ad", 60, 29, false, false, false},
                          Case{"31 s after a full-screen ad", 60, 31, false, false, true},
                          Case{"an app-open ad on screen", 60, 0, true, false, false},
                          Case{"the first focus gain", 60, 0, false, true, false}}) {
        // A new start for every case puts the count of returns back to 0, so the expected value is
        // 1 or 0 whatever came before.
        Start();
        UntilLoaded();
        const float now = float(engine::Time::time());
        AdmobManager& front = Front();
        // Moves the start into the past instead of waiting. The game time is about 3 s here, so
        // 19.5 s after start gives a start time of -16.5.
        front.timeStart = now - c.sinceStart;
        // Only exactly 0 stands for no ad. The 29 s case gives about -26, which is negative but
        // still has to block.
        front.timeLastShowInterOrReward = c.sinceFullScreenAd == 0 ? 0 : now - c.sinceFullScreenAd;
        front.isShowAppOpen = c.appOpenShowing;
        front.isFirstOpenApp = c.firstOpen;
        front.wasInBackground = true;
        log_.Clear();
        runtime_->SetApplicationFocus(true);
        EXPECT_TRUE(log_.Contains("timeLastShowInter ")) << c.what << ": the state line comes first";
        EXPECT_EQ(log_.Contains("OnApplicationFocus True"), c.passes) << c.what;
        EXPECT_EQ(front.countOpenGameUser, c.passes ? 1 : 0) << c.what << ": a return counted";
        if (!c.passes) {
            EXPECT_EQ(front.timeLastShowInterOrReward, 0) << c.what << ": a blocked gain clears the timer";
            // Holds for every blocked case: any blocked gain uses up the first-open skip, not just
            // the one it was meant for.
            EXPECT_FALSE(front.isFirstOpenApp) << c.what;
        }
    }
}

TEST_F(AdmobManagerTest, AnAppOpenAdExpiresAfterFourHours) {
    Start();
    UntilLoaded();
    // One second short of the limit; the two seconds added next land one second past it. Moving
    // the clock avoids stepping through four hours of frames.
    AdvanceClock(std::chrono::hours(4) - std::chrono::seconds(1));
    EXPECT_TRUE(Front().IsAdAvailable());
    AdvanceClock(std::chrono::seconds(2));
    EXPECT_FALSE(Front().IsAdAvailable());
    Front().ShowAppOpenAd();
    EXPECT_TRUE(log_.Contains("App open ad is not ready yet.", LogLevel::Error));
    EXPECT_FALSE(Shown("houseAd"));
}

TEST_F(AdmobManagerTest, AnEmptyAppOpenAnswerIsLoggedAndCompletesNothing) {
    Start({.appOpenAnswersNothing = true});
    UntilLoaded();
    bool completed = false;
    Front().LoadAppOpenAd([&] { completed = true; });
    Seconds(1);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log_.Contains("Unexpected error: App open ad load event fired with null ad and null error.",
                              LogLevel::Error));
    // The same call now gets a real error instead of an answer with neither ad nor error, and that
    // difference decides whether the completion runs.
    ads_->settings().appOpenAnswersNothing = false;
    ads_->settings().fill = AdFill::NoFill;
    Front().LoadAppOpenAd([&] { completed = true; });
    Seconds(1);
    EXPECT_TRUE(completed) << "an error still completes the load";
}

TEST_F(AdmobManagerTest, ConsentIsAskedOncePerDataDirectoryBeforeAnyAd) {
    Start({.consentRequired = true});
    Seconds(2);
    ASSERT_TRUE(Shown("consentDialog"));
    EXPECT_EQ(Loads(AdFormat::Banner), 0) << "no ad before the answer";
    // Declining counts as an answer too: the ads start, and the next start does not ask again.
    ASSERT_TRUE(Click("consentDeclineButton"));
    UntilLoaded();
    EXPECT_FALSE(Shown("consentDialog"));
    EXPECT_TRUE(Shown("houseAdBanner")) << "without consent the ads are only less personal";
    EXPECT_TRUE(Front().isFirstLaunch);

    // Same data directory, so the stored answer and has_launched are found although consent is
    // still required.
    Start({.consentRequired = true});
    UntilLoaded();
    EXPECT_FALSE(ads_->consentDialogShown());
    EXPECT_TRUE(Shown("houseAdBanner"));
    EXPECT_FALSE(Front().isFirstLaunch) << "has_launched was kept";
    EXPECT_EQ(engine::Preferences::Device().GetInt("has_launched"), 1);
}

TEST_F(AdmobManagerTest, AConsentErrorIsLoggedAndLeavesAdsOffUntilTheNextStart) {
    Start({.consentRequired = true, .consentInfoFails = true});
    Seconds(5);
    EXPECT_TRUE(log_.Contains("The consent information could not be updated.", LogLevel::Error));
    EXPECT_FALSE(Shown("consentDialog"));
    EXPECT_EQ(Loads(AdFormat::Banner), 0);
    EXPECT_TRUE(Front().isFirstOpenApp);

    // The failed request stored no answer, so with the service working again the dialog appears.
    Start({.consentRequired = true});
    Seconds(1);
    EXPECT_TRUE(Shown("consentDialog")) << "asked again at the next start";
}

TEST_F(AdmobManagerTest, TheRemoteBannerTypeSizesTheBannerAndRefreshesItOnSceneLoads) {
    engine::testing::WriteText(dir_ / "remote_config.json", R"({"banner_type_key": "Leaderboard"})");
    Start();
    UntilLoaded();
    EXPECT_EQ(Front().bannerType, "Leaderboard");
    // A second load by hand, made when the remote type is known to be in place. With the chain's
    // own load it makes the 2 expected after the scene change.
    Front().LoadBannerView();
    EXPECT_EQ(ads_->lastBannerSize(), "Leaderboard");
    Seconds(1);
    runtime_->sceneManager().LoadScene("Game");
    EXPECT_TRUE(log_.Contains("Scene loaded: Game, refreshing banner."));
    EXPECT_EQ(Loads(AdFormat::Banner), 2) << "the loaded banner is shown again, not reloaded";
    EXPECT_TRUE(Shown("houseAdBanner"));

    engine::testing::WriteText(dir_ / "remote_config.json", "{}");
    Start();
    // The last check looks for a line that the first half has already logged, so the log has to be
    // emptied of it.
    log_.Clear();
    UntilLoaded();
    runtime_->sceneManager().LoadScene("Game");
    EXPECT_FALSE(log_.Contains("Scene loaded: Game, refreshing banner.")) << "no banner type: no refresh";
}

TEST_F(AdmobManagerTest, ADevelopmentBuildSkipsConsentAndAdsOffLoadNothing) {
    // A static member, so it outlives the manager. It has to be set before Start to affect
    // consent, and is put back below so that the next start behaves as a normal build.
    AdmobManager::developmentBuild = true;
    Start({.consentRequired = true});
    UntilLoaded();
    EXPECT_FALSE(ads_->consentDialogShown());
    EXPECT_TRUE(Shown("houseAdBanner"));
    // No remote banner type is written in this test, yet the refresh runs: the development flag is
    // enough for it.
    runtime_->sceneManager().LoadScene("Game");
    EXPECT_TRUE(log_.Contains("Scene loaded: Game, refreshing banner."));
    EXPECT_TRUE(Shown("houseAdBanner")) << "the banner stays across scenes";
    AdmobManager::developmentBuild = false;

    Start({.fill = AdFill::Off});
    Seconds(10);
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        EXPECT_EQ(Loads(f), 0);
}

TEST_F(AdmobManagerTest, ASecondMainMenuBringsDuplicatesThatRemoveThemselves) {
    Start();
    UntilLoaded();
    AdmobManager* front = &Front();
    FireBaseManager* remote = &Remote();
    runtime_->sceneManager().LoadScene("Main Menu");
    Seconds(3);
    EXPECT_EQ(&Front(), front);
    EXPECT_EQ(&Remote(), remote);
    int fronts = 0, remotes = 0;
    // Searches every loaded scene, because the surviving managers need not be in the one just
    // loaded. Objects already being destroyed are left out, as they may still be listed.
    for (auto& scene : runtime_->sceneManager().scenes())
        for (engine::GameObject* root : scene->rootObjects()) {
            fronts += root->name() == "Admob Manager" && !root->isDestroying();
            remotes += root->name() == "Firebase Manager" && !root->isDestroying();
        }
    EXPECT_EQ(fronts, 1);
    EXPECT_EQ(remotes, 1);
    EXPECT_EQ(Loads(AdFormat::Banner), 1) << "no second start of the ads";
    // The first start accounts for all 11 warnings; a second run of the configuration would add to
    // them.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 11u) << "nor of the remote configuration";
}

TEST_F(AdmobManagerTest, ARewardedRequestWhileOneIsOnScreenIsNotAnswered) {
    Start();
    UntilLoaded();
    std::vector<bool> results;
    Front().ShowRewardedAd([&](bool earned) { results.push_back(earned); });
    // Stores the opposite value, so an answer sent to the wrong callback would show up as false.
    // Unlike a request with nothing loaded, this one does not even get a failure, so a caller must
    // not wait for it.
    Front().ShowRewardedAd([&](bool earned) { results.push_back(!earned); });
    Seconds(5.5);
    CloseAd();
    EXPECT_EQ(results, std::vector<bool>{true}) << "only the ad on screen answers";
}

// An empty or unknown type falls back to the standard banner, so a mistyped remote value still
// gives a usable size.
TEST_F(AdmobManagerTest, BannerSizesByType) {
    struct Case {
        const char* type;
        const char* size;
    };
    for (Case c : {Case{"", "Banner"}, Case{"MediumRectangle", "MediumRectangle"}, Case{"IABBanner", "IABBanner"},
                   Case{"Leaderboard", "Leaderboard"}, Case{"AdaptiveBanner", "AnchoredAdaptivePortrait"},
                   Case{"Huge", "Banner"}})
        EXPECT_STREQ(AdmobManager::GetAdSize(c.type).name, c.size) << c.type;
}

}  // namespace
}  // namespace services_testing
