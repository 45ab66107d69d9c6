/*
 * Runs the life of enemies in a stage, from pool to death. Init sizes a pool per kind, and a spawn
 * then takes an enemy from its pool, gives it its catalogue row, places it and passes it to Track,
 * which numbers it, subscribes to its death and lists it. Update ticks the list and refiles
 * positions in the grid that the spatial queries share. A death comes back through OnEnemyDied,
 * which unlists the enemy, rolls loot, counts the kill and then calls the spawn's callback. The
 * two mass operations hold most of that handler off and do the unlisting and counting once at the
 * end.
 */
#include "game/enemies/enemies_spawner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/timeline/playable_director.h"
#include "game/bossfight/bossfight_data.h"
#include "game/content/catalogues.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/enemy_data.h"
#include "game/enemies/enemy_template_builder.h"
#include "game/enemies/timeline/wave_override.h"
#include "game/enemies/timeline/wave_track.h"
#include "game/foundation/easing/easing_extensions.h"
#include "game/foundation/extensions/toolkit_extensions.h"
#include "game/flow/stage_save.h"
#include "game/foundation/pool/pool_component.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/ui/hud/scaling_label_behavior.h"
#include "game/world/camera_manager.h"
#include "game/world/player_behavior.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::Enemy {

engine::Ref<EnemiesSpawner> EnemiesSpawner::instance;

namespace {
constexpr int kPositionTries = 1000;
constexpr int kDropTries = 20;
constexpr float kDropSpread = 0.2f;
constexpr float kOutsideViewPadding = 0.5f;
constexpr float kRingFactor = 1.05f;
constexpr int kLargestStartingPool = 100;
constexpr int kSinglePoolSize = 10;
constexpr float kTwoPi = 6.28318531f;

// Without a stage field any point is accepted, so the position searches below return their first
// candidate.
bool FieldAccepts(engine::Vector2 point) {
    StageFieldManager* field = StageFieldManager::instance.get();
    return !field || field->ValidatePosition(point, {0, 0}, true);
}

// Falls back to the origin when there is no player, so the searches that step towards the player
// still have a target.
engine::Vector2 PlayerPosition() {
    PlayerBehavior* player = PlayerBehavior::Player();
    return player ? engine::Vector2(player->transform().position()) : engine::Vector2{};
}

// Relies on the numeric order of DropType: values 0 to 3 get the reduced gem chance in RollDrops.
// Renumbering that enum changes which drops are scaled.
bool IsGem(Drop::DropType type) { return std::int32_t(type) >= 0 && std::int32_t(type) <= 3; }

}  // namespace

EnemiesSpawner::EnemiesSpawner() = default;
EnemiesSpawner::~EnemiesSpawner() = default;

void EnemiesSpawner::Awake() { instance = this; }

void EnemiesSpawner::OnDestroy() {
    // Cleared only if it still points here, so a spawner destroyed after its successor has woken
    // does not wipe the successor's registration.
    if (instance.get() == this) instance = nullptr;
}

// Turns the timeline into plain demands, one per clip plus one of size 1 per wave track. The extra
// entry cannot shrink a pool, since the other Init keeps the largest count of each kind.
void EnemiesSpawner::Init(const engine::PlayableDirector& director) {
    std::vector<WaveDemand> waves;
    for (const Timeline::WaveAsset* clip : Extensions::ToolkitExtensions::GetAssets<Timeline::WaveTrack, Timeline::WaveAsset>(director))
        waves.push_back({clip->EnemyType, clip->EnemiesCount()});
    // A track without clips still gets its kind's pool.
    if (const engine::TimelineAsset* timeline = director.timeline())
        for (const auto& track : timeline->tracks)
            if (const auto* waveTrack = dynamic_cast<const Timeline::WaveTrack*>(track.get()))
                waves.push_back({waveTrack->enemyType, 1});
    Init(waves);
}

