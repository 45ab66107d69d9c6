#pragma once
// A maintain wave: keeps enemiesCount of its enemies alive while the clip plays. Every frame it
// tops up what died since, and counts the top-up as alive even when the spawner's cap placed
// fewer. Deaths keep counting after the clip ends, but nothing is respawned then. A resume
// starts the count again from zero, so it tops up a full enemiesCount on top of those alive.

#include <functional>

#include "engine/core/object.h"
#include "game/enemies/timeline/wave_track.h"

namespace Halcyon::Enemy {
class EnemyBehavior;
}

namespace Halcyon::Timeline {

class MaintainWave : public WaveAsset {
public:
    int enemiesCount = 1;  // to keep alive, at least 1

    int EnemiesCount() const override { return enemiesCount; }

    void Fields(engine::FieldVisitor& f);
    void Validate(const engine::DesignChecks& check, const std::string& path) const override;

protected:
    std::unique_ptr<WaveBehavior> CreateBehavior() const override;
};

// An engine object only for its handle: each enemy keeps a copy of the death callback until it
// dies, which may be after this state is gone (a new timeline for the director), and a Ref
// reaches the state only while it lives. A Ref copies without allocating, so spawning does not.
class MaintainWaveBehavior : public WaveBehavior, public engine::Object {
public:
    explicit MaintainWaveBehavior(const MaintainWave& clip);

    int keepAliveCount = -1;  // -1 until the clip first starts
    int aliveEnemiesCounter = 0;

    void OnClipStart() override;
    void OnClipFrame(double localTime, double duration) override;
    // One of this wave's enemies died.
    void OnEnemyDied();

protected:
    // Spawns `amount` enemies whose deaths come back to OnEnemyDied.
    virtual void SpawnCounted(int amount);

private:
    // The director owns the state; nothing destroys it through the engine.
    void MarkForDestruction() override {}

    std::function<void(Enemy::EnemyBehavior&)> onEnemyDied_;
};

}  // namespace Halcyon::Timeline
