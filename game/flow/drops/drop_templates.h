#pragma once
// The templates of the pickups, one per kind, registered with the game's templates; the drop
// catalogue names them. Each is a root with its DropBehavior kind and authored values, and a
// drawn part under it (which bobs).

#include <vector>

#include "engine/core/prefab.h"

namespace Halcyon::Drop {

std::vector<engine::Prefab> BuildDropTemplates();

}  // namespace Halcyon::Drop