void EnemiesSpawner::Init(const std::vector<WaveDemand>& waves) {
    if (Save::SaveManager::instance) stageSave = Save::SaveManager::instance->GetSave(Save::Keys::Stage);
    if (!stageSave) stageSave = std::make_shared<StageSave>();  // a scene opened without the services
    std::map<EnemyType, int> largest;
    // Keeps the largest single demand of a kind, not the sum: waves asking for 30 and 80 of one
    // kind give 80.
    for (const WaveDemand& wave : waves) {
        auto [at, added] = largest.try_emplace(wave.type, wave.enemiesCount);
        if (!added) at->second = std::max(at->second, wave.enemiesCount);
    }
    // Clamped to 1..100, so a demand of 0 still makes a pool of one and a demand of 250 starts at
    // 100. A kind that already has a pool keeps it, and the size is then ignored.
    for (auto [type, count] : largest) PoolFor(type, std::clamp(count, 1, kLargestStartingPool));
    // A whole crowd at the cap may flash and squash at once (a slash through it).
    Easing::EasingExtensions::ReserveTweens(size_t(enemiesCap));
    // A resumed run carries on from the saved kill count, a reset one starts at 0. The label is
    // set at once so it does not wait for the next kill.
    enemiesDiedCounter = stageSave->ResetStageData ? 0 : stageSave->EnemiesKilled;
    if (enemiesDiedLabel) enemiesDiedLabel->SetAmount(enemiesDiedCounter);
}

// Finds or makes the pool of a kind; startingSize matters only on the call that makes it. A kind
// without a catalogue row gets an empty pool that is stored too, so the error is logged once and
// not at each later request.
Pool::PoolComponent<EnemyBehavior>& EnemiesSpawner::PoolFor(EnemyType type, int startingSize) {
    auto it = enemyPools.find(type);
    if (it != enemyPools.end()) return *it->second;
    const EnemyData* row = database ? database->GetEnemyData(type) : nullptr;
    engine::Prefab prefab = row ? BuildEnemyTemplate(*row) : engine::Prefab();
    if (!row) engine::Log::Error(std::string("The enemy catalogue has no entry for ") + NameOf(type));
    auto pool = std::make_unique<Pool::PoolComponent<EnemyBehavior>>(EnemyTemplateName(type), prefab,
                                                                     row ? startingSize : 0);
    return *enemyPools.emplace(type, std::move(pool)).first->second;
}

Pool::PoolComponent<EnemyBehavior>* EnemiesSpawner::GetPool(EnemyType type) const {
    auto it = enemyPools.find(type);
    return it == enemyPools.end() ? nullptr : it->second.get();
}

// Gives the enemy its row on each take, because a pooled object may have served before. The row is
// checked first, so a kind missing from the catalogue yields null without touching its pool. A
// kind that no wave announced gets its pool here, with ten to start.
EnemyBehavior* EnemiesSpawner::TakeFromPool(EnemyType type) {
    const EnemyData* row = database ? database->GetEnemyData(type) : nullptr;
    if (!row) return nullptr;
    EnemyBehavior* enemy = PoolFor(type, kSinglePoolSize).GetEntity();
    if (enemy) enemy->SetData(row);
    return enemy;
}

// Tries up to 1000 random points, either on a ring around the player or outside the camera. If the
// field refuses them all, it walks from the last one towards the player in tenths of the distance,
// and as a last resort takes a point on the field's border.
engine::Vector2 EnemiesSpawner::WaveSpawnPosition(bool circularSpawn) const {
    engine::Vector2 player = PlayerPosition();
    engine::Vector2 candidate;
    for (int i = 0; i < kPositionTries; ++i) {
        if (circularSpawn) {
            float h = CameraManager::HalfHeight(), w = CameraManager::HalfWidth();
            float angle = engine::Random::spawning().Range(0.0f, kTwoPi);
            // The radius is the view's half diagonal plus 5%, so the ring clears the corners while
            // the camera is centred on the player. With half sizes 3 and 4 the diagonal is 5 and
            // the radius 5.25.
            candidate = player + engine::Vector2{std::cos(angle), std::sin(angle)} * (std::sqrt(h * h + w * w) * kRingFactor);
        } else {
            candidate = CameraManager::GetRandomPointOutsideCamera(kOutsideViewPadding);
        }
        if (FieldAccepts(candidate)) return candidate;
    }
    for (int k = 1; k <= 9; ++k) {
        engine::Vector2 towards = candidate + (player - candidate) * (float(k) / 10);
        if (FieldAccepts(towards)) return towards;
    }
    StageFieldManager* field = StageFieldManager::instance.get();
    return field ? field->GetRandomPositionOnBorder() : candidate;
}

