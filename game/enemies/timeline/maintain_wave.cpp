/*
 * Keeps a count of the wave's living enemies and tops it up to the target on each clip frame.
 * Spawning raises the count at once; deaths lower it through a callback passed along with each
 * spawn, so the two meet only in aliveEnemiesCounter.
 */
#include "game/enemies/timeline/maintain_wave.h"

#include "engine/data/design_checks.h"
#include "game/enemies/enemies_spawner.h"
#include "game/flow/stage_controller.h"

namespace Halcyon::Timeline {

void MaintainWave::Fields(engine::FieldVisitor& f) {
    WaveAsset::Fields(f);
    f.Field("enemiesCount", enemiesCount);
}

void MaintainWave::Validate(const engine::DesignChecks& check, const std::string& path) const {
    WaveAsset::Validate(check, path);
    check.AtLeast(enemiesCount, 1, path + ".enemiesCount");
}

std::unique_ptr<WaveBehavior> MaintainWave::CreateBehavior() const { return std::make_unique<MaintainWaveBehavior>(*this); }

void MaintainWaveBehavior::OnClipStart() {
    keepAliveCount = EnemiesCount;
    aliveEnemiesCounter = 0;
}

void MaintainWaveBehavior::OnClipFrame(double, double) {
    if (aliveEnemiesCounter >= keepAliveCount) return;
    // With 10 to keep and 3 dead since the last frame the count stands at 7, so 3 are asked for.
    SpawnCounted(keepAliveCount - aliveEnemiesCounter);
    aliveEnemiesCounter = keepAliveCount;
}

void MaintainWaveBehavior::OnEnemyDied() { --aliveEnemiesCounter; }

MaintainWaveBehavior::MaintainWaveBehavior(const MaintainWave& clip) : WaveBehavior(clip) {
    EnemiesCount = clip.enemiesCount;
    // Made once here and passed to each spawn call, instead of a new closure per top-up.
    onEnemyDied_ = [self = engine::Ref<MaintainWaveBehavior>(this)](Enemy::EnemyBehavior&) {
        if (MaintainWaveBehavior* wave = self.get()) wave->OnEnemyDied();
    };
}

void MaintainWaveBehavior::SpawnCounted(int amount) {
    if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner())
        spawner->Spawn(EnemyType, WaveOverride, CircularSpawn, amount, onEnemyDied_);
}

}  // namespace Halcyon::Timeline
