#pragma once
// Every catalogue of design data, read once at start-up from the assets. Loading is all or
// nothing: the first bad file stops it with an engine::DesignDataError (or the sound
// definitions' own error) naming the file, the JSON path and what was expected.

#include <memory>

#include "engine/core/prefab_registry.h"
#include "game/flow/currencies.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_database.h"
#include "game/world/character_data.h"

namespace engine {
class SoundCatalogue;
class TimelineLoader;
}  // namespace engine

namespace Halcyon {

struct Catalogues {
    StagesDatabase stages;
    CharactersDatabase characters;
    Currency::CurrenciesDatabase currencies;
    Audio::AudioDatabase audio;
    std::shared_ptr<engine::SoundCatalogue> sounds;
    engine::PrefabRegistry templates;  // every template of the game (content/templates.h)

    // Reads everything under engine::Application::assetsPath() and makes it current.
    static void Load();
    // The loaded catalogues; Load() must have run.
    static Catalogues& Get();
    static bool IsLoaded();
    // Checks what the catalogues name in the sprite atlas, once it is read; throws
    // engine::DesignDataError for the first sprite missing.
    static void CheckSprites();
    // The timeline track and clip types of the game.
    static const engine::TimelineLoader& Timelines();
};

}  // namespace Halcyon