void EnemiesSpawner::Spawn(EnemyType type, const Timeline::WaveOverride* waveOverride, bool circularSpawn, int amount,
                           DiedCallback callback) {
    for (int i = 0; i < amount; ++i) {
        // Checked before each enemy, so a wave can be cut short: with a cap of 500, 498 alive and
        // an amount of 5, two are spawned and the other three are dropped, not queued.
        if (AliveCount() >= enemiesCap) return;
        EnemyBehavior* enemy = TakeFromPool(type);
        if (!enemy) return;
        enemy->SetWaveOverride(waveOverride);
        // Placed before Track, which files the enemy in the grid at its current position.
        enemy->Place(WaveSpawnPosition(circularSpawn));
        Track(*enemy, callback, false);
        enemy->Play();
        enemy->SpawnAnim();
    }
}

EnemyBehavior* EnemiesSpawner::Spawn(EnemyType type, engine::Vector2 position, DiedCallback callback, bool spawnAnim) {
    if (AliveCount() >= enemiesCap) return nullptr;
    EnemyBehavior* enemy = TakeFromPool(type);
    if (!enemy) return nullptr;
    // Clears the override that a wave may have left on this pooled enemy.
    enemy->SetWaveOverride(nullptr);
    enemy->Place(position);
    Track(*enemy, std::move(callback), false);
    enemy->Play();
    if (spawnAnim) enemy->SpawnAnim();
    return enemy;
}

EnemyBehavior* EnemiesSpawner::SpawnBoss(EnemyBehavior& boss, engine::Vector2 position, DiedCallback callback) {
    // A null row is what marks a boss for DealDamageToAllEnemies and AliveByType, which both skip
    // enemies without Data.
    boss.SetData(nullptr);
    boss.Place(position);
    boss.Play();
    Track(boss, std::move(callback), true);
    return &boss;
}

const Bossfight::BossfightData* EnemiesSpawner::GetBossData(Bossfight::BossType type) const {
    return bossfights ? bossfights->GetBossfight(type) : nullptr;
}

// Needs both a catalogue entry and a registered template. RegisterTemplates leaves out bosses
// whose type has no class, and the second check catches those.
bool EnemiesSpawner::CanSpawnBoss(Bossfight::BossType type) const {
    std::string name = Bossfight::NameOf(type);
    const Bossfight::BossfightData* data = GetBossData(type);
    if (!data) {
        engine::Log::Error("The boss " + name + " has no entry in data/bossfights.json; it was not spawned");
        return false;
    }
    if (!Catalogues::Get().templates.Contains(data->BossTemplate())) {
        engine::Log::Error("The boss " + name + " has no behaviour class yet (its template \"" + data->BossTemplate() +
                           "\" is not built); it was not spawned");
        return false;
    }
    return true;
}

EnemyBehavior* EnemiesSpawner::SpawnBoss(Bossfight::BossType type, engine::Vector2 position, DiedCallback callback) {
    // Must come first: the lines below use the entry and the template without checking them again.
    if (!CanSpawnBoss(type)) return nullptr;
    const std::string& name = GetBossData(type)->BossTemplate();
    engine::GameObject& object = Catalogues::Get().templates.Get(name).Instantiate();
    auto* boss = object.GetComponent<EnemyBehavior>();
    if (!boss) {
        engine::Log::Error("The boss template \"" + name + "\" has no EnemyBehavior at its root; it was not spawned");
        // The object has already been instantiated, so it is destroyed here instead of being left
        // in the scene without an owner.
        engine::Object::Destroy(&object);
        return nullptr;
    }
    return SpawnBoss(*boss, position, std::move(callback));
}

