#pragma once
// EnemiesSpawner: the stage scene's one owner of live enemies. It makes one pool per enemy kind
// from the stage timeline's waves, places new enemies just outside the view (or on a ring around
// the player) where the field accepts them, ticks every live enemy once a frame, answers the
// abilities' spatial questions, rolls the drops of the dead, counts kills for the HUD and the
// save, and spawns bosses.
//
// Live enemies, bosses included, are kept in spawn order (`enemies`). Ordinary spawns stop at
// `enemiesCap`; bosses ignore it. The kill counter is written to the "Stage" record at every
// change, so a resumed run shows its kills from the start.
//
// Spatial questions (GetClosestEnemy, GetEnemiesInRadius) answer as a scan of the live list in
// order would: plane distance to the enemy's position, ties to the earlier spawned. From
// `indexThreshold` live enemies on they are answered from a grid of positions (enemy_index.h)
// that the tick refreshes after physics has moved the crowd and that spawns and knock-backs
// keep current in between; asked during a physics step, it first rereads every position.
//
// Drops are rolled here and handed to the drop manager through `dropManager`; the run connects
// it once it has a drop manager, and until then rolled drops go nowhere.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/enemies/enemy_index.h"
#include "game/enemies/enemy_type.h"
#include "game/flow/drop_type.h"

namespace engine {
class PlayableDirector;
}

namespace Halcyon {
class StageSave;
namespace Bossfight {
class BossfightData;
class BossfightDatabase;
enum class BossType : int32_t;
}  // namespace Bossfight
namespace Pool {
template <class T>
class PoolComponent;
}
namespace Timeline {
class WaveOverride;
}
namespace UI {
class ScalingLabelBehavior;
}
}  // namespace Halcyon

namespace Halcyon::Enemy {

class EnemiesDatabase;
class EnemyBehavior;
struct EnemyDropData;

class EnemiesSpawner : public engine::Behaviour {
public:
    using DiedCallback = std::function<void(EnemyBehavior&)>;

    // The drop manager's two calls, connected by the run. Empty: no cooldown, and the drop goes
    // nowhere.
    struct DropManagerLink {
        std::function<bool(Drop::DropType)> CheckDropCooldown;
        std::function<void(Drop::DropType, engine::Vector2)> Drop;
    };

    // Authored.
    const EnemiesDatabase* database = nullptr;
    const Bossfight::BossfightDatabase* bossfights = nullptr;  // the boss catalogue
    engine::Ref<UI::ScalingLabelBehavior> enemiesDiedLabel;
    int enemiesCap = 500;            // = 500  most live enemies; ordinary spawns stop there
    int indexThreshold = 64;         // = 64  live enemies from which queries use the grid
    DropManagerLink dropManager;
    // The "Stage" record; Init takes the save system's, or keeps one given here without it.
    std::shared_ptr<StageSave> stageSave;
    // The ability manager's HasAvailableAbilities, connected by the run; empty: no chest.
    std::function<bool()> hasAvailableAbilities;

    static constexpr float ExpDropMultiplier = 0.3333f;  // gem chances are multiplied by it

    static engine::Ref<EnemiesSpawner> instance;

    EnemiesSpawner();
    ~EnemiesSpawner() override;

    // Pools sized from the timeline's waves and the kill counter from the save.
    void Init(const engine::PlayableDirector& director);
    // The same from what the waves ask for: per kind the largest count any one wave expects
    // alive (a kind whose waves all expect none still gets a pool of one).
    struct WaveDemand {
        EnemyType type;
        int enemiesCount;
    };
    void Init(const std::vector<WaveDemand>& waves);

