/*
 * Reads the game's design data into one Catalogues object, checks the names the data uses against
 * what exists, and publishes the object for Get. Load reads independent groups on parallel
 * threads, joins them all, then runs the steps that depend on several groups in a fixed order. The
 * registries that map type names and enum values to classes are function statics, built on first
 * use and shared from then on. NameReference values pair a description with a lookup, which lets
 * each catalogue check its names without knowing where they are defined.
 */
#include "game/content/catalogues.h"

#include <cassert>
#include <exception>
#include <future>
#include <stdexcept>

#include "engine/audio/synth/sound_catalogue.h"
#include "engine/core/application.h"
#include "engine/core/type_registry.h"
#include "engine/render/atlas.h"
#include "engine/render/sprite.h"
#include "engine/timeline/timeline_loader.h"
#include "engine/ui/font.h"
#include "game/abilities/ability_classes.h"
#include "game/abilities/passive/cooldown_ability.h"
#include "game/abilities/passive/damage_ability.h"
#include "game/abilities/passive/damage_reduction_ability.h"
#include "game/abilities/passive/duration_ability.h"
#include "game/abilities/passive/gold_ability.h"
#include "game/abilities/passive/gold_endgame_ability.h"
#include "game/abilities/passive/heal_endgame_ability.h"
#include "game/abilities/passive/magnet_ability.h"
#include "game/abilities/passive/max_hp_ability.h"
#include "game/abilities/passive/move_speed_ability.h"
#include "game/abilities/passive/projectile_speed_ability.h"
#include "game/abilities/passive/restore_hp_ability.h"
#include "game/abilities/passive/size_ability.h"
#include "game/abilities/passive/xp_ability.h"
#include "game/abilities/boomerang/boomerang_ability.h"
#include "game/abilities/boomerang/recoiler_ability.h"
#include "game/abilities/bouncing/ice_shard_ability.h"
#include "game/abilities/bouncing/mace_ball_ability.h"
#include "game/abilities/bouncing/rolling_stone_ability.h"
#include "game/abilities/bouncing/silver_stakes_ability.h"
#include "game/abilities/dagger/flying_dagger_ability.h"
#include "game/abilities/dagger/twin_dagger_ability.h"
#include "game/abilities/fields/guardian_eye_ability.h"
#include "game/abilities/fields/time_zone_ability.h"
#include "game/abilities/lightning/lightning_amulet_ability.h"
#include "game/abilities/lightning/thunder_ring_ability.h"
#include "game/abilities/rays/lunar_projector_ability.h"
#include "game/abilities/rays/solar_magnifier_ability.h"
#include "game/abilities/traps/magic_rune_ability.h"
#include "game/abilities/traps/spiky_trap_ability.h"
#include "game/abilities/stars/shooting_stars_ability.h"
#include "game/abilities/stars/void_star_ability.h"
#include "game/abilities/thrown/fireball_ability.h"
#include "game/abilities/thrown/meteor_ability.h"
#include "game/abilities/weapons/sacred_blade_ability.h"
#include "game/abilities/weapons/scepter_weapon_ability.h"
#include "game/abilities/weapons/sword_weapon_ability.h"
#include "game/abilities/weapons/wand_weapon_ability.h"
#include "game/bossfight/bell/bell_templates.h"
#include "game/bossfight/crab/crab_templates.h"
#include "game/bossfight/mask/mask_templates.h"
#include "game/bossfight/mega_slime/mega_slime_templates.h"
#include "game/bossfight/queen_wasp/queen_wasp_templates.h"
#include "game/bossfight/void/void_templates.h"
#include "game/content/character_visual.h"
#include "game/content/templates.h"
#include "game/enemies/timeline/boss_track.h"
#include "game/enemies/timeline/burst_wave.h"
#include "game/enemies/timeline/camera_track.h"
#include "game/enemies/timeline/continuous_wave.h"
#include "game/enemies/timeline/maintain_wave.h"
#include "game/world/endless_field_behavior.h"
#include "game/world/rect_field_behavior.h"
#include "game/world/strip_field_behavior.h"

