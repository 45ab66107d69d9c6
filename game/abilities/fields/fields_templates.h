#pragma once
// The looks of the fields, registered with the game's templates; each is one unit across at
// scale 1 and is made a child of its field, which scales it to the field's size:
//   "Guardian Eye Field"  a translucent amber disc with a bright rim and a slowly turning ring of
//                         watching eyes
//   "Time Gazer Field"    a pale blue clock face with a turning ring of hour marks and a sweeping
//                         hand, its motes drifting slowly: time runs slow in there

#include "engine/core/prefab.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Abilities {

inline constexpr const char* kGuardianEyeFieldTemplate = "Guardian Eye Field";
inline constexpr const char* kTimeGazerFieldTemplate = "Time Gazer Field";

void RegisterFieldsTemplates(engine::PrefabRegistry& templates);

}  // namespace Halcyon::Abilities