    // Wave spawn: `amount` enemies placed around the view, stopping at the cap. The callback is
    // called once, when that enemy dies, right after the spawner's own handling.
    void Spawn(EnemyType type, const Timeline::WaveOverride* waveOverride, bool circularSpawn = false, int amount = 1,
               DiedCallback callback = {});
    // One enemy exactly at the point, or null at the cap.
    EnemyBehavior* Spawn(EnemyType type, engine::Vector2 position, DiedCallback callback = {}, bool spawnAnim = false);
    // A boss (not pooled, not capped, no catalogue entry), played and live at the point.
    EnemyBehavior* SpawnBoss(EnemyBehavior& boss, engine::Vector2 position, DiedCallback callback = {});
    // A boss of the catalogue made fresh from its template; null, with an error naming the boss,
    // when it has no entry or its template is not built.
    EnemyBehavior* SpawnBoss(Bossfight::BossType type, engine::Vector2 position, DiedCallback callback = {});
    // Whether SpawnBoss(type) can make it; if not, the error names the boss and what is missing.
    bool CanSpawnBoss(Bossfight::BossType type) const;
    // The catalogue entry of the type, or null.
    const Bossfight::BossfightData* GetBossData(Bossfight::BossType type) const;

    EnemyBehavior* GetClosestEnemy(engine::Vector2 point);
    std::vector<EnemyBehavior*> GetEnemiesInRadius(engine::Vector2 position, float radius);
    // The same into a list the caller keeps (emptied first), so a blast every frame allocates nothing.
    void GetEnemiesInRadius(engine::Vector2 position, float radius, std::vector<EnemyBehavior*>& inside);
    EnemyBehavior* GetRandomVisibleEnemy();
    // Kills every live enemy, bosses too, without drops; each counts as a kill.
    void KillEveryEnemy();
    // A bomb or the revive's blast: ordinary enemies with HP <= damage die with their drops,
    // the others take the damage; bosses are untouched.
    void DealDamageToAllEnemies(float damage);

    int EnemiesDiedCounter() const { return enemiesDiedCounter; }
    int AliveCount() const { return int(enemies.size()); }
    // Live ordinary enemies of each kind (bosses are not counted).
    std::map<EnemyType, int> AliveByType() const;
    const std::vector<engine::Ref<EnemyBehavior>>& Enemies() const { return enemies; }
    // The pool of a kind, or null before Init made one.
    Pool::PoolComponent<EnemyBehavior>* GetPool(EnemyType type) const;

    int executionOrder() const override { return -100; }  // ticks before the abilities look
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class EnemyBehavior;

    Pool::PoolComponent<EnemyBehavior>& PoolFor(EnemyType type, int startingSize);
    EnemyBehavior* TakeFromPool(EnemyType type);
    engine::Vector2 WaveSpawnPosition(bool circularSpawn) const;
    void Track(EnemyBehavior& enemy, DiedCallback callback, bool boss);
    void Untrack(EnemyBehavior& enemy);
    void Forget(EnemyBehavior& enemy);
    void DropKilled();
    void OnEnemyDied(EnemyBehavior& enemy);
    void RollDrops(const std::vector<EnemyDropData>& drops, engine::Vector2 position);
    void KillQuietly(EnemyBehavior& enemy);
    void DropAt(Drop::DropType type, engine::Vector2 position);
    engine::Vector2 DropPosition(engine::Vector2 enemyPosition) const;
    engine::Vector2 BossDropPosition(engine::Vector2 bossPosition) const;
    void CountKills(int kills);
    void RefreshIndexIfStale();
    void Refile(EnemyBehavior& enemy);
    bool UseIndex() const { return int(enemies.size()) >= indexThreshold; }

    std::vector<engine::Ref<EnemyBehavior>> enemies;
    std::vector<engine::Ref<EnemyBehavior>> bosses_;  // the live ones, in spawn order too
    int enemiesDiedCounter = 0;
    std::map<EnemyType, std::unique_ptr<Pool::PoolComponent<EnemyBehavior>>> enemyPools;

    EnemyIndex index_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t indexStep_ = UINT64_MAX;  // the fixed step the index's positions are from
    bool massKilling_ = false;
    std::vector<engine::Ref<EnemyBehavior>> scratch_;
};

}  // namespace Halcyon::Enemy
