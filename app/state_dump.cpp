/*
 * Gathers a snapshot of the running game into one JSON object and hands it back as text or writes
 * it to a file. StateJson calls one helper per section; most of them find their data through the
 * game's static instances, while the scene list and the abilities come from the runtime passed in.
 * A helper whose source does not exist, such as the run's data outside a run, returns nullptr,
 * which becomes a JSON null under a key that stays present. An empty list or object therefore
 * means "there, but nothing in it", which is different from null. WriteState opens the file first
 * and builds the JSON only if that worked.
 */
#include "app/state_dump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/timeline/playable_director.h"
#include "game/abilities/ability_behavior.h"
#include "game/bossfight/bossfight_data.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/ui/hud/bossfight_healthbar_behavior.h"
#include "game/enemies/enemy_type.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/experience_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_controller.h"
#include "game/flow/currency_save.h"
#include "game/flow/stage_save.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/audio/audio_save.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/vibration/vibration_save.h"
#include "game/services/store/local_store.h"
#include "game/ui/shop/coin_shop_save.h"
#include "game/world/characters_save.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/ui/hud/ui_timer.h"
#include "game/world/circle_fence_behavior.h"
#include "game/world/player_behavior.h"
#include "game/world/rect_fence_behavior.h"
#include "game/world/stage_field_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/core/game_object.h"
#include "game/flow/run_summary.h"
#include "game/ui/chest/chest_window_behavior.h"
#include "game/ui/windows/pause_window_behavior.h"
#include "game/abilities/ability_data.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/ui/windows/stage_complete_screen.h"
#include "game/ui/windows/stage_failed_screen.h"
#include "game/upgrades/upgrades_manager.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The section is null unless both the stage controller and its director exist. The clock and the
// playing state come from the director, the stage id and isPlaying from the game controller's
// stage record.
Json Run() {
    engine::PlayableDirector* director = Halcyon::StageController::Director();
    if (!Halcyon::StageController::instance || !director) return nullptr;
    Json run;
    // A stage can be up without a game controller. The time is then still reported, with stageId 0
    // and isPlaying false, so a stageId of 0 alone does not prove that a record was read.
    bool hasRecord = bool(Halcyon::GameController::instance);
    run["stageId"] = hasRecord ? Halcyon::GameController::Stage().SelectedStageId() : 0;
    run["time"] = director->time();
    run["sequencerPlaying"] = director->state() == engine::PlayableDirector::State::Playing;
    // The test comes first so that the stage record is not touched when there is no game
    // controller.
    run["isPlaying"] = hasRecord && Halcyon::GameController::Stage().IsPlaying;
    return run;
}

// The stats enemies, abilities and pickups read, as the passive abilities have left them.
Json PlayerStats(const Halcyon::PlayerBehavior& player) {
    using Halcyon::PlayerBehavior;
    // The centre transform may be missing. The dump then shows an empty name and a zero position
    // in place of dropping the member, so the shape of the stats stays the same.
    engine::Transform* centre = PlayerBehavior::CenterTransform();
    engine::Vector3 at = centre ? centre->position() : engine::Vector3{};
    engine::Vector2 centrePosition = PlayerBehavior::CenterPosition();
    Json stats;
    stats["damage"] = player.Damage();
    stats["speed"] = player.Speed();
    stats["magnetRadiusSqr"] = player.MagnetRadiusSqr();
    stats["xpMultiplier"] = player.XPMultiplier();
    stats["cooldownMultiplier"] = player.CooldownMultiplier();
    stats["damageReductionMultiplier"] = player.DamageReductionMultiplier();
    stats["projectileSpeedMultiplier"] = player.ProjectileSpeedMultiplier();
    stats["sizeMultiplier"] = player.SizeMultiplier();
    stats["durationMultiplier"] = player.DurationMultiplier();
    stats["goldMultiplier"] = player.GoldMultiplier();
    // Braces around pairs that start with a string become a JSON object, while the three plain
    // numbers become an array. Adding a string among the numbers, or a non-string first in a pair,
    // would change which of the two comes out.
    stats["centerTransform"] = {{"name", centre ? centre->gameObject().name() : std::string()}, {"position", {at.x, at.y, at.z}}};
    stats["centerPosition"] = {centrePosition.x, centrePosition.y};
    return stats;
}

