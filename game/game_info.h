#pragma once
// The game's identity, shown by the executable and used for its data directory.

namespace Halcyon {
inline constexpr const char* kGameName = "Halcyon";
inline constexpr const char* kOrganisation = "Halcyon";
const char* GameVersion();
}  // namespace Halcyon
