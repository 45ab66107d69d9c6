#pragma once
// The command line of the desktop's service stand-ins, kept apart from the rest of the options:
//   --ads fill|nofill|fail|off        what every ad load returns (default fill)
//   --consent required|not-required   whether the ad consent dialog is needed (default: required
//                                     with a window, not required headless, so automation is never
//                                     covered by the dialog unless it asks for it); it runs once
//                                     per data directory
//   --push "sender|title|body"        a push message to deliver once messaging has started (repeatable)
//   --store approve|cancel|fail       how the local store answers a confirmed purchase (default approve)

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

struct ServiceOptions {
    std::string ads = "fill";  // = fill
    std::string consent;       // = ""  by the window: required with one, not required headless
    std::vector<std::string> pushes;
    std::string store = "approve";  // = approve
};

void AddServiceOptions(CLI::App& cli, ServiceOptions& options);

// Installs the advertising, remote-configuration and store stand-ins over the persistent data directory.
void InstallServices(const ServiceOptions& options, bool windowed);

}  // namespace app