// The position is the x and y of the player object's own transform; the centre that PlayerStats
// reports is read separately and need not be the same point.
Json Player() {
    Halcyon::PlayerBehavior* player = Halcyon::PlayerBehavior::Player();
    if (!player) return nullptr;
    engine::Vector3 p = player->transform().position();
    Json out;
    out["position"] = {p.x, p.y};
    out["hp"] = player->HP();
    out["maxHp"] = player->MaxHP();
    out["alive"] = player->IsAlive();
    out["characterId"] = player->CharacterId();
    out["damage"] = player->Damage();
    out["damageReductionMultiplier"] = player->DamageReductionMultiplier();
    out["stats"] = PlayerStats(*player);
    return out;
}

// The live enemies, by kind (bosses count as alive, not by kind), and the run's kills.
Json Enemies() {
    Halcyon::Enemy::EnemiesSpawner* spawner = Halcyon::StageController::EnemiesSpawner();
    if (!spawner) return nullptr;
    Json enemies;
    enemies["alive"] = spawner->AliveCount();
    // Starts as an explicit object so that a field without enemies gives {} and not null, which is
    // what a default Json would be.
    Json byType = Json::object();
    // A kind appears only if the spawner lists it, so a reader should take a missing key as zero.
    for (auto [type, count] : spawner->AliveByType()) byType[Halcyon::Enemy::NameOf(type)] = count;
    enemies["byType"] = byType;
    enemies["kills"] = spawner->EnemiesDiedCounter();
    return enemies;
}

// The boss fighting now: its kind, its variant (0 plain, 1 strong, 2 mutated) and health.
Json Boss() {
    // The boss is reached through the health bar on the game screen, so a missing screen, bar or
    // boss ends in null. So does a dead boss, or a bar without boss data, which the type below is
    // read from.
    Halcyon::UI::GameScreenBehavior* screen = Halcyon::StageController::GameScreen();
    Halcyon::UI::BossfightHealthbarBehavior* bar = screen ? screen->bossfightHealthbar.get() : nullptr;
    Halcyon::Enemy::EnemyBehavior* boss = bar ? bar->Boss() : nullptr;
    if (!boss || !boss->IsAlive() || !bar->Data()) return nullptr;
    constexpr int kKinds = 6;  // the catalogue's types run through the six bosses once per variant
    // The catalogue number packs boss and variant together. Type 8, for example, gives 8 % 6 = 2,
    // the third boss, and 8 / 6 = 1, the strong variant. A new boss kind has to change kKinds too,
    // or both values shift.
    int type = int(bar->Data()->BossType());
    return {{"type", Halcyon::Bossfight::NameOf(Halcyon::Bossfight::BossType(type % kKinds))},
            {"variant", type / kKinds},
            {"hp", boss->HP()},
            {"maxHp", boss->MaxHP()}};
}

// The run's level (from 0), the experience toward the next and what the next needs.
Json Experience() {
    Halcyon::ExperienceManager* experience = Halcyon::StageController::ExperienceManager();
    if (!experience) return nullptr;
    return {{"level", experience->Level()}, {"xp", experience->XP()}, {"target", experience->TargetXP()}};
}

// The pickups lying on the field (not those flying in), by kind.
Json Drops() {
    Halcyon::Drop::DropManager* drops = Halcyon::StageController::DropManager();
    if (!drops) return nullptr;
    Json byType = Json::object();
    // The total is summed from the same counts that fill byType, so the two agree: 3 of one kind
    // and 2 of another give alive 5.
    int alive = 0;
    for (auto [type, count] : drops->LyingByType()) {
        byType[std::string(Halcyon::Drop::NameOf(type))] = count;
        alive += count;
    }
    return {{"alive", alive}, {"byType", byType}};
}

