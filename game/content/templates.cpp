#include "game/content/templates.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"

namespace Halcyon::Content {

void RegisterTemplates(const Catalogues&, engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kAudioSourceTemplate, [](engine::GameObject& o) { o.AddComponent<engine::AudioSource>(); }));
}

}  // namespace Halcyon::Content
