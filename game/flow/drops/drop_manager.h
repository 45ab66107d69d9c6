#pragma once
// DropManager: the pickups of a run. It keeps one pool per kind (named "Drop_<kind>", 100 made
// up front), the list of pickups lying on the field in drop order, and the time each kind last
// dropped (for the spawner's cooldown check). It places nothing by itself: the spawner rolls
// the drops and calls Drop.
//
// Each frame it looks at every third pickup of the list (every sixth above 100), starting one
// further each frame, so every pickup is looked at every third (sixth) frame. One within the
// player's magnet radius (inclusive) leaves the list and flies to the player's centre in
// 0.25 s; its effect comes on arrival. A magnet moves every magnetic pickup off the list and
// flies them in over 0.4 s, ten a frame from the frame after it was collected.
//
// The pickups bob gently while they lie on the field; the bob moves only their drawn part.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/vector_math.h"
#include "game/flow/drop_type.h"
#include "game/flow/drops/drop_behavior.h"
#include "game/foundation/pool/pool_component.h"

namespace engine {
class PrefabRegistry;
}

namespace Halcyon::Drop {

class DropDatabase;

class DropManager : public engine::Behaviour {
public:
    static constexpr int kPoolSize = 100;
    static constexpr float kFlightDuration = 0.25f;        // seconds, into the magnet radius
    static constexpr float kMagnetFlightDuration = 0.4f;   // seconds, pulled by a magnet
    static constexpr int kMagnetFlightsPerFrame = 10;

    // Authored.
    const DropDatabase* database = nullptr;
    const engine::PrefabRegistry* templates = nullptr;  // where the entries' templates are found

    // A chest was collected: the chest window opens from here.
    engine::Event<> onChestPickedUp;

    void Init();
    // One pickup of the kind at the position, from its pool.
    void Drop(Drop::DropType dropType, engine::Vector3 position);
    // True when the kind's cooldown has passed since its last drop.
    bool CheckDropCooldown(Drop::DropType dropType) const;
    void PickUpAllDrop();

    // Pickups lying on the field (not those flying in).
    const std::vector<engine::Ref<DropBehavior>>& dropList() const { return dropList_; }
    std::map<Drop::DropType, int> LyingByType() const;

    void Update() override;

private:
    void Scan();
    void ContinueMagnetPull();
    void Bob();
    static void FlyToPlayer(DropBehavior& drop, float duration);

    std::map<Drop::DropType, std::unique_ptr<Pool::PoolComponent<DropBehavior>>> dropPools_;
    std::map<Drop::DropType, float> lastTimeDropped_;
    std::vector<engine::Ref<DropBehavior>> dropList_;
    int startIndex_ = 0;
    std::vector<engine::Ref<DropBehavior>> magnetPull_;  // pulled in by a magnet, not yet flying
    size_t magnetNext_ = 0;
    bool magnetPulling_ = false;
};

}  // namespace Halcyon::Drop