// The abilities the player holds now, in the order they were acquired, with their level indices.
Json Abilities(engine::Runtime& runtime) {
    // Null means no run, while an empty array means a run in which no ability is held.
    if (!Halcyon::StageController::instance) return nullptr;
    Json abilities = Json::array();
    // Only root objects are looked at, so an ability placed under a parent would not be listed.
    // The output order is that of the scenes and of the roots within them.
    for (engine::Scene* scene : runtime.sceneManager().loadedScenes())
        for (engine::GameObject* root : scene->rootObjects()) {
            // An object marked for destruction can still be among the roots, so it is skipped;
            // otherwise an ability on its way out would be reported as held.
            auto* ability = root->isDestroying() ? nullptr : root->GetComponent<Halcyon::Abilities::IAbilityBehavior>();
            // The component is tested as well as its object, because it can be destroyed alone
            // while the object lives on.
            if (ability && !ability->isDestroying())
                abilities.push_back({{"type", Halcyon::Abilities::NameOf(ability->AbilityType())}, {"level", ability->LevelId()}});
        }
    return abilities;
}

// The boss fence standing now: its shape, centre and the size in use.
Json Fence() {
    Halcyon::StageFieldManager* field = Halcyon::StageFieldManager::instance.get();
    Halcyon::BossFenceBehavior* fence = field ? field->Fence() : nullptr;
    if (!fence) return nullptr;
    // The visitor lets the fence pick the handler for its own shape, so no casts are needed here.
    // A handler writes the kind, then the centre, then the size where the shape has one.
    struct Describe final : Halcyon::FenceShapeVisitor {
        Json out;
        void Circle(Halcyon::CircleFenceBehavior& ring) override {
            out["kind"] = "Round";
            Center(ring);
            out["radius"] = ring.Radius();
        }
        void Rect(Halcyon::RectFenceBehavior& box) override {
            out["kind"] = "Rect";
            Center(box);
            out["size"] = {box.Width(), box.Height()};
        }
        // Fences that are neither round nor rectangular report a kind and a centre, but no size
        // member.
        void Other(Halcyon::BossFenceBehavior& other) override {
            out["kind"] = "Other";
            Center(other);
        }
        void Center(const Halcyon::BossFenceBehavior& f) { out["center"] = {f.Center().x, f.Center().y}; }
    } describe;
    // Accept calls back into describe, which fills its out member; the result must be read after
    // this call.
    fence->Accept(describe);
    return describe.out;
}

// A missing label reads as an empty string, so the HUD's text members stay strings whatever parts
// of the bar exist.
std::string Shown(const engine::ui::Text* text) { return text ? text->text() : std::string(); }

// What the top bar shows, as a player reads it.
Json Hud() {
    Halcyon::UI::GameScreenBehavior* screen = Halcyon::StageController::GameScreen();
    if (!screen) return nullptr;
    Json hud;
    // The widget is tested before its label is read, since either may be unset; Shown handles the
    // missing label.
    hud["clock"] = Shown(screen->timer ? screen->timer->timerText.get() : nullptr);
    hud["kills"] = Shown(screen->killsCounter ? screen->killsCounter->label.get() : nullptr);
    hud["gold"] = Shown(screen->goldCounter ? screen->goldCounter->label.get() : nullptr);
    // Uses activeInHierarchy, so a warning that is switched on under an inactive parent counts as
    // not shown.
    hud["bossWarning"] = screen->bossfightWarning && screen->bossfightWarning->gameObject().activeInHierarchy();
    return hud;
}

// Gives null both without a game controller and while the save is not loaded yet. The gold,
// characters, coin shop and settings sections go through here, so they turn null together.
Halcyon::Save::SaveManager* LoadedSaves() {
    Halcyon::Save::SaveManager* saves = Halcyon::GameController::instance ? Halcyon::GameController::SaveManager() : nullptr;
    return saves && saves->IsSaveLoaded() ? saves : nullptr;
}

// The bank's gold and the gold of the run now playing (banked when the run is left).
Json Gold() {
    Halcyon::Save::SaveManager* saves = LoadedSaves();
    if (!saves) return nullptr;
    return {{"bank", saves->GetSave(Halcyon::Save::Keys::Gold)->Amount()},
            {"run", saves->GetSave(Halcyon::Save::Keys::TempGold)->Amount()}};
}

Json Characters() {
    Halcyon::Save::SaveManager* saves = LoadedSaves();
    if (!saves) return nullptr;
    auto characters = saves->GetSave(Halcyon::Save::Keys::Characters);
    return {{"owned", characters->BoughtCharacterIds()}, {"selected", characters->SelectedCharacterId()}};
}

