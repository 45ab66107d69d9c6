#pragma once
// WorldSpaceTextManager: the floating numbers over the field (damage dealt to enemies).
//
// A number belongs to a world point: it hangs from that point's place on the screen, which is
// taken again every frame so the number stays over the spot of the hit while the camera moves,
// and rises and scales there by two authored curves over its life time. All numbers live for
// one `duration` of game time, so they expire in the order they were spawned: the live ones are
// a FIFO queue and expiring is a look at its front. Game time stands still while the game is
// paused, and so do the numbers. A number is still shown at exactly spawnTime + duration and
// gone on the first frame after.
//
// Numbers of neighbours hit together would stand side by side and read as one ("12" and "3" as
// "123"): a new number that would touch one of the few shown just before it is moved off it,
// sideways to a clear gap and a third of a line up or down, so the two read as two numbers with
// their own baselines. Numbers rise straight up, so a gap made sideways lasts their whole life.
//
// Numbers come from a pool of 500 prepared when the manager first runs; the queue is a ring
// over storage of the same size, so spawning, expiring and moving numbers allocate nothing in
// steady state. The manager repositions after the camera has moved (its LateUpdate runs after
// the camera manager's).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/vector_math.h"

namespace engine::ui {
class RectTransform;
}

namespace Halcyon::Pool {
template <class T>
class PoolComponent;
}

namespace Halcyon::UI {

class TextIndicatorBehavior;

struct IndicatorData {
    engine::Ref<TextIndicatorBehavior> indicator;
    double spawnTime = 0;          // game-time seconds
    engine::Vector2 startPosition;  // canvas units off the world point: zero unless moved off a neighbour
    engine::Vector2 worldPosition;  // the world point the number belongs to
    engine::Vector2 extent;         // the text's box at scale 1, canvas units
};

class WorldSpaceTextManager : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 500;

    // Authored.
    engine::Ref<engine::ui::RectTransform> canvasRect;  // the screen-space canvas holding the numbers
    engine::Prefab textIndicatorTemplate;               // carries a TextIndicatorBehavior
    engine::AnimationCurve scaleCurve;                  // scale factor over life time 0..1
    engine::AnimationCurve positionCurve;               // rise factor over life time 0..1
    float maxScale = 1;                                 // = 1  scale at curve value 1
    float maxY = 60;                                    // = 60  rise in canvas units at curve value 1
    float duration = 0.6f;                              // = 0.6  seconds of game time

    WorldSpaceTextManager();
    ~WorldSpaceTextManager() override;

    // Shows text over a world point (z = 0) with the main camera; nothing without a camera.
    void SpawnText(engine::Vector2 worldPos, std::string text);

    // Live numbers, oldest first.
    int liveCount() const { return count_; }
    const IndicatorData& live(int i) const { return ring_[(head_ + i) % ring_.size()]; }

    int executionOrder() const override;
    void Start() override;
    void LateUpdate() override;

private:
    void CreatePool();
    void Enqueue(IndicatorData data);
    void ExpireOldest(double now);
    void Place(IndicatorData& data, double now) const;
    float LifeFraction(const IndicatorData& data, double now) const;
    // Where the number's anchor stands on the canvas at `now`, canvas units.
    engine::Vector2 CanvasPoint(const IndicatorData& data, double now) const;
    // The start position that keeps a new number off the ones shown just before it.
    engine::Vector2 OffNeighbours(const IndicatorData& data) const;

    std::unique_ptr<Pool::PoolComponent<TextIndicatorBehavior>> indicatorsPool_;
    std::vector<IndicatorData> ring_;  // the queue `indicators`: count_ entries from head_
    size_t head_ = 0;
    int count_ = 0;
};

// The numbers' own screen canvas, drawn below the HUD's (sortingOrder), with a manager tuned for
// short hits that pop and rise a little: the field stays readable under a crowd of them.
WorldSpaceTextManager& BuildWorldSpaceText(engine::Prefab numberTemplate, int sortingOrder);

}  // namespace Halcyon::UI