// Subscribed and appended after the enemy is placed; the index files ordinary enemies only.
void EnemiesSpawner::Track(EnemyBehavior& enemy, DiedCallback callback, bool boss) {
    // A fresh, rising number for each spawn, reused pool objects included. It keeps the live list
    // sorted by serial, which Untrack's binary search and the tie-breaks in the queries depend on.
    enemy.spawnSerial_ = nextSerial_++;
    enemy.isBoss_ = boss;
    enemy.indexOwner_ = this;
    enemy.diedCallback_ = std::move(callback);
    // The subscription is made anew at each spawn and ended in Forget, so an enemy that goes
    // through the pool again does not report one death twice.
    enemy.spawnerDeath_ = enemy.onEnemyDied.Subscribe([this](EnemyBehavior& e) { OnEnemyDied(e); });
    if (boss) bosses_.push_back(&enemy);
    else enemy.indexSlot_ = index_.Add(enemy, enemy.Position(), enemy.spawnSerial_);
    enemies.push_back(&enemy);
}

// Off the live list and out of the index; the death subscription ends (its handler may be the
// one running).
void EnemiesSpawner::Untrack(EnemyBehavior& enemy) {
    // Does nothing for an enemy this spawner no longer owns, so a second call, or one after
    // Forget, leaves the lists alone.
    if (enemy.indexOwner_.get() != this) return;
    Forget(enemy);
    // Binary search by serial: among live serials 3, 5 and 8, looking for 5 lands on the second
    // entry. Refs that have gone null can mislead the search, so the result is checked for
    // identity and a full scan takes over when it does not match.
    auto at = std::lower_bound(enemies.begin(), enemies.end(), enemy.spawnSerial_,
                               [](const engine::Ref<EnemyBehavior>& e, std::uint64_t serial) {
                                   const EnemyBehavior* live = e.get();
                                   return live && live->spawnSerial_ < serial;
                               });
    if (at != enemies.end() && at->get() == &enemy) enemies.erase(at);
    else std::erase_if(enemies, [&enemy](const engine::Ref<EnemyBehavior>& e) { return e.get() == &enemy; });
    if (enemy.isBoss_)
        std::erase_if(bosses_, [&enemy](const engine::Ref<EnemyBehavior>& e) { return e.get() == &enemy || !e; });
}

// Everything but the lists: the index entry, the ownership and the death subscription.
void EnemiesSpawner::Forget(EnemyBehavior& enemy) {
    // Bosses have no slot in the grid, and the slot is reset right after removal so that it cannot
    // be removed twice.
    if (enemy.indexSlot_ != EnemyBehavior::kNoSlot) index_.Remove(enemy.indexSlot_);
    enemy.indexSlot_ = EnemyBehavior::kNoSlot;
    enemy.indexOwner_.Reset();
    enemy.spawnerDeath_.End();
}

void EnemiesSpawner::OnEnemyDied(EnemyBehavior& enemy) {
    // Moved into a local so that it stays alive while it runs and is called once, even if the
    // callback spawns this same pooled object again and Track stores a new one in its place.
    DiedCallback callback = std::move(enemy.diedCallback_);
    enemy.diedCallback_ = nullptr;
    if (!massKilling_) {
        bool boss = enemy.isBoss_;
        // Unlisted before the callback runs, so AliveCount has already gone down and a callback
        // can spawn a replacement even when the cap was full.
        Untrack(enemy);
        if (boss) {
            engine::Vector2 at = enemy.Position();
            // The chest needs the boss's flag, a connected ability query and a yes from it; the
            // magnet and the food depend only on the drop link.
            bool chest = enemy.ShouldSpawnChestOnDeath && hasAvailableAbilities && hasAvailableAbilities();
            if (chest && dropManager.Drop) dropManager.Drop(Drop::DropType::Chest, BossDropPosition(at));
            if (dropManager.Drop) dropManager.Drop(Drop::DropType::Magnet, BossDropPosition(at));
            if (dropManager.Drop) dropManager.Drop(Drop::DropType::Food, BossDropPosition(at));
        } else {
            RollDrops(enemy.GetDropData(), enemy.Position());
        }
        CountKills(1);
    }
    // Runs during mass kills too: the flag holds off the spawner's bookkeeping, not the code that
    // waits for this enemy's death.
    if (callback) callback(enemy);
}

