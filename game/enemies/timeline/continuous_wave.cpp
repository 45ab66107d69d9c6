#include "game/enemies/timeline/continuous_wave.h"

#include "engine/data/design_checks.h"

namespace Halcyon::Timeline {

void ContinuousWave::Fields(engine::FieldVisitor& f) {
    WaveAsset::Fields(f);
    f.Field("continuousSpawnPerSecond", continuousSpawnPerSecond);
}

void ContinuousWave::Validate(const engine::DesignChecks& check, const std::string& path) const {
    WaveAsset::Validate(check, path);
    check.AtLeast(continuousSpawnPerSecond, 0.01, path + ".continuousSpawnPerSecond");
}

std::unique_ptr<WaveBehavior> ContinuousWave::CreateBehavior() const {
    return std::make_unique<ContinuousWaveBehavior>(*this);
}

void ContinuousWaveBehavior::OnClipStart() {
    spawnRate = 1.0 / ContinuousSpawnPerSecond;
    lastSpawnTime = -spawnRate;
}

// The enemies due are counted first and asked for in one call: the same enemies in the same
// order as one call each, and a resume late in a long clip stays one call.
void ContinuousWaveBehavior::OnClipFrame(double localTime, double) {
    int due = 0;
    while (localTime > lastSpawnTime + spawnRate) {
        lastSpawnTime += spawnRate;
        ++due;
    }
    if (due > 0) Spawn(due);
}

}  // namespace Halcyon::Timeline
