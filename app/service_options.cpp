/*
 * Describes the service flags to the command-line parser and later turns the parsed values into
 * installed services. AddServiceOptions binds each flag to a field of the caller's ServiceOptions,
 * which must therefore live until parsing is done. InstallServices comes after a successful parse,
 * because it relies on the checks made there.
 */
#include "app/service_options.h"

#include <CLI/CLI.hpp>

#include "engine/core/application.h"
#include "game/services/ads/house_ads.h"
#include "game/services/remote/local_firebase.h"
#include "game/services/store/local_store.h"

namespace app {

void AddServiceOptions(CLI::App& cli, ServiceOptions& o) {
    cli.add_option("--ads", o.ads, "What ad loads return: fill, nofill, fail or off")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "off"}))
        ->capture_default_str();
    cli.add_option("--consent", o.consent,
                   "Whether ads need consent first: required or not-required (default: required with a window)")
        ->check(CLI::IsMember({"required", "not-required"}));
    // A CLI11 check accepts a value by returning an empty text and shows anything else as the
    // error, so a malformed message stops the parse.
    cli.add_option("--push", o.pushes, "A push message \"sender|title|body\" to deliver (repeatable)")
        ->check([](const std::string& text) {
            std::string error;
            return Firebase::LocalFirebase::ParseMessage(text, error) ? std::string() : error;
        });
    cli.add_option("--store", o.store,
                   "How the local store answers a confirmed purchase: approve, cancel (the payment is called off) or fail")
        ->check(CLI::IsMember({"approve", "cancel", "fail"}))
        ->capture_default_str();
}

void InstallServices(const ServiceOptions& o, bool windowed) {
    // An empty consent means the flag was not given, and the window decides. "required" without a
    // window still gives true, and "not-required" with one gives false.
    MobileAds::HouseAdsSettings ads{.fill = *MobileAds::ParseAdFill(o.ads),
                                    .consentRequired = o.consent.empty() ? windowed : o.consent == "required"};
    MobileAds::AdsSdk::Install(std::make_unique<MobileAds::HouseAds>(ads));

    auto firebase = std::make_unique<Firebase::LocalFirebase>(
        Firebase::LocalFirebaseSettings{.dataDirectory = engine::Application::persistentDataPath()});
    std::string unused;
    // Messages go in before Install, since the move below leaves `firebase` null. Each text
    // already passed ParseMessage during parsing, so its error text is not needed.
    for (const std::string& push : o.pushes)
        firebase->InjectMessage(*Firebase::LocalFirebase::ParseMessage(push, unused));
    Firebase::FirebaseSdk::Install(std::move(firebase));

    Purchasing::LocalStore::Install(std::make_unique<Purchasing::LocalStore>(Purchasing::LocalStoreSettings{
        .answer = *Purchasing::ParseStoreAnswer(o.store), .dataDirectory = engine::Application::persistentDataPath()}));
}

}  // namespace app
