#pragma once
// Process-wide facts about the running application, set once by the executable at start-up
// (tests set them as they need): where the player's data lives, where the staged assets are,
// and whether there is a display.

#include <string>

namespace engine::Application {

// The persistent data directory, without a trailing separator.
const std::string& persistentDataPath();
void SetPersistentDataPath(std::string path);

// The staged asset tree (fonts/, sprites/, sounds/, data/).
const std::string& assetsPath();
void SetAssetsPath(std::string path);

bool isHeadless();
void SetHeadless(bool headless);

}  // namespace engine::Application
