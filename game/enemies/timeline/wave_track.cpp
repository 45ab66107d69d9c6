/*
 * Carries authored wave settings into running waves. The kind passes from the track to the clip's
 * asset, the length from the sequencer's clip to the same asset, and only then is the behaviour
 * built from it. A running wave looks up the stage's spawner at each request instead of holding on
 * to one.
 */
#include "game/enemies/timeline/wave_track.h"

#include "engine/data/design_checks.h"
#include "game/enemies/enemies_spawner.h"
#include "game/flow/stage_controller.h"

namespace Halcyon::Timeline {

void WaveAsset::Fields(engine::FieldVisitor& f) {
    f.Field("waveOverride", waveOverride);
    f.Field("circularSpawn", circularSpawn);
}

void WaveAsset::Validate(const engine::DesignChecks& check, const std::string& path) const {
    waveOverride.Validate(check, path + ".waveOverride");
}

std::unique_ptr<engine::TimelineClipState> WaveAsset::CreateState(engine::TrackAsset&, engine::TimelineClip& clip) {
    clipDuration = clip.duration;
    return CreateBehavior();
}

std::unique_ptr<engine::TimelineClipState> WaveTrack::CreateClipState(engine::TimelineClip& clip) {
    // Written before the base call because a WaveBehavior copies EnemyType in its constructor. A
    // clip with another type of asset goes on unchanged.
    if (auto* wave = dynamic_cast<WaveAsset*>(clip.asset.get())) wave->EnemyType = enemyType;
    return TrackAsset::CreateClipState(clip);
}

void CheckWaveTracks(const engine::TimelineAsset& timeline, const std::string& file, const engine::NameReference& enemyKinds) {
    engine::DesignChecks check(file);
    for (size_t t = 0; t < timeline.tracks.size(); ++t)
        if (auto* waves = dynamic_cast<const WaveTrack*>(timeline.tracks[t].get()))
            check.Refers(enemyKinds, Enemy::NameOf(waves->enemyType), "tracks[" + std::to_string(t) + "].enemyType");
}

void WaveBehavior::Spawn(int amount) {
    if (Enemy::EnemiesSpawner* spawner = StageController::EnemiesSpawner())
        spawner->Spawn(EnemyType, WaveOverride, CircularSpawn, amount);
}

}  // namespace Halcyon::Timeline
