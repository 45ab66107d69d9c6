#pragma once
// FireBaseManager: the one component that talks to the remote configuration, analytics and push
// messaging platform (firebase_sdk.h). It lives for the whole process: the first one becomes
// `instance` and survives scene changes; a later one destroys its object at creation. At start it
// checks the platform, switches analytics on, fetches and activates the remote configuration
// (copying the values the game uses into its fields), registers for push messages and asks for
// the notification permission where the system wants it asked.
//
// Until the remote values arrive the fields hold their built-in defaults; a fetched key that is
// missing (empty) replaces the default with its fallback, so countOpen drops from 3 to 0.
// Analytics: LogEvent("die", "time_63_lvl_4") sends the event die_time_63_lvl_4.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Firebase {
struct FirebaseMessage;
}

using BannerTypeCallback = std::function<void(const std::string& bannerTypeKey)>;

class FireBaseManager : public engine::Behaviour {
public:
    static engine::Ref<FireBaseManager> instance;
    // The platform start-up has succeeded once in this process.
    static bool firebaseInitialized;
    static constexpr const char* TAG = "FireBaseManager";
    static constexpr int kNotificationRequestCode = 123;

    engine::Event<const std::string&> OnBannerTypeFetched;
    std::string bannerTypeKey;
    bool isAppOpenAds = true;  // = true  not remote
    int countOpen = 3;         // = 3  returns from the background before an app-open ad
    std::string idBannerAndroid, idInterAndroid, idOpenAppAndroid, idRewardAndroid, idNativedAndroid;
    std::string idBannerIOS, idInterIOS, idOpenIOS, idRewardIOS, idNativedIOS;
    int advertisingDisplayTime = 3;      // = 3  seconds
    int countDieShowInterFirstGame = 3;  // = 3  not read by the game
    int countDieShowInter = 1;           // = 1  not read by the game

    // The activated remote value of the key, or the fallback with a warning when it has none.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static bool GetBoolean(const std::string& key, bool fallback = false);

    const std::string& GetBannerTypeKey() const { return bannerTypeKey; }
    // At once when the banner type is known; otherwise the callback becomes the one subscriber.
    void OnGetBannerTypeFetched(BannerTypeCallback callback);
    const std::string& GetIdBannerAndroid() const { return idBannerAndroid; }
    const std::string& GetIdInterAndroid() const { return idInterAndroid; }
    const std::string& GetIdOpenAppAndroid() const { return idOpenAppAndroid; }
    const std::string& GetIdRewardAndroid() const { return idRewardAndroid; }
    const std::string& GetIdNativedAndroid() const { return idNativedAndroid; }
    const std::string& GetIdBannerIOS() const { return idBannerIOS; }
    const std::string& GetIdInterIOS() const { return idInterIOS; }
    const std::string& GetIdOpenIOS() const { return idOpenIOS; }
    const std::string& GetIdRewardIOS() const { return idRewardIOS; }
    const std::string& GetIdNativedIOS() const { return idNativedIOS; }
    int GetAdsDisplayTime() const { return advertisingDisplayTime; }

    // Sends the event eventName + "_" + ToLowerUnderscore(message).
    void LogEvent(const std::string& eventName, const std::string& message);
    // Lower case, with every space and "-" turned into "_".
    static std::string ToLowerUnderscore(const std::string& text);
    static void RequestNotificationPermission();

    // The title and body of the last message received, joined by a line break.
    const std::string& lastNotificationText() const { return lastNotificationText_; }

    void Awake() override;
    void Update() override;

private:
    void StartFirebase();
    void InitRemoteConfig();
    void ReadRemoteValues();
    void InitMessaging();
    void OnMessageReceived(const Firebase::FirebaseMessage& message);

    engine::Subscription tokenReceived_, messageReceived_, bannerTypeFetched_;
    std::string lastNotificationText_;
};
