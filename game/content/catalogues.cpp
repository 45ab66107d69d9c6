#include "game/content/catalogues.h"

#include <cassert>

#include "engine/audio/synth/sound_catalogue.h"
#include "engine/core/application.h"
#include "engine/timeline/timeline_loader.h"
#include "game/content/character_visual.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/content/templates.h"

namespace Halcyon {
namespace {
std::unique_ptr<Catalogues> g_catalogues;
}

const engine::TimelineLoader& Catalogues::Timelines() {
    static const engine::TimelineLoader loader = [] {
        engine::TimelineLoader types;
        types.RegisterTrack<Timeline::Bossfight::BossTrack>("BossTrack");
        types.RegisterClip<Timeline::Bossfight::Boss>("Boss");
        return types;
    }();
    return loader;
}

void Catalogues::Load() {
    auto loaded = std::make_unique<Catalogues>();
    loaded->stages.Load(Timelines());
    loaded->characters.Load();
    for (CharacterData& character : loaded->characters.characters) character.visual = Content::CharacterVisual(character);
    loaded->currencies.Load();
    loaded->sounds = std::make_shared<engine::SoundCatalogue>(
        engine::SoundCatalogue::Load(engine::Application::assetsPath() + "/sounds"));
    loaded->audio.Load(loaded->sounds);
    Content::RegisterTemplates(*loaded, loaded->templates);
    g_catalogues = std::move(loaded);
}

Catalogues& Catalogues::Get() {
    assert(g_catalogues && "Catalogues::Load() has not run");
    return *g_catalogues;
}

void Catalogues::CheckSprites() { Get().characters.CheckSprites(); }

bool Catalogues::IsLoaded() { return g_catalogues != nullptr; }

}  // namespace Halcyon