// The bank, the ads watched towards each pack and the store orders not credited yet.
Json CoinShop() {
    Halcyon::Save::SaveManager* saves = LoadedSaves();
    if (!saves) return nullptr;
    auto coinShop = saves->GetSave(Halcyon::Save::Keys::CoinShop);
    // Flush has to come before the loop, which reads the save's key and count lists directly. It
    // also means that taking a dump calls into this save and does not merely read it.
    coinShop->Flush();
    Json ads = Json::object();
    // The two lists are parallel: key i belongs to count i, so they must be kept in the same order
    // and there must be a count for each key.
    for (size_t i = 0; i < coinShop->coinOptionKeys.size(); ++i) ads[coinShop->coinOptionKeys[i]] = coinShop->adsWatchedCounts[i];
    return {{"bankGold", saves->GetSave(Halcyon::Save::Keys::Gold)->Amount()},
            {"adsWatched", ads},
            {"pendingOrders", Purchasing::LocalStore::Current().pendingOrders().size()}};
}

// The run's windows that are open now, by the names testers know them by.
void AddRunWindows(Json& open) {
    // Adds nothing outside a run. More than one name can be added, since the windows are tested
    // independently, and the order is fixed by the code, not by which opened first.
    Halcyon::StageController* run = Halcyon::StageController::instance.get();
    if (!run) return;
    Halcyon::UI::GameScreenBehavior* screen = run->gameScreen.get();
    if (screen && screen->pauseWindow && screen->pauseWindow->IsOpen()) open.push_back("Pause");
    if (screen && screen->abilitiesPanel && screen->abilitiesPanel->IsOpen()) open.push_back("LevelUp");
    if (run->stageCompletedScreen && run->stageCompletedScreen->IsShown()) open.push_back("StageComplete");
    if (run->stageFailedScreen && run->stageFailedScreen->IsShown()) open.push_back("StageFailed");
    // The chest window is found through its own instance, not through the stage controller, so
    // that instance is tested as well.
    if (Halcyon::UI::Chest::ChestWindowBehavior::instance && Halcyon::UI::Chest::ChestWindowBehavior::instance->IsOpen())
        open.push_back("Chest");
}

// The figures the end screens show, of the run now playing.
Json RunStatsJson() {
    if (!Halcyon::StageController::instance) return nullptr;
    Halcyon::RunSummary summary = Halcyon::ReadRunSummary();
    Json out;
    out["timeSurvived"] = summary.timeSurvived;
    out["kills"] = summary.kills;
    out["gold"] = summary.gold;
    out["level"] = summary.level;
    out["totalDamage"] = Halcyon::RunStats::TotalDamage();
    // Created before the loop so that a run without damage sources gives [] and not null.
    out["bySource"] = Json::array();
    for (const Halcyon::SourceStats& s : summary.bySource)
        out["bySource"].push_back({{"name", s.name}, {"damage", s.damage}, {"kills", s.kills}});
    // The revive count lives on the failed screen. Without that screen the member is left out
    // altogether, so readers must allow for its absence.
    if (Halcyon::UI::StageFailedScreen* failed = Halcyon::StageController::instance->stageFailedScreen.get())
        out["revives"] = failed->revivedCount();
    return out;
}

// The level-up window's cards by ability name and its rerolls, while it is open.
Json LevelUp() {
    // Walks from the run to the screen to the window and gives null if a link is missing or the
    // window is closed, so a non-null section also tells that cards are being offered.
    Halcyon::StageController* run = Halcyon::StageController::instance.get();
    Halcyon::UI::GameScreenBehavior* screen = run ? run->gameScreen.get() : nullptr;
    Halcyon::Abilities::UI::AbilitiesWindowBehavior* window = screen ? screen->abilitiesPanel.get() : nullptr;
    if (!window || !window->IsOpen()) return nullptr;
    Json cards = Json::array();
    for (const Halcyon::Abilities::AbilityData* card : window->CardsData()) cards.push_back(Halcyon::Abilities::NameOf(card->AbilityType()));
    return {{"cards", cards}, {"rerollsLeft", window->RerollsLeft()}, {"rerollPrice", window->RerollPrice()}};
}

