/*
 * Runs the remote-configuration component against a local Firebase that reads its values from a
 * JSON file and writes analytics to another, both in the test's temporary directory. A test writes
 * the configuration first, then starts a process and steps frames until the values have arrived;
 * calling Start() without stepping leaves it in the state before the fetch. Results are read from
 * the component's getters, the captured log and the analytics file. Later tests cover event names,
 * notifications, duplicate components and the command-line form of messages.
 */
#include "game/services/remote/fire_base_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"

#include "tests/game/services/services_fixture.h"

namespace services_testing {
namespace {

using engine::LogLevel;
using engine::testing::ReadText;
using engine::testing::WriteText;

class FireBaseManagerTest : public ServicesTest {
protected:
    // The remote configuration fetched and activated, with no ad front in the way.
    void StartRemote(Firebase::LocalFirebaseSettings settings = {}) {
        Start({}, settings, false);
        // Sixty frames, enough for the fetch and the activation. Tests that need the moment before
        // the values arrive call Start() themselves.
        Seconds(1);
    }
    // Call it before the start, so that the fetch finds the file.
    void WriteRemoteConfig(const std::string& json) {
        WriteText(dir_ / Firebase::LocalFirebase::kRemoteConfigFile, json);
    }
};

TEST_F(FireBaseManagerTest, WithNoRemoteValuesEveryKeyFallsBackAndCountOpenDropsToZero) {
    Start({}, {}, false);
    EXPECT_EQ(Remote().countOpen, 3) << "the built-in default holds until the values arrive";
    Seconds(1);
    // The built-in 3 is overwritten by the fallback for a missing key, which is 0 for this one,
    // while the display time below still ends up at 3.
    EXPECT_EQ(Remote().countOpen, 0);
    EXPECT_EQ(Remote().GetAdsDisplayTime(), 3);
    EXPECT_TRUE(Remote().GetIdBannerAndroid().empty());
    EXPECT_TRUE(Remote().GetIdNativedIOS().empty());
    EXPECT_TRUE(Remote().isAppOpenAds);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 11u) << "one warning per key";
    EXPECT_TRUE(log_.Contains(
        "⚠️ Remote Config key 'count_open_game' không tồn tại hoặc chưa được set, trả fallback.",
        LogLevel::Warning));
    EXPECT_TRUE(log_.Contains("countOpen: 0"));
    EXPECT_TRUE(log_.Contains("isAppOpenAds: True"));
}

TEST_F(FireBaseManagerTest, RemoteValuesReplaceTheDefaults) {
    WriteRemoteConfig(R"({"count_open_game": "5", "id_banner_android_key": "unit/banner",
                          "id_open_ios_key": "unit/open-ios", "ads_display_time_key": "7",
                          "banner_type_key": "AdaptiveBanner", "unused_key": "x"})");
    StartRemote();
    EXPECT_EQ(Remote().countOpen, 5);
    EXPECT_EQ(Remote().GetIdBannerAndroid(), "unit/banner");
    EXPECT_EQ(Remote().GetIdOpenIOS(), "unit/open-ios");
    EXPECT_EQ(Remote().GetAdsDisplayTime(), 7);
    EXPECT_EQ(Remote().GetBannerTypeKey(), "AdaptiveBanner");
    EXPECT_TRUE(Remote().GetIdRewardAndroid().empty()) << "reward ids are never remote";
    // Five of the eleven known keys are in the file, which leaves six. The unknown "unused_key"
    // neither warns nor counts.
    EXPECT_EQ(log_.Count(LogLevel::Warning), 6u) << "the six keys not set";
}

TEST_F(FireBaseManagerTest, TypedReadsConvertOrFallBack) {
    WriteRemoteConfig(R"({"big": "4294967301", "neg": "-12", "word": "many", "yes": "TRUE", "no": "0",
                          "maybe": "perhaps", "text": "hello"})");
    StartRemote();
    // 4294967301 is 2^32 + 5, so its low 32 bits hold 5.
    EXPECT_EQ(FireBaseManager::GetInt("big"), 5) << "64-bit values are narrowed to 32 bits";
    EXPECT_EQ(FireBaseManager::GetInt("neg"), -12);
    EXPECT_EQ(FireBaseManager::GetInt("word", 9), 9);
    EXPECT_TRUE(log_.Contains("'word' holds \"many\", not a whole number", LogLevel::Warning));
    EXPECT_TRUE(FireBaseManager::GetBoolean("yes"));
    // The fallback is the opposite of the stored value, so false can only come from reading "0".
    EXPECT_FALSE(FireBaseManager::GetBoolean("no", true));
    // "perhaps" is neither true nor false, so the caller's fallback is returned.
    EXPECT_TRUE(FireBaseManager::GetBoolean("maybe", true));
    EXPECT_EQ(FireBaseManager::GetString("text"), "hello");
    EXPECT_EQ(FireBaseManager::GetString("absent", "fallback"), "fallback");
}

