/*
 * Lays a wave's bursts out as a list of times at the clip's start, then fires and drops them from
 * the front as clip time passes them.
 */
#include "game/enemies/timeline/burst_wave.h"

#include "engine/data/design_checks.h"

namespace Halcyon::Timeline {

void BurstWave::Fields(engine::FieldVisitor& f) {
    WaveAsset::Fields(f);
    f.Field("enemiesCount", enemiesCount);
    f.Field("burstCount", burstCount);
}

void BurstWave::Validate(const engine::DesignChecks& check, const std::string& path) const {
    WaveAsset::Validate(check, path);
    check.AtLeast(enemiesCount, 1, path + ".enemiesCount");
    check.AtLeast(burstCount, 1, path + ".burstCount");
}

std::unique_ptr<WaveBehavior> BurstWave::CreateBehavior() const { return std::make_unique<BurstWaveBehavior>(*this); }

void BurstWaveBehavior::OnClipStart() {
    burstData.clear();
    // A 10 s clip with 4 bursts gets the times 0, 2.5, 5 and 7.5.
    for (int i = 0; i < BurstCount; ++i)
        burstData.push_back({float(clipDuration_ / BurstCount * i), EnemiesCount});
}

void BurstWaveBehavior::OnClipFrame(double localTime, double) {
    // The list is in time order, so the first burst not yet due ends the search.
    size_t fired = 0;
    while (fired < burstData.size() && localTime > burstData[fired].time) Spawn(burstData[fired++].count);
    burstData.erase(burstData.begin(), burstData.begin() + std::ptrdiff_t(fired));
}

}  // namespace Halcyon::Timeline