void EnemiesSpawner::RollDrops(const std::vector<EnemyDropData>& drops, engine::Vector2 position) {
    engine::RandomStream& loot = engine::Random::loot();
    for (const EnemyDropData& entry : drops) {
        // The test below lets a roll equal to the chance pass, so without this skip a roll of
        // exactly 0 would drop an entry whose chance is 0.
        if (entry.Chance() == 0) continue;
        float roll = loot.value() * 100;
        // Chances are percentages. A gem entry of 60 becomes 60 * 0.3333 = 19.998, so a roll of 15
        // drops it and a roll of 25 does not; other kinds keep their full 60.
        float chance = IsGem(entry.DropType()) ? entry.Chance() * ExpDropMultiplier : entry.Chance();
        if (!(roll <= chance)) continue;
        // Asked only after the roll has succeeded, so a failed roll does not consult the cooldown
        // at all.
        if (dropManager.CheckDropCooldown && !dropManager.CheckDropCooldown(entry.DropType())) continue;
        DropAt(entry.DropType(), position);
    }
}

// Near the enemy where the field accepts it, else part-way to the player, else where it fell.
void EnemiesSpawner::DropAt(Drop::DropType type, engine::Vector2 enemyPosition) {
    if (dropManager.Drop) dropManager.Drop(type, DropPosition(enemyPosition));
}

// Near the enemy where the field accepts it, else part-way to the player, else where it fell.
engine::Vector2 EnemiesSpawner::DropPosition(engine::Vector2 enemyPosition) const {
    engine::RandomStream& loot = engine::Random::loot();
    engine::Vector2 candidate = enemyPosition;
    for (int i = 0; i < kDropTries; ++i) {
        candidate = enemyPosition + loot.insideUnitCircle() * kDropSpread;
        if (FieldAccepts(candidate)) return candidate;
    }
    engine::Vector2 player = PlayerPosition();
    for (int j = 1; j < kDropTries; ++j) {
        // Steps of a twentieth, from 1/20 to 19/20 of the way, starting at the last random
        // candidate. If none is accepted that candidate is returned, at most 0.2 from the enemy.
        engine::Vector2 towards = candidate + (player - candidate) * (float(j) / kDropTries);
        if (FieldAccepts(towards)) return towards;
    }
    return candidate;
}

// A boss's loot lies within a unit of it where the field and its fence accept it (a boss slain
// against a closed field's wall must not leave its chest beyond it); else as an ordinary drop.
engine::Vector2 EnemiesSpawner::BossDropPosition(engine::Vector2 bossPosition) const {
    engine::RandomStream& loot = engine::Random::loot();
    for (int i = 0; i < kDropTries; ++i) {
        engine::Vector2 candidate = bossPosition + loot.insideUnitCircle();
        if (FieldAccepts(candidate)) return candidate;
    }
    return DropPosition(bossPosition);
}

void EnemiesSpawner::CountKills(int kills) {
    // Each change goes to the counter, the save record and the label together, so the three do not
    // drift apart.
    enemiesDiedCounter += kills;
    if (stageSave) stageSave->EnemiesKilled = enemiesDiedCounter;
    if (enemiesDiedLabel) enemiesDiedLabel->SetAmount(enemiesDiedCounter);
}

