#pragma once
// A burst wave: burstCount bursts of enemiesCount enemies, spread evenly over the clip, the first
// at clip time 0 and none at its end. A burst fires on the first frame whose clip time is past
// its own, so a long frame fires every burst it skipped at once, and a burst not passed before
// the clip ends never fires. A resume rebuilds the list and fires every burst already passed.

#include <vector>

#include "game/enemies/timeline/wave_track.h"

namespace Halcyon::Timeline {

class BurstWave : public WaveAsset {
public:
    int enemiesCount = 1;  // per burst, at least 1
    int burstCount = 1;    // at least 1

    // A fifth more than one burst, for the stragglers of the previous one.
    int EnemiesCount() const override { return int(float(enemiesCount) * 1.2f); }

    void Fields(engine::FieldVisitor& f);
    void Validate(const engine::DesignChecks& check, const std::string& path) const override;

protected:
    std::unique_ptr<WaveBehavior> CreateBehavior() const override;
};

struct BurstData {
    float time;  // seconds of clip time
    int count;
};

class BurstWaveBehavior : public WaveBehavior {
public:
    explicit BurstWaveBehavior(const BurstWave& clip)
        : WaveBehavior(clip), BurstCount(clip.burstCount), clipDuration_(clip.clipDuration) {
        EnemiesCount = clip.enemiesCount;
        burstData.reserve(size_t(BurstCount));
    }

    int BurstCount;
    std::vector<BurstData> burstData;  // the bursts still to fire, in time order

    void OnClipStart() override;
    void OnClipFrame(double localTime, double duration) override;

private:
    double clipDuration_;
};

}  // namespace Halcyon::Timeline