TEST_F(FireBaseManagerTest, AMalformedRemoteFileIsAFailedFetchNamingFileAndPosition) {
    WriteRemoteConfig("{\"count_open_game\": \"5\",\n  \"id_banner_android_key\" \"x\"}");
    StartRemote();
    EXPECT_TRUE(log_.Contains("Remote Config fetch failed: '" + (dir_ / "remote_config.json").string() + "'",
                              LogLevel::Error));
    EXPECT_TRUE(log_.Contains("line 2", LogLevel::Error));
    // The failed fetch still activates; nothing was ever activated, so every key falls back.
    EXPECT_TRUE(log_.Contains("Remote Config activated!"));
    EXPECT_EQ(Remote().countOpen, 0);

    // This file is valid JSON, but the value is a number where a text is required, so the error
    // gives the path of the key instead of a line.
    WriteRemoteConfig(R"({"count_open_game": 5})");
    StartRemote();
    EXPECT_TRUE(log_.Contains("/count_open_game: expected a text, found number", LogLevel::Error));
}

TEST_F(FireBaseManagerTest, AFailedStartLeavesDefaultsAndNoMessaging) {
    StartRemote({.dependencyStatus = Firebase::DependencyStatus::UnavailableOther});
    EXPECT_TRUE(log_.Contains("❌ Could not resolve Firebase dependencies: UnavailableOther", LogLevel::Error));
    EXPECT_FALSE(FireBaseManager::firebaseInitialized);
    // With the dependencies unresolved no values are applied, so the built-in default stays,
    // unlike after a failed fetch, where the fallback 0 replaces it.
    EXPECT_EQ(Remote().countOpen, 3);
    EXPECT_FALSE(log_.Contains("Init Firebase Notification"));
    EXPECT_FALSE(engine::FileExists(dir_ / Firebase::LocalFirebase::kAnalyticsFile)) << "analytics stay off";
}

TEST_F(FireBaseManagerTest, ToLowerUnderscoreFormsEventNames) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Each space or hyphen becomes one underscore and runs are not merged: two spaces give two
    // underscores. Digits and existing underscores are kept.
    for (Case c : {Case{"", ""}, Case{"Magic Wand", "magic_wand"}, Case{"time_63_lvl_4", "time_63_lvl_4"},
                   Case{"Fire-Ball  Ring", "fire_ball__ring"}, Case{"pack-1", "pack_1"}})
        EXPECT_EQ(FireBaseManager::ToLowerUnderscore(c.in), c.out) << c.in;
}

TEST_F(FireBaseManagerTest, LogEventAppendsOneJsonLinePerEvent) {
    StartRemote();
    Remote().LogEvent("die", "time_63_lvl_4");
    Remote().LogEvent("skill", "Magic Wand");
    EXPECT_TRUE(log_.Contains("LogEvent die_time_63_lvl_4"));
    std::string lines = ReadText(dir_ / "analytics.jsonl");
    std::vector<std::string> names;
    // Walks the file line by line: 'at' is the start of a line and 'end' its newline. Text without
    // a closing newline is not read, so an event counts only once its line is complete.
    for (size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1) {
        auto event = nlohmann::json::parse(lines.substr(at, end - at));
        EXPECT_GT(event.at("t").get<long long>(), 1700000000);
        names.push_back(event.at("name"));
    }
    // The start itself records "session_start" ahead of the two calls. Each other name joins the
    // two arguments with an underscore and is then lowercased.
    EXPECT_EQ(names, (std::vector<std::string>{"session_start", "die_time_63_lvl_4", "skill_magic_wand"}));
}

TEST_F(FireBaseManagerTest, AnUnwritableAnalyticsFileIsReportedOnceAndTheGameCarriesOn) {
    // A directory under the file's name makes every attempt to open it for writing fail. It is
    // made before the start, so even the first event, "session_start", cannot be written.
    std::filesystem::create_directory(dir_ / "analytics.jsonl");  // in the way even for root
    StartRemote();
    for (int i = 0; i < 3; ++i) Remote().LogEvent("die", "time_1_lvl_1");
    // Four events were lost, the session start and the three above, yet only one error is logged.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log_.Contains("Analytics events are no longer recorded: cannot write", LogLevel::Error));
    Seconds(0.5);
    EXPECT_EQ(log_.Count(LogLevel::Error), 1u);
}