namespace Halcyon {
namespace {

// Null until a Load has succeeded; Load assigns it as its last step, so a half-read set is never
// published.
std::unique_ptr<Catalogues> g_catalogues;

// What the game cannot run without, before any design data that names it.
void RequireBundledAssets() {
    std::string atlas = engine::Application::assetsPath() + "/sprites/sprites.json";
    // A result of 0 from the atlas counts as failure, and the message names the path that was
    // tried.
    if (engine::SpriteAtlas::Load(atlas) == 0) throw std::runtime_error("the sprite atlas " + atlas + " cannot be read");
    engine::ui::Font::Require();
}

// One instantiation per field class gives each a plain function of the same signature, which can
// be registered as that stage type's factory.
template <class Field>
std::unique_ptr<IFieldBehavior> MakeField() {
    return std::make_unique<Field>();
}

}  // namespace

const engine::TimelineLoader& Catalogues::Timelines() {
    // The lambda fills the loader once, on the first call; C++ makes that initialisation
    // thread-safe, and later calls return the same const object.
    static const engine::TimelineLoader loader = [] {
        engine::TimelineLoader types;
        // The strings are the type names the loader knows tracks and clips by, so renaming a C++
        // class leaves them alone, while changing a string breaks the timelines that use it.
        types.RegisterTrack<Timeline::Bossfight::BossTrack>("BossTrack");
        types.RegisterClip<Timeline::Bossfight::Boss>("Boss");
        types.RegisterTrack<Timeline::WaveTrack>("WaveTrack");
        types.RegisterClip<Timeline::BurstWave>("BurstWave");
        types.RegisterClip<Timeline::ContinuousWave>("ContinuousWave");
        types.RegisterClip<Timeline::MaintainWave>("MaintainWave");
        types.RegisterTrack<Timeline::CameraTrack>("CameraTrack");
        types.RegisterClip<Timeline::CameraControl>("CameraControl");
        return types;
    }();
    return loader;
}

// A new stage type needs an entry here: FieldKindNames reads these keys, so a stage naming an
// unregistered type is rejected by the reference check.
const Catalogues::FieldKindRegistry& Catalogues::FieldKinds() {
    static const FieldKindRegistry kinds = [] {
        FieldKindRegistry types("stage type");
        types.Register(StageType::Endless, MakeField<EndlessFieldBehavior>);
        types.Register(StageType::VerticalEndless, MakeField<VerticalFieldBehavior>);
        types.Register(StageType::HorizontalEndless, MakeField<HorizontalFieldBehavior>);
        types.Register(StageType::Rect, MakeField<RectFieldBehavior>);
        return types;
    }();
    return kinds;
}

const Abilities::AbilityClasses& Catalogues::AbilityClasses() {
    // Each ability type is tied to the behaviour class that runs it. Class and enum names don't
    // always match, so search by the enum value: TimeGazer runs TimeZoneAbilityBehavior and
    // MoveSpeed runs SportShoesAbilityBehavior.
    static const Abilities::AbilityClasses classes = [] {
        using Type = Abilities::AbilityType;
        Abilities::AbilityClasses types;
        types.Register<Abilities::WandWeaponAbilityBehavior>(Type::WoodenWand);
        types.Register<Abilities::SwordWeaponAbilityBehavior>(Type::SteelSword);
        types.Register<Abilities::ScepterWeaponAvilityBehavior>(Type::AncientScepter);
        types.Register<Abilities::SacredBladeAbilityBehavior>(Type::SacredBlade);
        types.Register<Abilities::FireballAbilityBehavior>(Type::Fireball);
        types.Register<Abilities::MeteorAbilityBehavior>(Type::Meteor);
        types.Register<Abilities::IceShardAbilityBehavior>(Type::IceShard);
        types.Register<Abilities::SilverStakesAbilityBehavior>(Type::SilverStakes);
        types.Register<Abilities::RollingStoneAbilityBehavior>(Type::RollingStone);
        types.Register<Abilities::MaceBallAbilityBehavior>(Type::MaceBall);
        types.Register<Abilities::BoomerangAbilityBehavior>(Type::Boomerang);
        types.Register<Abilities::RecoilerAbilityBehavior>(Type::Recoiler);
        types.Register<Abilities::FlyingDaggerAbilityBehavior>(Type::FlyingDagger);
        types.Register<Abilities::TwinDaggerAbilityBehavior>(Type::TwinDagger);
        types.Register<Abilities::LightningAmuletAbilityBehavior>(Type::LightningAmulet);
        types.Register<Abilities::ThunderRingAbilityBehavior>(Type::ThunderRing);
        types.Register<Abilities::ShootingStarsAbilityBehavior>(Type::ShootingStar);
        types.Register<Abilities::VoidStarAbilityBehavior>(Type::VoidStar);
        types.Register<Abilities::GuardianEyeAbilityBehavior>(Type::GuardianEye);
        types.Register<Abilities::TimeZoneAbilityBehavior>(Type::TimeGazer);
        types.Register<Abilities::SolarMagnifierAbilityBehavior>(Type::SolarMagnifier);
        types.Register<Abilities::LunarProjectorAbilityBehavior>(Type::LunarProjector);
        types.Register<Abilities::MagicRuneAbilityBehavior>(Type::MagicRune);
        types.Register<Abilities::SpikyTrapAbilityBehavior>(Type::SpikyTrap);
        types.Register<Abilities::MagnetAbilityBehavior>(Type::Magnet);
        types.Register<Abilities::SportShoesAbilityBehavior>(Type::MoveSpeed);
        types.Register<Abilities::DamageAbilityBehavior>(Type::Damage);
        types.Register<Abilities::MaxHPAbilityBehavior>(Type::MaxHP);
        types.Register<Abilities::XPAbilityBehavior>(Type::XP);
        types.Register<Abilities::CooldownAbilityBehavior>(Type::Cooldown);
        // This class is named without the Abilities prefix, unlike its neighbours.
        types.Register<RestoreHPAbilityBehavior>(Type::RestoreHP);
        types.Register<Abilities::DamageReductionAbilityBehavior>(Type::DamageReduction);
        types.Register<Abilities::ProjectileSpeedAbilityBehavior>(Type::ProjectileSpeed);
        types.Register<Abilities::SizeAbilityBehavior>(Type::Size);
        types.Register<Abilities::DurationAbilityBehavior>(Type::Duration);
        types.Register<Abilities::GoldAbilityBehavior>(Type::IncreasedGold);
        types.Register<Abilities::HealEndgameAbilityBehavior>(Type::HealEndgame);
        types.Register<Abilities::GoldEndgameAbilityBehavior>(Type::GoldEndgame);
        return types;
    }();
    return classes;
}

const Catalogues::BossClassRegistry& Catalogues::BossClasses() {
    // Six families of three variants make 18 entries. Variants of a family share one builder
    // function and differ only in the type passed to it.
    static const BossClassRegistry classes = [] {
        using Bossfight::BossType;
        BossClassRegistry types("boss type");
        // Each lambda captures its type by value. A reference to the loop variable would dangle by
        // the time a boss is built.
        for (BossType crab : {BossType::Crab, BossType::Crab_Strong, BossType::Crab_Mutated})
            types.Register(crab, [crab](engine::GameObject& o) { Bossfight::BuildCrab(crab, o); });
        for (BossType bell : {BossType::Bell, BossType::Bell_Strong, BossType::Bell_Mutated})
            types.Register(bell, [bell](engine::GameObject& o) { Bossfight::BuildBell(bell, o); });
        for (BossType mask : {BossType::Mask, BossType::Mask_Strong, BossType::Mask_Mutated})
            types.Register(mask, [mask](engine::GameObject& o) { Bossfight::BuildMask(mask, o); });
        for (BossType slime : {BossType::MegaSlime, BossType::MegaSlime_Strong, BossType::MegaSlime_Mutated})
            types.Register(slime, [slime](engine::GameObject& o) { Bossfight::BuildMegaSlime(slime, o); });
        for (BossType wasp : {BossType::QueenWasp, BossType::QueenWasp_Strong, BossType::QueenWasp_Mutated})
            types.Register(wasp, [wasp](engine::GameObject& o) { Bossfight::BuildQueenWasp(wasp, o); });
        for (BossType boss : {BossType::Void, BossType::Void_Strong, BossType::Void_Mutated})
            types.Register(boss, [boss](engine::GameObject& o) { Bossfight::BuildVoid(boss, o); });
        return types;
    }();
    return classes;
}

// Looks in the loaded atlas rather than in a catalogue, so it is static, and it gives useful
// answers only after RequireBundledAssets has run.
engine::NameReference Catalogues::Sprites() {
    return {"a sprite of the atlas (assets/sprites/NAME.svg)", [](std::string_view name) { return bool(engine::Sprite::Find(name)); }};
}

// The lookup captures `this`, so the returned reference must not outlive this Catalogues object.
// Publishing is no problem: moving the unique_ptr leaves the object at the same address.
engine::NameReference Catalogues::Sounds() const {
    return {"a sound of data/audio.json", [this](std::string_view name) { return audio.Contains(name); }};
}

engine::NameReference Catalogues::FieldKindNames() {
    return {"a stage type with a field kind registered in Catalogues::FieldKinds()", [](std::string_view name) {
                // Walks the registered kinds instead of the whole enum, so a valid stage type
                // without a field class still fails.
                for (StageType type : FieldKinds().Keys())
                    if (name == NameOf(type)) return true;
                return false;
            }};
}

engine::NameReference Catalogues::EnemyKinds() const {
    return {"an enemy of data/enemies.json", [this](std::string_view name) {
                // Compares with the names of the enemies actually read, so an enum value that has
                // no entry in the data isn't accepted.
                for (const Enemy::EnemyData& e : enemies.enemies)
                    if (name == Enemy::NameOf(e.Type())) return true;
                return false;
            }};
}

engine::NameReference Catalogues::Templates() const {
    // Asks the registry when called, so a check made before RegisterTemplates has filled it would
    // find no names.
    return {"a registered template", [this](std::string_view name) { return templates.Contains(name); }};
}

// Covers the references that can be settled before templates exist; Load checks the template names
// of drops and boss fights afterwards. Needs the atlas and every group read, since stages point at
// enemies and enemies at sounds.
void Catalogues::CheckReferences() const {
    engine::NameReference sprites = Sprites(), soundNames = Sounds();
    stages.CheckReferences(sprites, FieldKindNames());
    engine::NameReference enemyKinds = EnemyKinds();
    // Each stage's timeline is checked twice, for the enemies its waves name and for its boss
    // clips; the "data/" path tells the checks which file they are looking at.
    for (const StageData& stage : stages.stages) {
        Timeline::CheckWaveTracks(*stage.Timeline(), "data/" + stage.timeline, enemyKinds);
        bossfights.CheckBossClips(*stage.Timeline(), "data/" + stage.timeline);
    }
    currencies.CheckReferences(sprites);
    characters.CheckReferences(sprites);
    coinShop.CheckReferences(sprites);
    upgrades.CheckReferences(sprites);
    enemies.CheckReferences(sprites, soundNames);
    abilities.CheckReferences(sprites);
}

// Each group reads only catalogues of its own, so the groups read side by side: reading and
// checking the design data was the larger part of the start-up once the atlas's pages were
// mapped. What needs the atlas or another group's catalogue (looks, references, templates) waits
// for all of them. Every group ends before any error leaves, and the first in the order below
// is the one reported, as when they were read one after another.
void Catalogues::Load() {
    // Filled in a local object, so an error on the way leaves the catalogues published before, or
    // none, as they were.
    auto loaded = std::make_unique<Catalogues>();
    Catalogues& c = *loaded;
    // Fetched before the threads start; the stages group then only reads the finished loader.
    const engine::TimelineLoader& timelines = Timelines();
    // launch::async starts the read on a thread of its own. The default policy could defer it
    // until get(), and the groups would then run one after another.
    auto group = [](auto read) { return std::async(std::launch::async, read); };
    // The order of this array is the order in which errors are considered. Inside a group the
    // reads run in sequence, and an exception skips the rest of that group.
    std::future<void> groups[] = {
        group([&c, &timelines] { c.stages.Load(timelines); }),
        group([&c] {
            c.characters.Load();
            c.currencies.Load();
            c.coinShop.Load();
            c.upgrades.Load();
        }),
        group([&c] {
            // The sounds must be read before audio, which loads against them; that dependency
            // keeps both in one group.
            c.sounds = std::make_shared<engine::SoundCatalogue>(
                engine::SoundCatalogue::Load(engine::Application::assetsPath() + "/sounds"));
            c.audio.Load(c.sounds);
        }),
        group([&c] {
            c.enemies.Load();
            c.experience.Load();
            c.drops.Load();
            c.abilities.Load();
            c.bossfights.Load();
        }),
    };
    std::exception_ptr first;
    try {
        // Runs on the calling thread while the groups read. Its error is stored instead of thrown,
        // so it is reported ahead of any group's but doesn't cut short the wait for them.
        RequireBundledAssets();
    } catch (...) {
        first = std::current_exception();
    }
    for (std::future<void>& read : groups) {
        try {
            // get() waits for the group and rethrows what it threw. Catching inside the loop lets
            // the remaining groups be joined as well.
            read.get();
        } catch (...) {
            // Later errors are dropped: if both the atlas and the enemies fail, only the atlas
            // error is reported.
            if (!first) first = std::current_exception();
        }
    }
    // No group is running any more, so unwinding can destroy the catalogues they were writing to.
    if (first) std::rethrow_exception(first);
    // Visuals are made after the join because they need the atlas as well as the characters.
    for (CharacterData& character : c.characters.characters) character.visual = Content::CharacterVisual(character);
    c.CheckReferences();
    // Comes after the reference check, so templates are registered from data whose names have been
    // resolved, and before the two checks below, which look names up in the filled registry.
    Content::RegisterTemplates(c, c.templates);
    c.drops.CheckReferences(c.Templates());
    c.bossfights.CheckReferences(c.Templates());
    // A repeated Load destroys the previous object here, so references taken from an earlier Get()
    // become invalid.
    g_catalogues = std::move(loaded);
}

Catalogues& Catalogues::Get() {
    // The assert disappears in builds with NDEBUG, where calling this before Load dereferences
    // null; code that may run that early should ask IsLoaded() first.
    assert(g_catalogues && "Catalogues::Load() has not run");
    return *g_catalogues;
}

bool Catalogues::IsLoaded() { return g_catalogues != nullptr; }

}  // namespace Halcyon
