/*
 * Supplies the version text returned to callers of GameVersion.
 */
#include "game/game_info.h"

namespace Halcyon {
const char* GameVersion() { return "0.1.0"; }
}  // namespace Halcyon
