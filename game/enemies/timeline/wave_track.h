#pragma once
// The wave clips of a stage timeline. A WaveTrack names one enemy kind; each clip on it is one
// wave of that kind (burst_wave.h, continuous_wave.h, maintain_wave.h) that asks the run's
// spawner for enemies while it plays. When the sequencer takes the timeline, the track writes
// its kind into each of its clips and every clip builds its run-time state, a WaveBehavior that
// copies the clip's fields and does the work. The start handler runs when a clip starts playing
// and again on every resume while it plays (a boss fight pauses the timeline), so a wave active
// across a fight restarts its schedule. Nothing happens when a clip ends: the wave stops asking,
// and the enemies it spawned stay.

#include <memory>
#include <string>

#include "engine/serialization/record_text.h"
#include "engine/timeline/timeline.h"
#include "game/enemies/enemy_type.h"
#include "game/enemies/timeline/wave_override.h"

namespace engine {
class TimelineAsset;
struct NameReference;
}  // namespace engine

namespace Halcyon::Timeline {

class WaveBehavior;

class WaveAsset : public engine::ClipAsset {
public:
    // Not authored: the track's kind and the clip's length, written when the sequencer builds
    // the clip's state, before the spawner reads EnemiesCount to size its pools.
    Enemy::EnemyType EnemyType = Enemy::EnemyType::Pumpkin;
    double clipDuration = 0;

    WaveOverride waveOverride;
    bool circularSpawn = false;  // on a ring around the player instead of just outside the view

    // The most of this clip's enemies expected alive at once.
    virtual int EnemiesCount() const = 0;

    void Fields(engine::FieldVisitor& f);
    void Validate(const engine::DesignChecks& check, const std::string& path) const override;
    std::unique_ptr<engine::TimelineClipState> CreateState(engine::TrackAsset& track, engine::TimelineClip& clip) final;

protected:
    virtual std::unique_ptr<WaveBehavior> CreateBehavior() const = 0;
};

class WaveTrack : public engine::TrackAsset {
public:
    Enemy::EnemyType enemyType = Enemy::EnemyType::Pumpkin;

    void Fields(engine::FieldVisitor& f) { f.Field("enemyType", enemyType); }
    std::unique_ptr<engine::TimelineClipState> CreateClipState(engine::TimelineClip& clip) override;
};

// Every wave track of the timeline names a kind of the enemy catalogue; `file` is the timeline's.
void CheckWaveTracks(const engine::TimelineAsset& timeline, const std::string& file, const engine::NameReference& enemyKinds);

// The run-time state every wave kind builds on: the clip's kind, override and ring flag.
class WaveBehavior : public engine::TimelineClipState {
public:
    Enemy::EnemyType EnemyType;
    int EnemiesCount = 0;
    // The clip's own, shared by its enemies: it lives with the timeline asset, which the stage
    // catalogue keeps for the whole process, so it outlives every enemy given it.
    const Timeline::WaveOverride* WaveOverride;
    bool CircularSpawn;

protected:
    explicit WaveBehavior(const WaveAsset& clip)
        : EnemyType(clip.EnemyType), WaveOverride(&clip.waveOverride), CircularSpawn(clip.circularSpawn) {}

    // Asks the run's spawner for `amount` enemies of this wave (it stops at its cap); without a
    // spawner in the run, no one is asked.
    virtual void Spawn(int amount);
};

}  // namespace Halcyon::Timeline
