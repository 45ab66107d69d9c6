#pragma once
// Ctrl-C (SIGINT) and SIGTERM are a request to quit like the window's close button: the frame
// loops see it after the current frame and end the run the usual way, so the quit save happens
// on every path (window, headless, script). A second signal while the first is pending is the
// same request.

namespace app {

// Installs the handlers. Call before anything else installs its own (SDL keeps handlers it finds).
void InstallQuitSignals();
// True once SIGINT or SIGTERM has arrived.
bool QuitSignalled();

}  // namespace app
