/*
 * Brings the platform up in a chain of callbacks and copies the remote values into fields the game
 * can read at once. Awake starts the dependency check; its success starts remote configuration and
 * messaging, and the configuration goes through fetch, then activation, then ReadRemoteValues.
 * Update drives all of it, since answers run only when the sdk is told to dispatch them. The typed
 * getters share one convention: an empty text means the key has no value, so the caller's fallback
 * is returned.
 */
#include "game/services/remote/fire_base_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/services/remote/firebase_sdk.h"

engine::Ref<FireBaseManager> FireBaseManager::instance;
// Set only once the dependency check reports Available. After a failed check it stays false, so a
// later StartFirebase checks again.
bool FireBaseManager::firebaseInitialized = false;

namespace {

// Asked for anew at each use instead of being kept, so a platform installed later is the one that
// gets the calls.
Firebase::FirebaseSdk& Sdk() { return Firebase::FirebaseSdk::Current(); }

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The remote value's text, or empty with the warning every missing key gets.
std::string RemoteText(const std::string& key) {
    std::string text = Sdk().GetValue(key).text;
    if (text.empty())
        engine::Log::Warning("⚠️ Remote Config key '" + key + "' không tồn tại hoặc chưa được set, trả fallback.");
    return text;
}

void UnreadableValue(const std::string& key, const std::string& text, const char* expected) {
    engine::Log::Warning("Remote Config key '" + key + "' holds \"" + text + "\", not " + expected +
                         "; the fallback is used");
}

}  // namespace

std::string FireBaseManager::GetString(const std::string& key, const std::string& fallback) {
    std::string text = RemoteText(key);
    return text.empty() ? fallback : text;
}

int FireBaseManager::GetInt(const std::string& key, int fallback) {
    std::string text = RemoteText(key);
    if (text.empty()) return fallback;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "3.5" stops at the point and falls back instead of
    // reading as 3. A number beyond 64 bits also falls back.
    if (error != std::errc() || end != text.data() + text.size()) {
        UnreadableValue(key, text, "a whole number");
        return fallback;
    }
    // Only the low 32 bits survive, so 4294967297 comes back as 1 and not as the fallback.
    return int32_t(uint32_t(uint64_t(value)));  // narrowed like the platform's 64-bit values are
}

bool FireBaseManager::GetBoolean(const std::string& key, bool fallback) {
    std::string text = RemoteText(key);
    if (text.empty()) return fallback;
    std::string lower = text;
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // outside ASCII can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* yes : {"true", "1", "yes", "on", "t", "y"})
        if (lower == yes) return true;
    for (const char* no : {"false", "0", "no", "off", "f", "n"})
        if (lower == no) return false;
    UnreadableValue(key, text, "a boolean");
    return fallback;
}

// With a known type the callback runs inside this call, before it returns; otherwise it waits for
// ReadRemoteValues to raise the event. Callers have to cope with both.
void FireBaseManager::OnGetBannerTypeFetched(BannerTypeCallback callback) {
    if (!bannerTypeKey.empty()) {
        callback(bannerTypeKey);
        return;
    }
    bannerTypeFetched_ = OnBannerTypeFetched.Subscribe(std::move(callback));  // the one subscriber
}

std::string FireBaseManager::ToLowerUnderscore(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Works byte by byte and keeps the length: "Time 63-Lvl 4" becomes "time_63_lvl_4".
        c = char(std::tolower(static_cast<unsigned char>(c)));
        if (c == ' ' || c == '-') c = '_';
    }
    return out;
}

void FireBaseManager::LogEvent(const std::string& eventName, const std::string& message) {
    // Only the message is normalized; the event name keeps its case and spaces, so "Die" with "Lvl
    // 4" sends "Die_lvl_4".
    std::string name = eventName + "_" + ToLowerUnderscore(message);
    engine::Log::Info("LogEvent " + name);
    Sdk().LogEvent(name);
}

void FireBaseManager::Awake() {
    // A duplicate leaves before StartFirebase, so it never begins a second start-up chain.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    // The root is what gets kept, because this component may sit on a child and would go with its
    // parents at a scene change.
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    StartFirebase();
}

void FireBaseManager::Update() {
    // The check keeps a duplicate still awaiting destruction from dispatching the shared answers a
    // second time in a frame.
    if (instance.get() == this) Sdk().DispatchAnswers();
}

