/*
 * Turns SIGINT and SIGTERM into a flag to be polled; the handler does no more, and nothing here
 * clears it.
 */
#include "app/quit_signals.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t g_quitSignalled = 0;

extern "C" void OnQuitSignal(int) { g_quitSignalled = 1; }

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalled() { return g_quitSignalled != 0; }

}  // namespace app
