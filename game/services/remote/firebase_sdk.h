#pragma once
// The remote configuration, analytics and push messaging platform, as the game uses it: exactly
// the calls FireBaseManager makes, behind one interface, so a desktop build can stand in for the
// phone's library (local_firebase.h). Every answer arrives later, on the main thread, handed
// over by DispatchAnswers() once per frame.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace Firebase {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdaterequired, UnavailableOther };
std::string ToString(DependencyStatus status);

// A remote value as the service keeps it: a text, read as the type the caller needs.
struct ConfigValue {
    std::string text;
};

struct FirebaseNotification {
    std::optional<std::string> title;
    std::optional<std::string> body;
};

struct FirebaseMessage {
    std::string from;
    std::optional<FirebaseNotification> notification;
};

inline constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";
inline constexpr int kPermissionGranted = 0;

class FirebaseSdk {
public:
    virtual ~FirebaseSdk() = default;

    // The installed platform; a LocalFirebase over the current data directory until one is installed.
    static FirebaseSdk& Current();
    static void Install(std::unique_ptr<FirebaseSdk> sdk);

    // Runs the answers that have arrived; main thread, once per frame.
    virtual void DispatchAnswers() = 0;

    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

    // Analytics.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;

    // Remote configuration.
    virtual void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> done) = 0;
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(bool succeeded)> done) = 0;
    virtual void ActivateAsync(std::function<void()> done) = 0;
    // The activated value of the key; an empty text when it has none.
    virtual ConfigValue GetValue(const std::string& key) const = 0;

    // Messaging.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    engine::Event<const std::string&> TokenReceived;
    engine::Event<const FirebaseMessage&> MessageReceived;

    // The device's system calls around notifications.
    virtual int SdkInt() const = 0;
    virtual int CheckSelfPermission(const std::string& permission) const = 0;
    virtual void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) = 0;
};

}  // namespace Firebase