void FireBaseManager::StartFirebase() {
    if (firebaseInitialized) return;
    // The answer may arrive after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    engine::Ref<FireBaseManager> self(*this);
    Sdk().CheckAndFixDependenciesAsync([self](Firebase::DependencyStatus status) {
        if (!self) return;
        if (status != Firebase::DependencyStatus::Available) {
            engine::Log::Error("❌ Could not resolve Firebase dependencies: " + Firebase::ToString(status));
            return;
        }
        engine::Log::Info("✅ Firebase is ready!");
        Sdk().SetAnalyticsCollectionEnabled(true);
        firebaseInitialized = true;
        self->InitRemoteConfig();
        self->InitMessaging();
    });
}

void FireBaseManager::InitRemoteConfig() {
    engine::Ref<FireBaseManager> self(*this);
    // The defaults are empty on purpose of no key having one: a missing key reads as an empty
    // text, and the getters' fallbacks take over.
    Sdk().SetDefaultsAsync({}, [] { engine::Log::Info("Default Remote Config values set."); });
    // A cache age of zero: every start fetches fresh values. A failed fetch still activates,
    // which keeps the values activated last.
    Sdk().FetchAsync(0, [self](bool) {
        engine::Log::Info("Remote Config fetch completed.");
        // GetValue returns activated values only, so the fields are read in this callback and not
        // straight after the fetch.
        Sdk().ActivateAsync([self] {
            engine::Log::Info("Remote Config activated!");
            if (self) self->ReadRemoteValues();
        });
    });
}

void FireBaseManager::ReadRemoteValues() {
    bannerTypeKey = GetString("banner_type_key");
    // Subscribers run here, before the lines below, so inside the callback countOpen and the ids
    // still hold their earlier values.
    OnBannerTypeFetched.Invoke(bannerTypeKey);
    countOpen = GetInt("count_open_game");
    idBannerAndroid = GetString("id_banner_android_key");
    idInterAndroid = GetString("id_inter_android_key");
    idOpenAppAndroid = GetString("id_open_app_android_key");
    idNativedAndroid = GetString("id_native_android_key");
    idBannerIOS = GetString("id_banner_ios_key");
    idInterIOS = GetString("id_inter_ios_key");
    idOpenIOS = GetString("id_open_ios_key");
    idNativedIOS = GetString("id_native_ios_key");
    // The fallback repeats the field's built-in default, so a missing key leaves 3 seconds instead
    // of dropping to 0.
    advertisingDisplayTime = GetInt("ads_display_time_key", 3);
    engine::Log::Info("banner_type_key: " + bannerTypeKey);
    engine::Log::Info(std::string("isAppOpenAds: ") + BoolText(isAppOpenAds));
    engine::Log::Info("countOpen: " + std::to_string(countOpen));
}

void FireBaseManager::InitMessaging() {
    engine::Log::Info("Init Firebase Notification");
    Sdk().SetTokenRegistrationOnInitEnabled(true);
    messageReceived_ =
        Sdk().MessageReceived.Subscribe([this](const Firebase::FirebaseMessage& m) { OnMessageReceived(m); });
    // The token is a credential: it never goes into the log.
    tokenReceived_ = Sdk().TokenReceived.Subscribe(
        [](const std::string&) { engine::Log::Info(std::string(TAG) + " registration token received"); });
    RequestNotificationPermission();
}

void FireBaseManager::OnMessageReceived(const Firebase::FirebaseMessage& message) {
    engine::Log::Info(std::string(TAG) + " Đã nhận thông báo từ: " + message.from);
    const auto& n = message.notification;
    // Either the notification or its title may be absent, and both cases give the placeholder. A
    // message with the title "Hi" and no body is stored as "Hi", a line break and the body's
    // placeholder.
    std::string title = n && n->title ? *n->title : "(Không có tiêu đề)";
    std::string body = n && n->body ? *n->body : "(Không có nội dung)";
    lastNotificationText_ = title + "\n" + body;
}

void FireBaseManager::RequestNotificationPermission() {
    // Android asks for this permission at run time from API level 33 on; up to 32 there is nothing
    // to request.
    constexpr int kLastVersionWithoutThePermission = 32;
    if (Sdk().SdkInt() <= kLastVersionWithoutThePermission) return;
    // Once the permission is granted, later starts pass here without asking again.
    if (Sdk().CheckSelfPermission(Firebase::kPostNotifications) != Firebase::kPermissionGranted)
        Sdk().RequestPermissions({Firebase::kPostNotifications}, kNotificationRequestCode);
}
