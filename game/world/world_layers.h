#pragma once
// Drawing layers of the world, lowest first: the field's ground and walls under everything, the
// spotlight on the ground just above them, marks on the ground (warning circles) over the light,
// the pickups lying on the ground, the enemies under everything else standing (so that the player, its shots and a fence are never
// lost in a crowd), the darkness over every world sprite. The interface
// draws in its own overlay pass, over all of them.

#include "engine/render/renderer.h"

namespace Halcyon::WorldLayers {

constexpr int kField = -100;
constexpr int kSpotlight = -90;
constexpr int kGroundMarks = -80;  // warnings painted on the ground, under everything standing
constexpr int kPickups = -20;       // gems, coins and the rest lying on the ground, under the crowd
constexpr int kEnemies = -10;       // the crowd; the characters and shots are on the default layer, 0
constexpr int kDarkness = 100;

// The crowd overlaps as it stands: whoever is lower on the screen is drawn in front (their
// shadows, one order lower, stay under all of them). Set by every scene that draws the crowd;
// calling it again is harmless.
inline void SetUpSorting() { engine::SortingLayers::SortByHeight(kEnemies); }

}  // namespace Halcyon::WorldLayers