// Walks never move a transform (the body walks on the next fixed step), so each enemy's entry
// can take its position right after its own walk: physics has moved the crowd since the last
// frame, and the index catches up in the same pass.
void EnemiesSpawner::Update() {
    size_t count = enemies.size();
    // The size taken beforehand keeps enemies spawned during the pass from prolonging it, and the
    // second test stops the loop from reading past the end if deaths shorten the list.
    for (size_t i = 0; i < count && i < enemies.size(); ++i)
        if (EnemyBehavior* enemy = enemies[i].get()) {
            enemy->ManualUpdate();
            Refile(*enemy);
        }
    // Stamps the grid with the current physics step, so queries later in the frame can use it
    // without reading the positions again.
    indexStep_ = engine::Time::fixedStepCount();
}

void EnemiesSpawner::Refile(EnemyBehavior& enemy) {
    // Bosses pass through here without effect, since Track gives them no slot.
    if (enemy.indexSlot_ != EnemyBehavior::kNoSlot) index_.Move(enemy.indexSlot_, enemy.Position());
}

void EnemiesSpawner::RefreshIndexIfStale() {
    // Outside physics the grid holds until the step count moves on. Inside a step bodies may move
    // between two queries, so each query refiles the whole crowd.
    if (!engine::Time::inFixedStep() && indexStep_ == engine::Time::fixedStepCount()) return;
    for (const engine::Ref<EnemyBehavior>& ref : enemies)
        if (EnemyBehavior* enemy = ref.get()) Refile(*enemy);
    // A refresh made inside a step is stamped with a value no step count reaches, so the next
    // query outside it refreshes again.
    indexStep_ = engine::Time::inFixedStep() ? UINT64_MAX : engine::Time::fixedStepCount();
}

// A destroyed enemy leaves the list as it goes (OnDestroy); the scan drops any left over too.
EnemyBehavior* EnemiesSpawner::GetClosestEnemy(engine::Vector2 point) {
    EnemyBehavior* best = nullptr;
    float bestDistance = 0;
    // Shared by the scan and the grid path so both settle ties the same way: at equal distance the
    // lower serial, the earlier spawn, wins.
    auto consider = [&](EnemyBehavior& e) {
        float d = EnemyIndex::SqrDistance(e.Position(), point);
        if (!best || d < bestDistance || (d == bestDistance && e.spawnSerial_ < best->spawnSerial_)) {
            best = &e;
            bestDistance = d;
        }
    };
    if (!UseIndex()) {
        std::erase_if(enemies, [](const engine::Ref<EnemyBehavior>& e) { return !e; });
        for (const engine::Ref<EnemyBehavior>& ref : enemies) consider(*ref);
        return best;
    }
    RefreshIndexIfStale();
    // The grid offers its single nearest ordinary enemy; bosses are not filed there, so each is
    // compared with it by hand.
    if (EnemyBehavior* nearest = index_.Closest(point)) consider(*nearest);
    for (const engine::Ref<EnemyBehavior>& ref : bosses_)
        if (EnemyBehavior* boss = ref.get()) consider(*boss);
    return best;
}

std::vector<EnemyBehavior*> EnemiesSpawner::GetEnemiesInRadius(engine::Vector2 position, float radius) {
    std::vector<EnemyBehavior*> inside;
    GetEnemiesInRadius(position, radius, inside);
    return inside;
}

void EnemiesSpawner::GetEnemiesInRadius(engine::Vector2 position, float radius, std::vector<EnemyBehavior*>& inside) {
    inside.clear();
    float sqrRadius = radius * radius;
    if (!UseIndex()) {
        // Compares squared distances with the edge included, and keeps spawn order because the
        // list itself is in that order.
        for (const engine::Ref<EnemyBehavior>& ref : enemies)
            if (EnemyBehavior* e = ref.get(); e && EnemyIndex::SqrDistance(e->Position(), position) <= sqrRadius)
                inside.push_back(e);
        return;
    }
    RefreshIndexIfStale();
    index_.InRadius(position, radius, inside);
    bool bossInside = false;
    for (const engine::Ref<EnemyBehavior>& ref : bosses_)
        if (EnemyBehavior* e = ref.get(); e && EnemyIndex::SqrDistance(e->Position(), position) <= sqrRadius) {
            inside.push_back(e);
            bossInside = true;
        }
    // Bosses were appended behind the ordinary enemies, which breaks spawn order: serials 4 and 9
    // with boss 6 stand as 4, 9, 6 and sort to 4, 6, 9. Without a boss the sort is spared.
    if (bossInside)
        std::sort(inside.begin(), inside.end(), [](const EnemyBehavior* a, const EnemyBehavior* b) {
            return a->spawnSerial_ < b->spawnSerial_;
        });
}

