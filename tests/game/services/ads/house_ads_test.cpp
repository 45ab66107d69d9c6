// The desktop's house ads as the player sees them: what a card counts down, and what the ads
// promote.

#include "game/services/ads/house_ads.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "game/content/catalogues.h"
#include "tests/game/services/services_fixture.h"

namespace services_testing {
namespace {

using MobileAds::AdFormat;

class HouseAdsTest : public ServicesTest {
protected:
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Halcyon::Catalogues::IsLoaded()) Halcyon::Catalogues::Load();
        engine::SpriteAtlas::LoadGameSprites();
    }
    static constexpr const char* kStrip = "HouseAdsCanvas/houseAd/houseAdCard/countdownStrip";
    // A missing object reads as "(hidden)", so one table column can expect either a text or no
    // countdown at all.
    static std::string Countdown() {
        engine::GameObject* text = engine::GameObject::Find(std::string(kStrip) + "/countdown");
        return text ? text->GetComponent<engine::ui::Text>()->text() : "(hidden)";
    }
};

TEST_F(HouseAdsTest, ACardCountsDownToItsCloseButtonOrItsReward) {
    struct Moment {
        // Measured from the card's start, not from the previous moment, so the moments of a case
        // must be listed in rising order.
        double at;  // seconds since the card came up
        const char* countdown;
        bool closeButton;
    };
    struct Case {
        const char* format;
        std::vector<Moment> moments;
    };
    // The seconds left are rounded up. The interstitial runs 3 s: at 0.5 s there are 2.5 left,
    // shown as 3, and at 2.5 s there is 0.5 left, shown as 1. The rewarded card runs 5 s, so 3.2 s
    // leaves 1.8, shown as 2; its close button is already there before the reward is earned.
    const Case cases[] = {
        {"interstitial", {{0.5, "Close in 3", false}, {2.5, "Close in 1", false}, {3.2, "(hidden)", true}}},
        {"rewarded",
         {{0.5, "Reward in 5", false}, {3.2, "Reward in 2", true}, {5.2, "Reward earned!", true},
          {8, "Reward earned!", true}}},
    };
    for (const Case& c : cases) {
        // A new process for each format, so the card of the previous case is gone.
        Start();
        UntilLoaded();
        if (std::string(c.format) == "interstitial")
            Front().ShowInterstitialAd();
        else
            Front().ShowRewardedAd({});
        double now = 0;
        for (const Moment& m : c.moments) {
            // Steps only the difference: 0.5 s, then 2 s, then 0.7 s for the interstitial.
            Seconds(m.at - now);
            now = m.at;
            EXPECT_EQ(Countdown(), m.countdown) << c.format << " at " << m.at << " s";
            EXPECT_EQ(Shown("adCloseButton"), m.closeButton) << c.format << " at " << m.at << " s";
        }
    }
}

TEST_F(HouseAdsTest, AdsPromoteStagesAndHeroesThePlayerHasNotGotInTurn) {
    Start();
    const Halcyon::Catalogues& data = Halcyon::Catalogues::Get();
    // One less than each list, because a new player already has the first stage and the first
    // hero.
    size_t stages = data.stages.stages.size() - 1, heroes = data.characters.characters.size() - 1;
    std::set<std::string> titles;
    for (size_t i = 0; i < stages + heroes; ++i) {
        MobileAds::Promotion p = ads_->NextPromotion();
        titles.insert(p.title);
        EXPECT_NE(p.title, data.stages.stages[0].DisplayName()) << "everybody has the first stage";
        EXPECT_NE(p.title, data.characters.characters[0].Name()) << "and the free hero";
        EXPECT_TRUE(engine::Sprite::Find(p.sprite)) << p.title << ": " << p.sprite;
        // The turns hold only until the shorter list runs out. With 4 stages and 2 heroes the
        // first 4 promotions alternate and the last 2 are both stages.
        if (i < 2 * std::min(stages, heroes)) {
            EXPECT_EQ(p.kicker, i % 2 == 0 ? "NEW STAGE" : "NEW HERO") << "they take turns: " << p.title;
        }
    }
    EXPECT_EQ(titles.size(), stages + heroes) << "each once before any comes again";

    // One call past the full round, the order starts again at the first stage the player lacks.
    EXPECT_EQ(ads_->NextPromotion().title, data.stages.stages[1].DisplayName());
}

}  // namespace
}  // namespace services_testing
