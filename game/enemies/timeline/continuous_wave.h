#pragma once
// A continuous wave: one enemy every 1 / continuousSpawnPerSecond seconds of clip time, the first
// on the first frame after the clip starts. A long frame spawns the ones it skipped together, and
// a resume spawns those of all the clip time already elapsed.

#include "game/enemies/timeline/wave_track.h"

namespace Halcyon::Timeline {

class ContinuousWave : public WaveAsset {
public:
    float continuousSpawnPerSecond = 1;  // at least 0.01

    // Half of all the clip spawns, as the early ones are mostly dead by its end.
    int EnemiesCount() const override { return int(clipDuration * continuousSpawnPerSecond * 0.5); }

    void Fields(engine::FieldVisitor& f);
    void Validate(const engine::DesignChecks& check, const std::string& path) const override;

protected:
    std::unique_ptr<WaveBehavior> CreateBehavior() const override;
};

class ContinuousWaveBehavior : public WaveBehavior {
public:
    explicit ContinuousWaveBehavior(const ContinuousWave& clip)
        : WaveBehavior(clip), ContinuousSpawnPerSecond(clip.continuousSpawnPerSecond) {}

    float ContinuousSpawnPerSecond;
    // Seconds between two enemies, and the clip time of the last one due. Kept in double: over a
    // long clip a float sum of small steps drifts and, at high rates, stops advancing at all.
    double spawnRate = 0;
    double lastSpawnTime = 0;

    void OnClipStart() override;
    void OnClipFrame(double localTime, double duration) override;
};

}  // namespace Halcyon::Timeline
