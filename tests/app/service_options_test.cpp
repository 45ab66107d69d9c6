// The service stand-ins the command line installs: what ad loads return and whether consent is
// asked, by option and by whether there is a window.

#include "app/service_options.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/services/ads/house_ads.h"
#include "engine/core/application.h"
#include "game/services/remote/firebase_sdk.h"
#include "game/services/store/local_store.h"

namespace app {
namespace {

using MobileAds::AdFill;

// An empty consent option follows the window: asked for with one, not asked for without. An
// explicit option wins either way, as the rows \"required\" without a window and \"not-required\"
// with one show.
TEST(ServiceOptionsTest, AdsAndConsentFollowTheOptionsAndTheWindow) {
    struct Case {
        const char* ads;
        const char* consent;
        bool windowed;
        AdFill fill;
        bool consentRequired;
    };
    for (const Case& c : {Case{"fill", "", true, AdFill::Fill, true}, Case{"fill", "", false, AdFill::Fill, false},
                          Case{"nofill", "required", false, AdFill::NoFill, true},
                          Case{"fail", "not-required", true, AdFill::Fail, false},
                          Case{"off", "", true, AdFill::Off, true}}) {
        InstallServices({.ads = c.ads, .consent = c.consent, .pushes = {}}, c.windowed);
        // The current service is reached through its general interface, so the cast also proves
        // that the house ads are the ones installed.
        auto* house = dynamic_cast<MobileAds::HouseAds*>(&MobileAds::AdsSdk::Current());
        ASSERT_NE(house, nullptr);
        std::string what = std::string(c.ads) + " '" + c.consent + "' " + (c.windowed ? "window" : "headless");
        EXPECT_EQ(house->settings().fill, c.fill) << what;
        EXPECT_EQ(house->settings().consentRequired, c.consentRequired) << what;
    }
    // The services are reached through static calls, so those installed here would otherwise still
    // be in place for later tests.
    MobileAds::AdsSdk::Install(nullptr);
    Firebase::FirebaseSdk::Install(nullptr);
}

// Case and spelling both count: \"Fill\" and \"no-fill\" give no value, and neither does an empty
// text, so nothing is silently taken as a default.
TEST(ServiceOptionsTest, AdFillNamesAreReadExactly) {
    struct Case {
        const char* text;
        std::optional<AdFill> fill;
    };
    for (const Case& c : {Case{"fill", AdFill::Fill}, Case{"nofill", AdFill::NoFill}, Case{"fail", AdFill::Fail},
                          Case{"off", AdFill::Off}, Case{"Fill", std::nullopt}, Case{"no-fill", std::nullopt},
                          Case{"", std::nullopt}})
        EXPECT_EQ(MobileAds::ParseAdFill(c.text), c.fill) << "'" << c.text << "'";
}

TEST(ServiceOptionsTest, TheStoreAnswersAsTheOptionSaysOverTheDataDirectory) {
    using Purchasing::StoreAnswer;
    for (auto [text, answer] : {std::pair{"approve", StoreAnswer::Approve}, std::pair{"cancel", StoreAnswer::Cancel},
                                std::pair{"fail", StoreAnswer::Fail}}) {
        // Only the store option is given; the other options keep their defaults.
        InstallServices({.store = text}, false);
        EXPECT_EQ(Purchasing::LocalStore::Current().settings().answer, answer) << text;
        // The store must use the application's own data path, which is compared afresh for each
        // answer.
        EXPECT_EQ(Purchasing::LocalStore::Current().settings().dataDirectory, engine::Application::persistentDataPath());
    }
    // The parser is tried directly here: a capital letter, an unknown word and an empty text are
    // each refused.
    for (const char* unknown : {"Approve", "refund", ""}) EXPECT_FALSE(Purchasing::ParseStoreAnswer(unknown)) << "'" << unknown << "'";
    Purchasing::LocalStore::Install(nullptr);
    MobileAds::AdsSdk::Install(nullptr);
    Firebase::FirebaseSdk::Install(nullptr);
}

}  // namespace
}  // namespace app
