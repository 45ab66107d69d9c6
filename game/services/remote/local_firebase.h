#pragma once
// LocalFirebase: the desktop's stand-in for the remote configuration, analytics and messaging
// platform, keeping everything in the persistent data directory:
//   remote configuration  remote_config.json, a JSON object of key to text, read at every fetch;
//                         no file is a fetch that succeeds with nothing set; a malformed one is a
//                         failed fetch, logged with the file and the position
//   analytics             analytics.jsonl, one line {"t": <unix seconds>, "name": "..."} per
//                         event, flushed at once; a failed write is logged once, never thrown
//   messaging             a made-up token; messages come from InjectMessage (tests, --push)
//   notifications         a desktop grants them without a prompt, so nothing is ever asked
// Answers arrive answerDelay seconds of real time after the request.

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/answer_queue.h"
#include "game/services/remote/firebase_sdk.h"

namespace Firebase {

struct LocalFirebaseSettings {
    std::filesystem::path dataDirectory{};                 // = required
    DependencyStatus dependencyStatus = DependencyStatus::Available;  // = Available
    double answerDelay = 0.1;                              // = 0.1  seconds of real time
    int sdkInt = 33;                                       // = 33  the system version it claims
    bool notificationsGranted = true;                      // = true  a desktop never asks
};

class LocalFirebase final : public FirebaseSdk {
public:
    static constexpr const char* kRemoteConfigFile = "remote_config.json";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    explicit LocalFirebase(LocalFirebaseSettings settings);
    ~LocalFirebase() override;

    // A message from outside, delivered once messaging has started.
    void InjectMessage(FirebaseMessage message);
    // "sender|title|body"; an empty title or body means the notification has none.
    static std::optional<FirebaseMessage> ParseMessage(const std::string& text, std::string& error);

    int permissionRequests() const { return permissionRequests_; }

    void DispatchAnswers() override { answers_.Deliver(); }
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    // Switching collection on records a "session_start", as the phone's library does by itself.
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name) override;
    void SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(bool succeeded)> done) override;
    void ActivateAsync(std::function<void()> done) override;
    ConfigValue GetValue(const std::string& key) const override;
    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    int SdkInt() const override { return settings_.sdkInt; }
    int CheckSelfPermission(const std::string& permission) const override;
    void RequestPermissions(const std::vector<std::string>& permissions, int requestCode) override;

private:
    bool ReadRemoteConfig(std::map<std::string, std::string>& values) const;
    void DeliverMessage(FirebaseMessage message);

    LocalFirebaseSettings settings_;
    engine::AnswerQueue answers_;
    bool collecting_ = false;
    std::FILE* analytics_ = nullptr;
    bool analyticsFailed_ = false;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool fetchedNew_ = false;
    bool messaging_ = false;
    std::vector<FirebaseMessage> waitingMessages_;
    int permissionRequests_ = 0;
};

}  // namespace Firebase
