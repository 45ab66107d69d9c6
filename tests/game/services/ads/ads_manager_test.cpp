/*
 * Checks the static entry points that the game calls for ads and the floating messages they put on
 * screen. A request goes on to the ad manager, and its result comes back through the caller's
 * callback; a failed rewarded ad also shows a message, while a failed interstitial is only logged.
 * Messages are separate objects that remove themselves after a fixed time, so the tests count
 * objects by name before and after letting time pass.
 */
#include "game/services/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/ads/reward_keys.h"
#include "game/ui/ui_kit.h"
#include "tests/game/services/services_fixture.h"

namespace services_testing {
namespace {

using engine::LogLevel;

// Adds counting by name to the shared fixture, because several messages can exist at once and a
// plain find returns only one of them.
class AdsManagerTest : public ServicesTest {
protected:
    static int Count(const std::string& name) {
        int n = 0;
        for (auto& scene : engine::Runtime::current().sceneManager().scenes())
            for (engine::GameObject* root : scene->rootObjects()) n += CountIn(*root, name);
        return n;
    }
    static int CountIn(engine::GameObject& object, const std::string& name) {
        // The comparison gives 1 or 0 for the object itself, then the whole tree below is added.
        // Hidden objects and those being destroyed do not count, so a message counts as gone as
        // soon as its removal has begun.
        int n = object.name() == name && !object.isDestroying() && object.activeInHierarchy();
        for (engine::Transform* child : object.transform().children()) n += CountIn(child->gameObject(), name);
        return n;
    }
    static engine::GameObject& FailedMessage() { return *engine::GameObject::Find("AdFailedFloatingText"); }
    static engine::ui::Text& FailedText() { return *FailedMessage().GetComponentInChildren<engine::ui::Text>(); }
};

TEST_F(AdsManagerTest, AFailedRewardedAdAnswersFalseAndShowsTheMessageRisingWhilePaused) {
    Start();
    // Stops game time, as in a paused game. The message has to move and vanish all the same, so it
    // must run on real time.
    engine::Time::SetTimeScale(0);
    std::vector<bool> results;
    AdsManager::ShowRewardedAd(RewardKeys::REVIVE, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false}) << "no ad loaded yet";
    ASSERT_EQ(Count("AdFailedFloatingText"), 1);
    EXPECT_EQ(FailedText().text(), "Sorry, We don't have any Ads right now.");
    Seconds(1);
    auto* rect = FailedMessage().GetComponent<engine::ui::RectTransform>();
    // Halfway through its 2 s the text has risen more than 100 of 200 units; a linear movement
    // would be at about 100.
    EXPECT_GT(rect->anchoredPosition().y, 100) << "ease-out: past half the rise at half the time";
    EXPECT_LT(rect->anchoredPosition().y, 200);
    float alpha = engine::ui::CanvasGroup::StateAt(FailedText().transform()).alpha;
    EXPECT_GT(alpha, 0.2f) << "the text with its panel fades";
    EXPECT_LT(alpha, 0.8f);
    Seconds(1.1);
    EXPECT_EQ(Count("AdFailedFloatingText"), 0) << "gone after 2 s of real time at time scale 0";
}

TEST_F(AdsManagerTest, TwoFailuresShowTwoMessagesAndAnEmptyActionIsFine) {
    Start({.fill = MobileAds::AdFill::NoFill});
    AdsManager::ShowRewardedAd(RewardKeys::DOUBLE_REWARDS, nullptr);
    // Much shorter than a message's 2 s, so the first is still up when the second appears and
    // neither replaces the other.
    Seconds(0.2);
    AdsManager::ShowRewardedAd(std::string(RewardKeys::COIN_SHOP_KEY) + "pack_1", nullptr);
    EXPECT_EQ(Count("AdFailedFloatingText"), 2);
}

TEST_F(AdsManagerTest, ASuccessfulRewardedAdShowsNoMessage) {
    Start();
    UntilLoaded();
    std::vector<bool> results;
    AdsManager::ShowRewardedAd(RewardKeys::ABILITY_REROLL, [&](bool ok) { results.push_back(ok); });
    Seconds(5.5);
    ASSERT_TRUE(Click("adCloseButton"));
    Seconds(0.1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Count("AdFailedFloatingText"), 0);
}

TEST_F(AdsManagerTest, WithoutTheAdFrontNothingBreaks) {
    // The last argument leaves the ad manager out, as when a scene is run without it.
    Start({}, {}, false);
    AdsManager::ShowInterAd();
    EXPECT_TRUE(log_.Contains("No interstitial: the ad front is not up", LogLevel::Error));
    bool answered = false, earned = true;
    // Both flags start at the opposite of what is expected, so a callback that never runs cannot
    // pass.
    AdsManager::ShowRewardedAd(RewardKeys::REVIVE, [&](bool ok) { answered = true, earned = ok; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(earned);
    EXPECT_EQ(Count("AdFailedFloatingText"), 1);
}

TEST_F(AdsManagerTest, InterstitialRequestsReachTheFront) {
    Start();
    UntilLoaded();
    AdsManager::ShowInterAd();
    EXPECT_TRUE(Shown("houseAd"));
    // The ad covers the menu, so the click does not reach the button.
    EXPECT_FALSE(Click("playButton"));
}

TEST_F(AdsManagerTest, LogShowsTheMessageOverTheScreenForASecondAndAHalf) {
    Start();
    AdsManager::Log("Reward granted");
    EXPECT_TRUE(log_.Contains("Reward granted", LogLevel::Info));
    ASSERT_EQ(Count("FloatingTextBackground"), 1);
    EXPECT_EQ(engine::GameObject::Find("FloatingText")->GetComponent<engine::ui::Text>()->text(), "Reward granted");
    // Together with the 0.2 s below this checks 1.4 s and 1.6 s, either side of the 1.5 s
    // lifetime.
    Seconds(1.4);
    EXPECT_EQ(Count("FloatingTextBackground"), 1);
    Seconds(0.2);
    EXPECT_EQ(Count("FloatingTextBackground"), 0);
    // Only the message is removed; its canvas is kept, so later messages need no new one.
    EXPECT_EQ(Count("FloatingTextCanvas"), 1) << "the overlay stays for the process";
}

TEST_F(AdsManagerTest, TheMessagesLetTouchesThroughToTheButtonBelow) {
    struct Case {
        const char* what;
        std::function<void()> show;
    };
    for (const Case& c : {Case{"ad failed", [] { AdsManager::ShowAdFailedMessage(); }},
                          Case{"log", [] { AdsManager::Log("Reward granted"); }}}) {
        // Starts afresh so that the button and message of the previous case are gone and cannot
        // affect the click.
        Start();
        int clicks = 0;
        // Placed in the middle and created before the message, so the message lies above it. A
        // message that caught touches would make the click fail.
        Halcyon::UI::TextButton("below", Halcyon::UI::ScreenCanvas("Screen"), "BELOW", {0, 0}, {720, 180},
                                [&] { ++clicks; });
        c.show();
        Seconds(0.2);
        EXPECT_TRUE(Click("below")) << c.what;
        EXPECT_EQ(clicks, 1) << c.what;
    }
}

TEST_F(AdsManagerTest, AnInterstitialAskedForBeforeOneLoadedShowsNothingAndLoadsOne) {
    Start();
    Seconds(0.5);  // the consent answer is in, the banner still loading
    AdsManager::ShowInterAd();
    EXPECT_FALSE(Shown("houseAd"));
    EXPECT_TRUE(log_.Contains("Interstitial ad is not ready yet.", LogLevel::Error));
    // The request itself made this load: the chain is still at the banner and has not asked for an
    // interstitial.
    EXPECT_EQ(ads_->loadsRequested(MobileAds::AdFormat::Interstitial), 1);
    EXPECT_EQ(Count("AdFailedFloatingText"), 0) << "only a failed rewarded ad tells the player";
}

}  // namespace
}  // namespace services_testing