// The main menu's windows open now (one closing is no longer counted), by the names scripts use.
Json Windows() {
    Json windows = Json::array();
    // Each pair holds the name written to the dump, then the name of the scene object to look for.
    // Renaming the object in the scene without changing it here would make the window vanish from
    // the list.
    for (auto [name, object] : {std::pair{"Settings", "settingsWindow"}, std::pair{"Upgrades", "upgradesWindow"},
                                 std::pair{"Characters", "charactersWindow"}, std::pair{"CoinShop", "coinShopPanel"}}) {
        engine::GameObject* window = engine::GameObject::Find(object);
        auto* group = window ? window->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        // A window with a canvas group counts only while the group is interactable. One without a
        // group counts as soon as it is found.
        if (window && (!group || group->interactable())) windows.push_back(name);
    }
    AddRunWindows(windows);
    return windows;
}

// The settings window's switches as the save keeps them, null before the save is loaded.
Json SettingsJson() {
    Halcyon::Save::SaveManager* saves = LoadedSaves();
    if (!saves) return nullptr;
    auto audio = saves->GetSave(Halcyon::Save::Keys::Audio);
    Halcyon::Settings::GameSettingsSave game = Halcyon::Settings::Current();
    // The switches are derived from volumes: a saved volume of 0 reads as off and any other value,
    // such as 0.3, as on.
    return {{"sound", audio->soundVolume != 0},
            {"music", audio->musicVolume != 0},
            {"vibration", saves->GetSave(Halcyon::Save::Keys::Vibration)->isVibrationEnabled},
            {"fullScreen", game.fullScreen},
            {"pauseOnFocusLoss", game.pauseOnFocusLoss},
            {"damageNumbers", game.damageNumbers},
            {"reducedFlashes", game.reducedFlashes}};
}

// Every kind of the catalogue with its bought level (-1: none), null without the manager.
Json Upgrades() {
    Halcyon::Upgrades::UpgradesManager* manager = Halcyon::Upgrades::UpgradesManager::instance.get();
    // The database is needed too, because it supplies the kinds to list; the manager only answers
    // with the level of a given kind.
    if (!manager || !manager->database) return nullptr;
    Json upgrades = Json::object();
    for (const Halcyon::Upgrades::UpgradeData& data : manager->database->upgrades)
        upgrades[Halcyon::Upgrades::NameOf(data.Type())] = manager->GetUpgradeLevel(data.Type());
    return upgrades;
}

}  // namespace

// The members come out in the order they are assigned here, because the Json alias is the ordered
// variant of the library's type. Moving a line changes the layout of the dump, not its meaning.
std::string StateJson(engine::Runtime& runtime) {
    Json state;
    state["scenes"] = Json::array();
    for (engine::Scene* scene : runtime.sceneManager().loadedScenes()) state["scenes"].push_back(scene->name());
    state["timeScale"] = engine::Time::timeScale();
    state["run"] = Run();
    state["player"] = Player();
    state["hud"] = Hud();
    state["enemies"] = Enemies();
    state["xp"] = Experience();
    state["drops"] = Drops();
    state["abilities"] = Abilities(runtime);
    state["gold"] = Gold();
    state["fence"] = Fence();
    state["boss"] = Boss();
    state["windows"] = Windows();
    state["levelUp"] = LevelUp();
    state["upgrades"] = Upgrades();
    state["runStats"] = RunStatsJson();
    state["characters"] = Characters();
    state["coinShop"] = CoinShop();
    state["settings"] = SettingsJson();
    // The argument is the indent, two spaces per level. The library throws if a string, such as a
    // scene name or a label's text, is not valid UTF-8.
    return state.dump(2);
}

std::string WriteState(engine::Runtime& runtime, const std::string& file) {
    // Opening with trunc replaces an earlier dump of the same name, so the file holds one JSON
    // object and not a series.
    std::ofstream out(file, std::ios::trunc);
    // If the file cannot be opened, the stream tests false, the state is not built, and the error
    // text below is returned.
    if (out) out << StateJson(runtime) << '\n';
    return out ? std::string() : "the state dump '" + file + "' could not be written";
}

}  // namespace app