EnemyBehavior* EnemiesSpawner::GetRandomVisibleEnemy() {
    if (enemies.empty()) return nullptr;
    engine::RandomStream& gameplay = engine::Random::gameplay();
    // Ten random probes, then a scan that takes the earliest spawned visible enemy. With half the
    // crowd visible the probes all miss about once in 1024 calls; the fewer are visible, the more
    // often the choice falls to the scan and stops being random.
    for (int i = 0; i < 10; ++i) {
        EnemyBehavior* e = enemies[size_t(gameplay.Range(0, int(enemies.size())))].get();
        if (e && e->IsVisible()) return e;
    }
    for (const engine::Ref<EnemyBehavior>& ref : enemies)
        if (EnemyBehavior* e = ref.get(); e && e->IsVisible()) return e;
    return nullptr;
}

// Other subscribers (a maintain wave, a boss fight) still hear each death; the spawner's own
// handler is held off while the mass operation does its part.
// The lists are compacted once afterwards (DropKilled), not once per death.
void EnemiesSpawner::KillQuietly(EnemyBehavior& enemy) {
    // While set, OnEnemyDied skips unlisting, loot and counting, so the caller has to do these
    // itself: Forget below, then DropKilled and CountKills after its loop.
    massKilling_ = true;
    enemy.Kill();
    massKilling_ = false;
    Forget(enemy);
}

void EnemiesSpawner::DropKilled() {
    // Forget has cleared the owner of the killed, which is how they are told from the living.
    // Enemies spawned by a death callback in the meantime have this spawner as owner and stay.
    auto gone = [this](const engine::Ref<EnemyBehavior>& e) { return !e || e->indexOwner_.get() != this; };
    std::erase_if(enemies, gone);
    std::erase_if(bosses_, gone);
}

void EnemiesSpawner::KillEveryEnemy() {
    // Walks a copy, because death callbacks may spawn enemies and change the live list. Newcomers
    // are not in the copy and survive the sweep. The copy is a member, so its storage is reused
    // from call to call.
    scratch_ = enemies;
    int killed = 0;
    for (const engine::Ref<EnemyBehavior>& ref : scratch_)
        if (EnemyBehavior* e = ref.get()) {
            KillQuietly(*e);
            ++killed;
        }
    scratch_.clear();
    DropKilled();
    CountKills(killed);
}

void EnemiesSpawner::DealDamageToAllEnemies(float damage) {
    scratch_ = enemies;
    int killed = 0;
    for (const engine::Ref<EnemyBehavior>& ref : scratch_) {
        EnemyBehavior* e = ref.get();
        if (!e || !e->Data()) continue;  // bosses are not bombed
        // Damage equal to the remaining HP kills: with 10 damage an enemy at 10 HP dies here and
        // rolls its loot, while one at 12 HP only takes the hit.
        if (damage >= e->HP()) {
            // The table is taken before the death forgets the wave's override.
            const std::vector<EnemyDropData>& drops = e->GetDropData();
            KillQuietly(*e);
            RollDrops(drops, e->Position());
            ++killed;
        } else {
            e->TakeDamage(damage);
        }
    }
    scratch_.clear();
    DropKilled();
    // Counted in one go, so the label and the save record are written once however many died.
    CountKills(killed);
}

std::map<EnemyType, int> EnemiesSpawner::AliveByType() const {
    std::map<EnemyType, int> byType;
    for (const engine::Ref<EnemyBehavior>& ref : enemies)
        if (const EnemyBehavior* e = ref.get(); e && e->Data()) ++byType[e->Data()->Type()];
    return byType;
}

}  // namespace Halcyon::Enemy
