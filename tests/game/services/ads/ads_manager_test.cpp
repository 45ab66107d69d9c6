#include "game/services/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/ads/reward_keys.h"
#include "tests/game/services/services_fixture.h"

namespace services_testing {
namespace {

using engine::LogLevel;

class AdsManagerTest : public ServicesTest {
protected:
    static int Count(const std::string& name) {
        int n = 0;
        for (auto& scene : engine::Runtime::current().sceneManager().scenes())
            for (engine::GameObject* root : scene->rootObjects()) n += CountIn(*root, name);
        return n;
    }
    static int CountIn(engine::GameObject& object, const std::string& name) {
        int n = object.name() == name && !object.isDestroying() && object.activeInHierarchy();
        for (engine::Transform* child : object.transform().children()) n += CountIn(child->gameObject(), name);
        return n;
    }
    static engine::ui::Text& FailedText() {
        return *engine::GameObject::Find("AdFailedFloatingText")->GetComponent<engine::ui::Text>();
    }
};

TEST_F(AdsManagerTest, AFailedRewardedAdAnswersFalseAndShowsTheMessageRisingWhilePaused) {
    Start();
    engine::Time::SetTimeScale(0);
    std::vector<bool> results;
    AdsManager::ShowRewardedAd(RewardKeys::REVIVE, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false}) << "no ad loaded yet";
    ASSERT_EQ(Count("AdFailedFloatingText"), 1);
    EXPECT_EQ(FailedText().text(), "Sorry, We don't have any Ads right now.");
    Seconds(1);
    auto* rect = FailedText().GetComponent<engine::ui::RectTransform>();
    EXPECT_GT(rect->anchoredPosition().y, 100) << "ease-out: past half the rise at half the time";
    EXPECT_LT(rect->anchoredPosition().y, 200);
    EXPECT_GT(FailedText().color().a, 0.2f);
    EXPECT_LT(FailedText().color().a, 0.8f);
    Seconds(1.1);
    EXPECT_EQ(Count("AdFailedFloatingText"), 0) << "gone after 2 s of real time at time scale 0";
}

TEST_F(AdsManagerTest, TwoFailuresShowTwoMessagesAndAnEmptyActionIsFine) {
    Start({.fill = MobileAds::AdFill::NoFill});
    AdsManager::ShowRewardedAd(RewardKeys::DOUBLE_REWARDS, nullptr);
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
    Start({}, {}, false);
    AdsManager::ShowInterAd();
    EXPECT_TRUE(log_.Contains("No interstitial: the ad front is not up", LogLevel::Error));
    bool answered = false, earned = true;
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
    EXPECT_FALSE(Click("playButton"));
}

TEST_F(AdsManagerTest, LogShowsTheMessageOverTheScreenForASecondAndAHalf) {
    Start();
    AdsManager::Log("Reward granted");
    EXPECT_TRUE(log_.Contains("Reward granted", LogLevel::Info));
    ASSERT_EQ(Count("FloatingTextBackground"), 1);
    EXPECT_EQ(engine::GameObject::Find("FloatingText")->GetComponent<engine::ui::Text>()->text(), "Reward granted");
    Seconds(1.4);
    EXPECT_EQ(Count("FloatingTextBackground"), 1);
    Seconds(0.2);
    EXPECT_EQ(Count("FloatingTextBackground"), 0);
    EXPECT_EQ(Count("FloatingTextCanvas"), 1) << "the overlay stays for the process";
}

}  // namespace
}  // namespace services_testing
