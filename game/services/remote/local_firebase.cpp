/*
 * Answers configuration, analytics and messaging requests from local files and memory.
 * Asynchronous requests post a closure to one queue, and DispatchAnswers later runs it on the
 * caller's side. Configuration moves in two steps: a fetch fills fetched_, and GetValue sees
 * nothing of it until ActivateAsync copies it to active_. Messages that arrive before token
 * registration is enabled wait in a list, then go through the same queue.
 */
#include "game/services/remote/local_firebase.h"

#include <chrono>
#include <cstring>
#include <random>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/services/platform_slot.h"

namespace Firebase {

namespace {
// A function-local static is built on first use, so Current and Install share one slot whatever
// the order in which other static objects are initialised.
PlatformSlot<FirebaseSdk>& Slot() {
    static PlatformSlot<FirebaseSdk> slot;
    return slot;
}
}  // namespace

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. Leaving out a
    // default case lets the compiler warn when a new status is not handled.
    return "UnavailableOther";
}

FirebaseSdk& FirebaseSdk::Current() {
    // The slot supplies the directory; the other settings keep their defaults, so answers take 0.1
    // seconds.
    return Slot().Current([](const std::string& dataDirectory) {
        return std::make_unique<LocalFirebase>(LocalFirebaseSettings{.dataDirectory = dataDirectory});
    });
}

void FirebaseSdk::Install(std::unique_ptr<FirebaseSdk> sdk) { Slot().Install(std::move(sdk)); }

LocalFirebase::LocalFirebase(LocalFirebaseSettings settings) : settings_(std::move(settings)) {}

LocalFirebase::~LocalFirebase() {
    if (analytics_) std::fclose(analytics_);
}

void LocalFirebase::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    answers_.Post(settings_.answerDelay, [this, done = std::move(done)] { done(settings_.dependencyStatus); });
}

void LocalFirebase::SetAnalyticsCollectionEnabled(bool enabled) {
    // Compared with the old state before it is overwritten, so enabling twice records one
    // session_start, while off and on again records another. The flag must be set before LogEvent
    // runs, or its guard would drop the event.
    bool starting = enabled && !collecting_;
    collecting_ = enabled;
    if (starting) LogEvent("session_start");
}

void LocalFirebase::LogEvent(const std::string& name) {
    if (!collecting_ || analyticsFailed_) return;
    const auto path = settings_.dataDirectory / kAnalyticsFile;
    // Opened at the first event and kept open. Append mode preserves the events of earlier runs.
    if (!analytics_) analytics_ = std::fopen(path.c_str(), "a");
    long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The ordered variant keeps "t" ahead of "name". Dumping escapes a line break inside a name,
    // so one event stays one line.
    std::string line = nlohmann::ordered_json{{"t", seconds}, {"name", name}}.dump() + "\n";
    // Evaluated left to right: a failed open skips the write, and a short write skips the flush.
    // The flush result counts too, because buffered bytes may meet a full disk only then.
    bool written = analytics_ && std::fwrite(line.data(), 1, line.size(), analytics_) == line.size() &&
                   std::fflush(analytics_) == 0;
    if (written) return;
    // Once: a full disk must not turn every event into a log line.
    analyticsFailed_ = true;
    engine::Log::Error("Analytics events are no longer recorded: cannot write '" + path.string() +
                       "': " + std::strerror(errno));
}

void LocalFirebase::SetDefaultsAsync(const std::map<std::string, std::string>& defaults, std::function<void()> done) {
    // Replaces the whole set at once rather than merging, so GetValue uses the new defaults even
    // before done is called.
    defaults_ = defaults;
    answers_.Post(settings_.answerDelay, std::move(done));
}

void LocalFirebase::FetchAsync(double, std::function<void(bool)> done) {
    // Every fetch reads afresh: the file plays the remote console.
    answers_.Post(settings_.answerDelay, [this, done = std::move(done)] {
        // Filled apart from fetched_, since reading can fail halfway. After a failure the previous
        // fetch and its flag are untouched and can still be activated.
        std::map<std::string, std::string> values;
        bool ok = ReadRemoteConfig(values);
        if (ok) {
            fetched_ = std::move(values);
            fetchedNew_ = true;
        }
        done(ok);
    });
}

