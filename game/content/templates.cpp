#include "game/content/templates.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/flow/drops/drop_templates.h"
#include "game/world/character_data.h"
#include "game/enemies/enemy_template_builder.h"
#include "game/ui/hud/text_indicator_behavior.h"

namespace Halcyon::Content {

void RegisterTemplates(const Catalogues& data, engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kAudioSourceTemplate, [](engine::GameObject& o) { o.AddComponent<engine::AudioSource>(); }));
    templates.Register(engine::Prefab(kPlayerTemplate, BuildPlayer));
    templates.Register(engine::Prefab(UI::kTextIndicatorTemplate, UI::BuildTextIndicator));
    for (const CharacterData& character : data.characters.characters) templates.Register(character.visual);
    for (const Enemy::EnemyData& row : data.enemies.enemies) templates.Register(Enemy::BuildEnemyTemplate(row));
    templates.Register(Abilities::BuildPlayerBoltTemplate());
    for (engine::Prefab& pickup : Drop::BuildDropTemplates()) templates.Register(std::move(pickup));
}

}  // namespace Halcyon::Content
