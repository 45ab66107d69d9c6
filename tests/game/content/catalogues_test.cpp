// Every entry of every shipped catalogue, one case each and named after it: new content is
// tested by these cases without new test code. The cases are listed from the files themselves;
// the checks run on the catalogues as the game loads them (all or nothing, references resolved).

#include "game/content/catalogues.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/data/design_data.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/serialization/record_text.h"
#include "game/abilities/abilities_save.h"
#include "game/abilities/ability_classes.h"
#include "game/abilities/ability_creation.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/world/boss_fence_behavior.h"
#include "game/enemies/enemy_template_builder.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/save/string_hash.h"
#include "game/foundation/physics_layers.h"
#include "game/foundation/pool/pool_object.h"

namespace Halcyon {
namespace {

// One row of a catalogue as a test parameter. The index is the row's position in its file, counted
// from 0; the suites that look rows up by index rely on the loaded catalogue keeping that order.
struct Entry {
    int index;
    std::string name;  // as the catalogue names it
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Entry.
// Without it a failing case would print the bytes of the struct instead of the entry's name.
void PrintTo(const Entry& e, std::ostream* out) { *out << e.name; }

// gtest takes only letters, digits and underscores in a case name, and wants each name non-empty
// and unique within its suite. Everything else is dropped, so "Ice Bolt-2" becomes "IceBolt2"; two
// entries that differ only in dropped characters would collide and stop the test program at start.
std::string CaseName(const ::testing::TestParamInfo<Entry>& info) {
    std::string out;
    // The cast matters for names with bytes above 127: where char is signed they are negative, and
    // std::isalnum is undefined for negative values other than EOF.
    for (char c : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') out += c;
    return out;
}

// The entries of a list in a shipped file, read without the rest of the game.
template <class Database>
std::vector<Entry> EntriesOf(const char* file, std::function<std::vector<std::string>(const Database&)> names) {
    // gtest calls the generators while it registers the cases, before any SetUpTestSuite has run,
    // so the assets path has to be set here as well as in the fixture.
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Database database;
    engine::LoadDesignData(file, database);
    std::vector<Entry> entries;
    // The size is read before the push, so the first entry gets index 0, the second 1, and so on
    // in the order the names function returns them. That function must therefore list every row
    // and neither sort nor skip.
    for (const std::string& name : names(database)) entries.push_back({int(entries.size()), name});
    return entries;
}

// Common base of the parameterized suites. The parameter says which entry to check; the entry
// itself is read from the loaded catalogues, not from the database that listed the cases.
class ShippedCatalogueTest : public ::testing::TestWithParam<Entry> {
protected:
    // Runs once for each derived suite, while the catalogues are shared by the whole process: the
    // first suite to run loads them and the later ones find them loaded. Each suite has to be able
    // to do it, since a test filter may leave any one of them to run alone. The path comes first
    // because the load reads from it.
    static void SetUpTestSuite() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        if (!Catalogues::IsLoaded()) Catalogues::Load();
    }
    static Catalogues& Loaded() { return Catalogues::Get(); }
};

// Stages.

class StageEntryTest : public ShippedCatalogueTest {};

TEST_P(StageEntryTest, HasItsTimelineAndItsPreview) {
    const StageData& stage = Loaded().stages.GetStage(GetParam().index);
    // Ties the index to the name: if the loaded order differed from the file's, this would stop
    // the case before it checked another stage's data under this name.
    ASSERT_EQ(stage.DisplayName(), GetParam().name);
    ASSERT_NE(stage.Timeline(), nullptr);
    // The sprite is looked up by the name in the record, and that name is printed on failure, so
    // the message says which picture is missing.
    EXPECT_TRUE(engine::Sprite::Find(stage.StagePreview())) << stage.StagePreview();
    EXPECT_GT(stage.EnemyHP(), 0);
    EXPECT_GT(stage.EnemyDamage(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageEntryTest,
                         ::testing::ValuesIn(EntriesOf<StagesDatabase>("stages.json", [](const StagesDatabase& d) {
                             // Names the cases by the same text that the test compares with
                             // DisplayName(), in file order.
                             std::vector<std::string> names;
                             for (const StageData& s : d.stages) names.push_back(s.displayName);
                             return names;
                         })),
                         CaseName);

// Sounds.

class SoundEntryTest : public ShippedCatalogueTest {};

TEST_P(SoundEntryTest, PlaysARenderedClipWithinItsRanges) {
    const Audio::SoundContainer& sound = Loaded().audio.Sounds()[size_t(GetParam().index)];
    ASSERT_EQ(sound.Name(), GetParam().name);
    const auto& clip = sound.audioClip.AudioClip();
    // Has to stop the test, as the next line dereferences the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->samples(), 0u);
    // Volume and pitch are ranges with x as the low end and y as the high end. Equal ends pass, so
    // a sound with a fixed pitch can be written as 1 to 1; a swapped pair such as 1.2 to 0.8
    // fails.
    EXPECT_LE(sound.audioClip.Volume().x, sound.audioClip.Volume().y);
    EXPECT_LE(sound.audioClip.Pitch().x, sound.audioClip.Pitch().y);
    // Checking the low end is enough: with x not above y, the whole range is then above zero.
    EXPECT_GT(sound.audioClip.Pitch().x, 0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundEntryTest,
                         ::testing::ValuesIn(EntriesOf<Audio::AudioDatabase>("audio.json", [](const Audio::AudioDatabase& d) {
                             std::vector<std::string> names;
                             for (const Audio::SoundContainer& s : d.sounds) names.push_back(s.name);
                             return names;
                         })),
                         CaseName);

// Enemies.

class EnemyEntryTest : public ShippedCatalogueTest {
protected:
    // gtest builds the fixture anew for each case, so no enemy made by one case is left in the
    // runtime of the next.
    engine::Runtime runtime_;
};

// Whether its body would fall is checked with every other template (templates_test.cpp). The
// collider is solid, so that the crowd pushes apart; projectiles and the player meet it as
// triggers of their own.
TEST_P(EnemyEntryTest, ItsRegisteredTemplateIsItsSpriteAndASolidCircleOnTheEnemyLayer) {
    const Enemy::EnemyData& row = Loaded().enemies.GetEnemyData(GetParam().index);
    ASSERT_EQ(Enemy::NameOf(row.Type()), GetParam().name);
    // Goes through the registered template under the name derived from the type, so an enemy kind
    // whose template is registered under another name fails here too.
    engine::GameObject& enemy = Loaded().templates.Get(Enemy::EnemyTemplateName(row.Type())).Instantiate();

    EXPECT_EQ(enemy.layer(), Layers::kEnemy);
    auto* renderer = enemy.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Checked apart from the comparison below, which could also hold between two empty sprites if
    // the named one were not found.
    EXPECT_TRUE(renderer->sprite());
    EXPECT_EQ(renderer->sprite(), engine::Sprite::Find(row.Template().sprite));
    auto* collider = enemy.GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_FLOAT_EQ(collider->radius(), row.Template().colliderRadius);
    // The shadow is found by the name of the child object, so renaming it in the builder breaks
    // this check.
    engine::Transform* shadow = enemy.transform().Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    auto* shadowRenderer = shadow->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(shadowRenderer, nullptr);
    EXPECT_TRUE(shadowRenderer->sprite());
    EXPECT_LT(shadowRenderer->sortingOrder(), renderer->sortingOrder()) << "drawn under the enemy";
    EXPECT_LE(shadow->localPosition().y, 0) << "not above the art";
    // A kind whose pivot is at the bottom of its art stands on it: its shadow lies under its feet
    // (within 10 pixels at 128 a unit), not detached below them as if it floated.
    engine::Sprite look = renderer->sprite();
    // The limit is -10/128, about -0.078 units: a shadow at -0.05 passes and one at -0.2 fails.
    // Kinds with their pivot at 0.2 or higher, such as flyers drawn around their middle, are held
    // only to the check above.
    if (look.pivot().y < 0.2f) EXPECT_GE(shadow->localPosition().y, -10.0f / 128) << "a walker's shadow under its feet";
    auto* body = enemy.GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic) << "walks with the crowd";

    auto* behavior = enemy.GetComponent<Enemy::EnemyBehavior>();
    ASSERT_NE(behavior, nullptr);
    // From here on the numbers must be those of the catalogue row, so that tuning the file tunes
    // the enemy.
    EXPECT_FLOAT_EQ(behavior->speed, row.Template().speed);
    EXPECT_FLOAT_EQ(behavior->hp, row.Template().hp);
    EXPECT_FLOAT_EQ(behavior->damage, row.Template().damage);
    EXPECT_EQ(behavior->hitSoundHash, Save::StringHash(row.Template().hitSound));
    // Compared as pointers: the behaviour must hold the components of this very instance. Equal
    // settings on some other object's components would not do.
    EXPECT_EQ(behavior->enemyCollider.get(), collider);
    EXPECT_EQ(behavior->rb.get(), body);
    EXPECT_EQ(behavior->shadowSprite.get(), shadowRenderer);
    EXPECT_GE(behavior->walkFrames.size(), 2u) << "a walking cycle of its own";
    for (const engine::Sprite& frame : behavior->walkFrames) EXPECT_TRUE(frame);
    EXPECT_TRUE(engine::Sprite::Find(row.Icon())) << row.Icon();
    EXPECT_FALSE(row.EnemyDrop().empty()) << "every kind drops something";
}

// A variant ("Mutated_Bat" of "Bat", "ShadeBat" of "Bat", "Special_Shade" of "Shade",
// "DarkenedJellyfish" of "Jellyfish") is tougher than its base and hits at least as hard.
TEST(EnemyVariantTest, EveryVariantIsStrongerThanItsBase) {
    // A plain TEST without the fixture, so it sets the path and reads the file itself. It needs
    // all rows at once, to set each variant against its base.
    engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    Enemy::EnemiesDatabase database;
    engine::LoadDesignData("enemies.json", database);
    int variants = 0;
    for (const Enemy::EnemyData& row : database.enemies) {
        std::string name = Enemy::NameOf(row.Type());
        for (const char* prefix : {"Mutated_", "Special_", "Darkened", "Shade"}) {
            // rfind with position 0 can match only at the start of the name, so this skips names
            // without the prefix. The size test keeps "Shade" itself from counting as a variant of
            // an empty name.
            if (name.rfind(prefix, 0) != 0 || name.size() == std::strlen(prefix)) continue;
            std::string base = name.substr(std::strlen(prefix));
            // A base is searched among all rows, before or after the variant. For "Special_Shade"
            // the rest is "Shade", which is found; a prefixed name whose rest is no enemy is not
            // counted and not checked.
            for (const Enemy::EnemyData& other : database.enemies)
                if (Enemy::NameOf(other.Type()) == base) {
                    ++variants;
                    // Health has to be strictly higher, while equal damage passes: 20 health and 5
                    // damage against 10 and 5 is a valid variant.
                    EXPECT_GT(row.Template().hp, other.Template().hp) << name << " against " << base;
                    EXPECT_GE(row.Template().damage, other.Template().damage) << name << " against " << base;
                }
            // The first prefix that fits decides, whether or not a base was found for it.
            break;
        }
    }
    // Keeps the test from passing on nothing: if the names or prefixes changed so that no pair
    // matched, the loop above would check nothing and still succeed.
    EXPECT_GE(variants, 21) << "the shipped catalogue's variants were found";
}

// A wave spawns an enemy by taking it from its kind's pool and placing it; it dies back into the
// pool by going inactive. Where it stands is where shots find it, a dead one is found by none, and
// the next spawn of its kind takes the same instance back.
TEST_P(EnemyEntryTest, SpawnsFromItsPoolWhereItIsPlacedAndDiesBackIntoIt) {
    const Enemy::EnemyData& row = Loaded().enemies.GetEnemyData(GetParam().index);
    engine::PhysicsWorld2D world;
    // A pool of one instance, so that reuse shows at the end: a second instance could only come
    // from the pool growing.
    Pool::PoolObject pool(Loaded().templates.Get(Enemy::EnemyTemplateName(row.Type())), 1);
    engine::GameObject* enemy = pool.GetEntity();
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(enemy->activeInHierarchy());
    enemy->transform().SetPosition({3, -2, 0});
    // The query comes after a step of 0.02 s, so that the world has taken in the new position.
    world.FixedStep(1.0f / 50);
    const engine::WorldShape shot{.center = {3, -2}, .radius = 0.05f};
    // Queries take a mask with one bit per layer; this one lets only colliders on the enemy layer
    // be found.
    const uint32_t enemies = 1u << Layers::kEnemy;
    EXPECT_EQ(world.OverlapFirst(shot, enemies), enemy->GetComponent<engine::CircleCollider2D>()) << "a shot where it stands";
    // Two radii to the right of the centre. With a radius of 0.3 the circle ends at x = 3.3 and
    // the shot covers 3.55 to 3.65, so it misses. The shot's own 0.05 has to stay smaller than the
    // collider's radius for this to hold.
    EXPECT_EQ(world.OverlapFirst({.center = {3 + 2 * row.Template().colliderRadius, -2}, .radius = 0.05f}, enemies), nullptr)
        << "a shot beside it";

    enemy->SetActive(false);
    // Another step, so that the world takes in the deactivation before it is asked again.
    world.FixedStep(1.0f / 50);
    EXPECT_EQ(world.OverlapFirst(shot, enemies), nullptr) << "a dead enemy is hit";
    // The same pointer comes back: going inactive is all it takes to return to the pool, with no
    // call to the pool itself.
    EXPECT_EQ(pool.GetEntity(), enemy);
    EXPECT_EQ(pool.entities().size(), 1u) << "the next spawn made a new one";
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyEntryTest,
                         ::testing::ValuesIn(EntriesOf<Enemy::EnemiesDatabase>("enemies.json", [](const Enemy::EnemiesDatabase& d) {
                             std::vector<std::string> names;
                             // The rows are named through their type, by the same NameOf that the
                             // tests compare with.
                             for (const Enemy::EnemyData& e : d.enemies) names.push_back(Enemy::NameOf(e.Type()));
                             return names;
                         })),
                         CaseName);

// Currencies.

class CurrencyEntryTest : public ShippedCatalogueTest {};

TEST_P(CurrencyEntryTest, HasAnIconOfTheAtlas) {
    // Looked up by id and not by index, as the id is also the case's name. An unknown id gives
    // null, which the next line catches before the record is used.
    const Currency::CurrencyData* currency = Loaded().currencies.GetCurrency(GetParam().name);
    ASSERT_NE(currency, nullptr);
    EXPECT_TRUE(engine::Sprite::Find(currency->Icon())) << currency->Icon();
    EXPECT_FALSE(currency->Name().empty());
}

INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyEntryTest,
                         ::testing::ValuesIn(EntriesOf<Currency::CurrenciesDatabase>(
                             "currencies.json", [](const Currency::CurrenciesDatabase& d) {
                                 std::vector<std::string> names;
                                 for (const Currency::CurrencyData& c : d.currencies) names.push_back(c.id);
                                 return names;
                             })),
                         CaseName);

// Upgrades.

class UpgradeEntryTest : public ShippedCatalogueTest {};

// Every level is worth its price: dearer than the one before and better for the player. Armor
// scales the damage taken (below 1 helps), Damage scales the damage dealt (above 1 helps), the
// others add.
TEST_P(UpgradeEntryTest, EachLevelCostsMoreAndHelpsMoreThanTheOneBefore) {
    const Upgrades::UpgradeData& data = Loaded().upgrades.GetUpgrade(GetParam().index);
    EXPECT_TRUE(engine::Sprite::Find(data.Icon())) << data.Icon();
    const bool lowerHelps = data.Type() == Upgrades::UpgradeType::Armor;
    // The value that changes nothing: 1 for the two that multiply, 0 for those that add. Level 0
    // is compared with it, so even the first purchase has to help.
    const float neutral = data.Type() == Upgrades::UpgradeType::Armor || data.Type() == Upgrades::UpgradeType::Damage ? 1 : 0;
    float previous = neutral;
    // Armor at 0.9, 0.8, 0.7 passes, since each is below the one before and the first is below 1.
    // Damage at 1.1, 1.1 fails at level 1, as an equal value gives nothing for the price.
    for (int level = 0; level < data.LevelsCount(); ++level) {
        SCOPED_TRACE(level);
        const Upgrades::UpgradeLevel& l = data.GetLevel(level);
        // The first level is compared with 0, so it may not be free; the condition also keeps
        // GetLevel from being asked for level -1.
        EXPECT_GT(l.Cost(), level == 0 ? 0 : data.GetLevel(level - 1).Cost());
        if (lowerHelps) {
            EXPECT_LT(l.Value(), previous);
            EXPECT_GT(l.Value(), 0) << "armour never makes the player untouchable";
        } else {
            EXPECT_GT(l.Value(), previous);
        }
        // Moves on even after a failed check, so each level is judged against its direct
        // neighbour.
        previous = l.Value();
    }
}

INSTANTIATE_TEST_SUITE_P(Upgrades, UpgradeEntryTest,
                         ::testing::ValuesIn(EntriesOf<Upgrades::UpgradesDatabase>(
                             "upgrades.json", [](const Upgrades::UpgradesDatabase& d) {
                                 std::vector<std::string> names;
                                 for (const Upgrades::UpgradeData& u : d.upgrades) names.push_back(Upgrades::NameOf(u.Type()));
                                 return names;
                             })),
                         CaseName);

// Abilities. Every one has its classes: it is made from its template, follows its record's
// upgrades to its last level, is kept at that level by the run's save record and made again from
// what the record reads back, and goes with its object when cleared. The abilities find the
// scheduler and the physics world every run has.

class AbilityEntryTest : public ShippedCatalogueTest {
protected:
    // The members are built before this body runs, so the runtime is already there when the
    // scheduler's object is created.
    AbilityEntryTest() { engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>(); }
    // Uses EXPECT for the name because gtest's ASSERT macros return from the function without a
    // value, which a function returning a reference does not allow. A mismatch is still reported
    // as a failure of the case.
    const Abilities::AbilityData& Record() const {
        const Abilities::AbilityData& record = Loaded().abilities.GetAbility(GetParam().index);
        EXPECT_EQ(Abilities::NameOf(record.AbilityType()), GetParam().name);
        return record;
    }
    // The order of the two members counts: the physics world is made after the runtime and
    // destroyed before it.
    engine::Runtime runtime_;
    engine::PhysicsWorld2D physics_;
};

TEST_P(AbilityEntryTest, HasItsTextsIconAndLevels) {
    const Abilities::AbilityData& record = Record();
    EXPECT_TRUE(engine::Sprite::Find(record.Icon())) << record.Icon();
    EXPECT_FALSE(record.Title().empty());
    EXPECT_FALSE(record.Description().empty());
    // The next test takes LevelsCount() - 1 as the last level, which needs at least one level to
    // be a valid index.
    EXPECT_GE(record.LevelsCount(), 1);
    EXPECT_EQ(record.ClassType(), record.AbilityType());
}

TEST_P(AbilityEntryTest, IsCreatedRaisedToItsLastLevelSavedRestoredAndCleared) {
    const Abilities::AbilityData& record = Record();
    // Opened before the ability is made, so that the count of errors further down covers both
    // creations, every upgrade and the steps.
    engine::LogCapture log;
    ASSERT_TRUE(Catalogues::AbilityClasses().Contains(record.AbilityType())) << "no behaviour class";
    engine::Ref<Abilities::IAbilityBehavior> ability = Abilities::CreateAbility(record, 0);
    ASSERT_TRUE(ability);
    EXPECT_EQ(ability->AbilityType(), record.AbilityType());
    // Compared by address: the ability has to refer to the loaded record itself, since the
    // upgrades below are made on that record and must reach the ability through it.
    EXPECT_EQ(ability->AbilityData(), &record);
    int last = record.LevelsCount() - 1;
    // Level 0 was given at creation, so the upgrades start at 1. With 5 levels the calls are 1 to
    // 4; with a single level there are none and the ability stays at 0. The ability is never told
    // directly.
    for (int level = 1; level <= last; ++level) record.Upgrade(level);
    EXPECT_EQ(ability->LevelId(), last);
    runtime_.Step(1.0 / 60);

    Abilities::AbilitiesSave save;
    save.SetAbilityLevel(record.AbilityType(), ability->LevelId());
    // The save is flushed before it is turned into text, and the text is read into a separate
    // object, so the level can reach the second ability only through the written record.
    save.Flush();
    Abilities::AbilitiesSave restored;
    engine::ReadRecordText(engine::ToRecordText(save), restored);
    ASSERT_EQ(restored.GetSavedAbilities(), std::vector<Abilities::AbilityType>{record.AbilityType()});
    // Made straight at the saved level, without passing through the lower ones, and while the
    // first ability is still alive.
    engine::Ref<Abilities::IAbilityBehavior> again =
        Abilities::CreateAbility(record, restored.GetAbilityLevel(record.AbilityType()));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->LevelId(), ability->LevelId());
    runtime_.Step(1.0 / 60);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    // Iterates over the addresses of the references, not copies, so the check below is on the very
    // variables the test holds.
    for (engine::Ref<Abilities::IAbilityBehavior>* made : {&ability, &again}) {
        // Taken before Clear(), because afterwards the ability may be gone and could not be asked
        // for its object.
        engine::Ref<engine::GameObject> object = &(*made)->gameObject();
        (*made)->Clear();
        // Destroyed objects go at the end of a frame, so a step has to pass before the references
        // read as empty.
        runtime_.Step(1.0 / 60);
        EXPECT_FALSE(*made);
        EXPECT_FALSE(object) << "the ability's object stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Abilities, AbilityEntryTest,
                         ::testing::ValuesIn(EntriesOf<Abilities::AbilitiesDatabase>(
                             "abilities.json", [](const Abilities::AbilitiesDatabase& d) {
                                 std::vector<std::string> names;
                                 // The entry holds its record through a pointer, unlike the rows
                                 // of the other lists, so the type is read through it.
                                 for (const Abilities::AbilityEntry& a : d.abilities) names.push_back(Abilities::NameOf(a.record->AbilityType()));
                                 return names;
                             })),
                         CaseName);

// Bosses.

class BossEntryTest : public ShippedCatalogueTest {
protected:
    // Searches by name, so the order of the list does not matter. It returns a reference and has
    // nothing to return for an unknown boss; gtest turns the exception into a failure of that case
    // alone.
    const Bossfight::BossfightData& Record() const {
        for (const Bossfight::BossfightData& entry : Loaded().bossfights.bossfights)
            if (Bossfight::NameOf(entry.BossType()) == GetParam().name) return entry;
        throw std::logic_error("no boss " + GetParam().name);
    }
    engine::Runtime runtime_;
};

TEST_P(BossEntryTest, HasAFenceAndSpawnsOrIsRefusedByName) {
    const Bossfight::BossfightData& record = Record();
    EXPECT_FALSE(record.DisplayName().empty());
    engine::GameObject& fence = Loaded().templates.Get(record.FenceTemplate()).Instantiate();
    EXPECT_NE(fence.GetComponent<BossFenceBehavior>(), nullptr) << record.FenceTemplate();

    auto& spawner = engine::GameObject::Create("Enemies Spawner").AddComponent<Enemy::EnemiesSpawner>();
    // Has to be set before SpawnBoss, which is given only the boss's type and place and needs the
    // records for the rest.
    spawner.bossfights = &Loaded().bossfights;
    engine::LogCapture log;
    Enemy::EnemyBehavior* boss = spawner.SpawnBoss(record.BossType(), {0, 0});
    // Two outcomes are accepted. A boss without a registered class must be refused with null and
    // an error naming both the boss and its template; the text is matched, so rewording the
    // message means changing it here too. Once a class is registered, the same case demands a real
    // spawn without further edits.
    if (!Catalogues::BossClasses().Contains(record.BossType())) {
        EXPECT_EQ(boss, nullptr);
        EXPECT_TRUE(log.Contains("The boss " + GetParam().name + " has no behaviour class yet (its template \"" +
                                     record.BossTemplate() + "\" is not built)",
                                 engine::LogLevel::Error));
        return;
    }
    ASSERT_NE(boss, nullptr);
    // The spawned object carries the template's name, which shows that the record's own template
    // was used.
    EXPECT_EQ(boss->gameObject().name(), record.BossTemplate());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossEntryTest,
                         ::testing::ValuesIn(EntriesOf<Bossfight::BossfightDatabase>(
                             "bossfights.json", [](const Bossfight::BossfightDatabase& d) {
                                 std::vector<std::string> names;
                                 for (const Bossfight::BossfightData& b : d.bossfights) names.push_back(Bossfight::NameOf(b.BossType()));
                                 return names;
                             })),
                         CaseName);

}  // namespace
}  // namespace Halcyon
