/*
 * Fills the prefab registry once the catalogues are loaded, so that later code can make objects by
 * template name. Fixed templates come straight from builder functions, while characters, enemies,
 * bosses and abilities are registered by walking their catalogue rows. Bosses and abilities go
 * through a class registry keyed by type, and a row whose type has no class there is passed over.
 * The spawner's boss path looks its templates up here, so registration has to come before the
 * first boss is spawned.
 */
#include "game/content/templates.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/type_registry.h"
#include "game/abilities/ability_classes.h"
#include "game/abilities/projectiles/player_bolt_template.h"
#include "game/abilities/boomerang/boomerang_templates.h"
#include "game/abilities/bouncing/bouncing_templates.h"
#include "game/abilities/dagger/dagger_templates.h"
#include "game/abilities/fields/fields_templates.h"
#include "game/abilities/lightning/lightning_templates.h"
#include "game/abilities/rays/rays_templates.h"
#include "game/abilities/stars/stars_templates.h"
#include "game/abilities/thrown/thrown_templates.h"
#include "game/abilities/traps/traps_templates.h"
#include "game/abilities/weapons/weapon_templates.h"
#include "game/bossfight/bossfight_templates.h"
#include "game/bossfight/crab/crab_templates.h"
#include "game/bossfight/mask/mask_templates.h"
#include "game/bossfight/mega_slime/mega_slime_templates.h"
#include "game/content/catalogues.h"
#include "game/content/player_template.h"
#include "game/flow/drops/drop_templates.h"
#include "game/world/character_data.h"
#include "game/world/fence_templates.h"
#include "game/enemies/enemy_template_builder.h"
#include "game/ui/abilities/abilities_indicators_list_behavior.h"
#include "game/ui/abilities/ability_card_behavior.h"
#include "game/ui/hud/text_indicator_behavior.h"

namespace Halcyon::Content {

void RegisterTemplates(const Catalogues& data, engine::PrefabRegistry& templates) {
    templates.Register(engine::Prefab(kAudioSourceTemplate, [](engine::GameObject& o) { o.AddComponent<engine::AudioSource>(); }));
    templates.Register(engine::Prefab(kPlayerTemplate, BuildPlayer));
    templates.Register(engine::Prefab(UI::kTextIndicatorTemplate, UI::BuildTextIndicator));
    templates.Register(engine::Prefab(Abilities::UI::kAbilityCardTemplate, Abilities::UI::BuildAbilityCard));
    templates.Register(Abilities::UI::AbilityIndicatorTemplate());
    for (const CharacterData& character : data.characters.characters) templates.Register(character.visual);
    // One template per catalogue row. The enemy spawner's pools do not fetch these: they call
    // BuildEnemyTemplate on the row again, so a change to how enemies are built belongs in that
    // builder, where both uses pick it up.
    for (const Enemy::EnemyData& row : data.enemies.enemies) templates.Register(Enemy::BuildEnemyTemplate(row));
    templates.Register(Abilities::BuildPlayerBoltTemplate());
    Abilities::RegisterWeaponTemplates(templates);
    Abilities::RegisterThrownTemplates(templates);
    Abilities::RegisterBouncingTemplates(templates);
    Abilities::RegisterBoomerangTemplates(templates);
    Abilities::RegisterDaggerTemplates(templates);
    Abilities::RegisterLightningTemplates(templates);
    Abilities::RegisterStarsTemplates(templates);
    Abilities::RegisterFieldsTemplates(templates);
    Abilities::RegisterRaysTemplates(templates);
    Abilities::RegisterTrapsTemplates(templates);
    // The returned list is a temporary that lives until the loop ends, so each pickup can be moved
    // out of it instead of copied.
    for (engine::Prefab& pickup : Drop::BuildDropTemplates()) templates.Register(std::move(pickup));
    templates.Register(BuildRoundFenceTemplate());
    templates.Register(BuildRectFenceTemplate());
    templates.Register(Bossfight::BuildEnemyProjectileTemplate());
    templates.Register(Bossfight::BuildWavyEnemyProjectileTemplate());
    templates.Register(Bossfight::BuildWarningCircleTemplate());
    templates.Register(Bossfight::BuildEarthSpikeTemplate());
    templates.Register(Bossfight::BuildMaskHandTemplate());
    // One builder makes both mask projectiles and the flag picks the variant, so both calls are
    // needed for both to be registered.
    templates.Register(Bossfight::BuildMaskProjectileTemplate(false));
    templates.Register(Bossfight::BuildMaskProjectileTemplate(true));
    templates.Register(Bossfight::BuildMegaSlimeSwordTemplate());
    // A boss's template is its class's builder; a boss without a class has no template yet.
    for (const Bossfight::BossfightData& entry : data.bossfights.bossfights) {
        Bossfight::BossType type = entry.BossType();
        // Skipping here is what EnemiesSpawner::CanSpawnBoss later detects: it finds no template
        // under the entry's name, logs the boss and refuses the spawn.
        if (!Catalogues::BossClasses().Contains(type)) continue;
        // The type is captured by value because the builder is kept in the registry and outlives
        // this loop's variables.
        templates.Register(engine::Prefab(entry.BossTemplate(), [type](engine::GameObject& o) {
            Catalogues::BossClasses().Create(type, o);
        }));
    }
    // An ability's template carries its behaviour; one without its classes has none to carry.
    for (const Abilities::AbilityEntry& entry : data.abilities.abilities) {
        Abilities::AbilityType type = entry.record->AbilityType();
        // Tested before registering, so the builder below is only ever stored for a type that
        // AbilityClasses can add a behaviour for.
        if (!Catalogues::AbilityClasses().Contains(type)) continue;
        templates.Register(engine::Prefab(entry.record->TemplateObject(), [type](engine::GameObject& o) {
            Catalogues::AbilityClasses().AddBehavior(type, o);
        }));
    }
}

}  // namespace Halcyon::Content