// Fills values key by key and may leave some behind on failure: {"a": "1", "b": 2} stores "a",
// then throws at "b" and returns false. Callers must discard the map in that case.
bool LocalFirebase::ReadRemoteConfig(std::map<std::string, std::string>& values) const {
    const auto path = settings_.dataDirectory / kRemoteConfigFile;
    try {
        std::optional<std::vector<std::uint8_t>> bytes = engine::ReadWholeFile(path, std::size_t{1} << 20);
        // With no file the map stays empty; once activated, it clears the active values and each
        // lookup falls back to the defaults.
        if (!bytes) return true;
        nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end());
        if (!json.is_object()) throw std::runtime_error("expected a JSON object of key to text");
        for (auto& [key, value] : json.items()) {
            if (!value.is_string())
                throw std::runtime_error("/" + key + ": expected a text, found " + value.type_name());
            values[key] = value.get<std::string>();
        }
        return true;
    } catch (const std::exception& e) {
        // nlohmann's parse errors carry the line, column and byte offset.
        engine::Log::Error("Remote Config fetch failed: '" + path.string() + "': " + e.what());
        return false;
    }
}

void LocalFirebase::ActivateAsync(std::function<void()> done) {
    answers_.Post(settings_.answerDelay, [this, done = std::move(done)] {
        // Without a new fetch the active values stay as they are, and done is still called.
        if (fetchedNew_) active_ = fetched_;
        fetchedNew_ = false;
        done();
    });
}

// Active values win over defaults. With default "1" and active "2" for a key the result is "2"; a
// key in neither map gives a default-constructed ConfigValue.
ConfigValue LocalFirebase::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
    return {};
}

void LocalFirebase::SetTokenRegistrationOnInitEnabled(bool enabled) {
    // Only the first enabling call does anything. Disabling neither stops messaging nor brings
    // waiting back.
    if (!enabled || messaging_) return;
    messaging_ = true;
    // Not from the game's seeded generator: a token must not change how a seeded run plays.
    std::random_device device;
    char token[32];
    // Six characters of prefix and two groups of eight hex digits make 22, plus the terminator 23,
    // which fits the 32-byte buffer.
    std::snprintf(token, sizeof token, "local-%08x%08x", device(), device());
    answers_.Post(settings_.answerDelay, [this, t = std::string(token)] { TokenReceived.Invoke(t); });
    // The messages are moved out, so the emptied entries must be cleared afterwards.
    for (FirebaseMessage& m : waitingMessages_) DeliverMessage(std::move(m));
    waitingMessages_.clear();
}

void LocalFirebase::InjectMessage(FirebaseMessage message) {
    if (messaging_)
        DeliverMessage(std::move(message));
    else
        waitingMessages_.push_back(std::move(message));
}

void LocalFirebase::DeliverMessage(FirebaseMessage message) {
    answers_.Post(settings_.answerDelay, [this, m = std::move(message)] { MessageReceived.Invoke(m); });
}

std::optional<FirebaseMessage> LocalFirebase::ParseMessage(const std::string& text, std::string& error) {
    size_t first = text.find('|');
    size_t second = first == std::string::npos ? first : text.find('|', first + 1);
    // The test for a missing second bar comes first because npos + 1 wraps to 0 and would restart
    // the search at the beginning. A third bar is an error, so a body cannot contain one.
    if (second == std::string::npos || text.find('|', second + 1) != std::string::npos || first == 0) {
        error = "expected \"sender|title|body\" (three parts, a sender), got \"" + text + "\"";
        return std::nullopt;
    }
    FirebaseMessage message{.from = text.substr(0, first), .notification = std::nullopt};
    std::string title = text.substr(first + 1, second - first - 1), body = text.substr(second + 1);
    // "shop||Sale" has bars at 4 and 5, giving an empty title and a notification with only a body.
    // "shop||" gives a message with no notification at all.
    if (!title.empty() || !body.empty()) {
        message.notification.emplace();
        if (!title.empty()) message.notification->title = title;
        if (!body.empty()) message.notification->body = body;
    }
    return message;
}

int LocalFirebase::CheckSelfPermission(const std::string& permission) const {
    if (!settings_.notificationsGranted) return -1;
    engine::Log::Info("Notification permission " + permission + " is granted on a desktop; no prompt is shown");
    return kPermissionGranted;
}

// Only counts the request; no answer is posted, so callers must not wait for one.
void LocalFirebase::RequestPermissions(const std::vector<std::string>&, int) { ++permissionRequests_; }

}  // namespace Firebase