TEST_F(FireBaseManagerTest, BannerTypeCallbackWaitsForTheValuesOrComesAtOnce) {
    WriteRemoteConfig(R"({"banner_type_key": "Leaderboard"})");
    // No frames are stepped yet, so both subscriptions below are made before the values arrive.
    Start({}, {}, false);
    std::vector<std::string> calls;
    Remote().OnGetBannerTypeFetched([&](const std::string& type) { calls.push_back("first " + type); });
    Remote().OnGetBannerTypeFetched([&](const std::string& type) { calls.push_back("second " + type); });
    EXPECT_TRUE(calls.empty());
    Seconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"second Leaderboard"}) << "a later subscriber replaces the earlier";
    // The values are already there, so the callback runs inside this call, with no frame in
    // between.
    Remote().OnGetBannerTypeFetched([&](const std::string& type) { calls.push_back("late " + type); });
    EXPECT_EQ(calls.back(), "late Leaderboard");
}

TEST_F(FireBaseManagerTest, NotificationPermissionIsAskedOnlyWhereTheSystemWantsIt) {
    struct Case {
        int sdkInt;
        bool granted;
        int requests;
    };
    // Android asks for the notification permission at run time from API 33 on. API 32 therefore
    // makes no request, API 33 makes one, and API 33 with the permission already granted makes
    // none.
    for (Case c : {Case{32, false, 0}, Case{33, false, 1}, Case{33, true, 0}}) {
        StartRemote({.sdkInt = c.sdkInt, .notificationsGranted = c.granted});
        // Each start installs a new LocalFirebase, so the count begins at zero for every case.
        EXPECT_EQ(firebase_->permissionRequests(), c.requests) << "API " << c.sdkInt << " granted " << c.granted;
    }
    EXPECT_TRUE(log_.Contains("granted on a desktop; no prompt is shown"));
}

TEST_F(FireBaseManagerTest, MessagesArriveAfterMessagingStartsAndTheTokenIsNeverLogged) {
    Start({}, {}, false);
    // Injected before messaging has started, so the message has to be kept until then and
    // delivered afterwards.
    firebase_->InjectMessage({.from = "news", .notification = Firebase::FirebaseNotification{"Event", "Double gold"}});
    Seconds(1);
    EXPECT_TRUE(log_.Contains("FireBaseManager Đã nhận thông báo từ: news"));
    EXPECT_EQ(Remote().lastNotificationText(), "Event\nDouble gold");
    // A message without a notification part still replaces the last text, with a placeholder for
    // the title and another for the body.
    firebase_->InjectMessage({.from = "silent", .notification = std::nullopt});
    Seconds(0.5);
    EXPECT_EQ(Remote().lastNotificationText(), "(Không có tiêu đề)\n(Không có nội dung)");
    EXPECT_TRUE(log_.Contains("FireBaseManager registration token received"));
    EXPECT_FALSE(log_.Contains("local-")) << "the token's value stays out of the log";
}

TEST_F(FireBaseManagerTest, ASecondComponentRemovesItsObject) {
    StartRemote();
    FireBaseManager* first = &Remote();
    engine::GameObject& second = engine::GameObject::Create("Firebase Manager 2");
    second.AddComponent<FireBaseManager>();
    // Six frames for the removal to take effect before the object is looked up by name.
    Seconds(0.1);
    EXPECT_EQ(&Remote(), first);
    EXPECT_FALSE(Shown("Firebase Manager 2"));
}

// Parsing is a static function and needs no running process, so this test uses no fixture.
TEST(LocalFirebaseTest, PushMessagesAreReadFromTheirCommandLineForm) {
    struct Case {
        const char* text;
        bool ok;
        const char* from;
        std::optional<std::string> title, body;
    };
    // Exactly two bars and a non-empty sender are required. An empty title or body becomes an
    // absent value, not an empty text, and when both are empty the message carries no notification
    // at all.
    for (const Case& c : {Case{"news|Event|Double gold", true, "news", "Event", "Double gold"},
                          Case{"news||Body only", true, "news", std::nullopt, "Body only"},
                          Case{"news||", true, "news", std::nullopt, std::nullopt},
                          Case{"news|title", false, "", {}, {}}, Case{"|t|b", false, "", {}, {}},
                          Case{"a|b|c|d", false, "", {}, {}}}) {
        std::string error;
        auto message = Firebase::LocalFirebase::ParseMessage(c.text, error);
        ASSERT_EQ(message.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find("sender|title|body"), std::string::npos);
            continue;
        }
        EXPECT_EQ(message->from, c.from);
        // Tests whether the optionals hold a value, not what the texts say.
        bool any = c.title || c.body;
        ASSERT_EQ(message->notification.has_value(), any) << c.text;
        if (any) {
            EXPECT_EQ(message->notification->title, c.title);
            EXPECT_EQ(message->notification->body, c.body);
        }
    }
}

}  // namespace
}  // namespace services_testing
