#pragma once
// The game's templates, registered by name once the catalogues are read. Every template goes
// through here: the checks that walk all of them (a walking body must not fall, ...) then
// cover a new player, enemy or projectile template without new test code.

namespace engine {
class PrefabRegistry;
}

namespace Halcyon {

struct Catalogues;

inline constexpr const char* kAudioSourceTemplate = "Audio Source";

namespace Content {

void RegisterTemplates(const Catalogues& data, engine::PrefabRegistry& templates);

}  // namespace Content
}  // namespace Halcyon
