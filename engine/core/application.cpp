/*
 * Keeps three process-wide settings in file-local variables; both path setters strip trailing
 * slashes before storing, so readers can append "/name" directly.
 */
#include "engine/core/application.h"

namespace engine::Application {
namespace {
std::string g_dataPath = ".";
std::string g_assetsPath = "assets";
bool g_headless = false;

// Stops at one character, so "/" survives as the root and an empty path stays empty; "saves//"
// becomes "saves".
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

const std::string& persistentDataPath() { return g_dataPath; }
void SetPersistentDataPath(std::string path) { g_dataPath = WithoutTrailingSeparator(std::move(path)); }
const std::string& assetsPath() { return g_assetsPath; }
void SetAssetsPath(std::string path) { g_assetsPath = WithoutTrailingSeparator(std::move(path)); }
bool isHeadless() { return g_headless; }
void SetHeadless(bool headless) { g_headless = headless; }

}  // namespace engine::Application
