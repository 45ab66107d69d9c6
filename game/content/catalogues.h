#pragma once
// Every catalogue of design data, read once at start-up from the assets. Loading is all or
// nothing: the bundled assets must be there (the sprite atlas, the font, the sound
// definitions), and the first bad file stops it with an engine::DesignDataError (or the sound
// definitions' own error) naming the file, the JSON path and what was expected. Names one
// catalogue gives to another's entries (sprites, sounds) are checked once everything is read.
//
// The classes that differ by a design type are registered here too, each registry keyed by its
// type (engine::TypeRegistry): the timeline's tracks and clips by their type name, the field kinds
// by StageType, the abilities by AbilityType, the bosses by BossType. Design data naming a type without a class is refused
// when it loads; an ability or a boss without its classes loads and is refused when it is created.

#include <memory>
#include <string_view>

#include "engine/core/prefab_registry.h"
#include "engine/data/design_checks.h"
#include "game/abilities/abilities_database.h"
#include "game/bossfight/bossfight_data.h"
#include "game/enemies/enemy_data.h"
#include "game/flow/currencies.h"
#include "game/flow/drops/drop_data.h"
#include "game/flow/experience_data.h"
#include "game/flow/stage_data.h"
#include "game/foundation/audio/audio_database.h"
#include "game/ui/shop/coin_shop_data.h"
#include "game/upgrades/upgrade_data.h"
#include "game/world/character_data.h"

namespace engine {
class SoundCatalogue;
class TimelineLoader;
template <class Key, class Signature>
class TypeRegistry;
class GameObject;
}  // namespace engine

namespace Halcyon {

class IFieldBehavior;
namespace Abilities {
class AbilityClasses;
}

struct Catalogues {
    StagesDatabase stages;
    CharactersDatabase characters;
    Currency::CurrenciesDatabase currencies;
    UI::CoinShopDatabase coinShop;
    Audio::AudioDatabase audio;
    Enemy::EnemiesDatabase enemies;
    ExperienceData experience;
    Drop::DropDatabase drops;
    Abilities::AbilitiesDatabase abilities;
    Bossfight::BossfightDatabase bossfights;
    Upgrades::UpgradesDatabase upgrades;
    std::shared_ptr<engine::SoundCatalogue> sounds;
    engine::PrefabRegistry templates;  // every template of the game (content/templates.h)

    // Reads everything under engine::Application::assetsPath() and makes it current.
    static void Load();
    // The loaded catalogues; Load() must have run.
    static Catalogues& Get();
    static bool IsLoaded();
    // The timeline track and clip types of the game.
    static const engine::TimelineLoader& Timelines();
    // The field kind of each stage type (StageFieldManager makes it).
    using FieldKindRegistry = engine::TypeRegistry<StageType, std::unique_ptr<IFieldBehavior>()>;
    static const FieldKindRegistry& FieldKinds();
    // The abilities that have their classes, by AbilityType: the record class each catalogue
    // entry is read into and the behaviour its template carries.
    static const Abilities::AbilityClasses& AbilityClasses();
    // The bosses that have their classes, by BossType: the builder of the template its catalogue
    // entry names (the root gets the boss's EnemyBehavior subclass). A boss without one loads
    // and is refused when it is spawned.
    using BossClassRegistry = engine::TypeRegistry<Bossfight::BossType, void(engine::GameObject&)>;
    static const BossClassRegistry& BossClasses();

    // What names in design data may refer to: sprites of the loaded atlas, sounds of `audio`,
    // stage types with a registered field kind.
    static engine::NameReference Sprites();
    engine::NameReference Sounds() const;
    static engine::NameReference FieldKindNames();
    // ...and kinds of `enemies`.
    engine::NameReference EnemyKinds() const;
    // ...and templates of `templates`, once they are registered.
    engine::NameReference Templates() const;
    void CheckReferences() const;
};

}  // namespace Halcyon
