#pragma once
// DropBehavior: the base of every pickup. A pickup lies on the field in the drop manager's list
// until the player comes within the magnet radius (or a magnet pulls it), flies to the player's
// centre, and on arrival OnPickedUp plays its sound and applies the kind's effect, which ends by
// switching the object off: that returns it to its pool. Each kind overrides OnPickedUp and
// calls this one first.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/flow/drop_type.h"

namespace engine {
class Transform;
}

namespace Halcyon::Drop {

class DropData;

class DropBehavior : public engine::Behaviour {
public:
    // Authored.
    std::string pickUpSoundName;
    engine::Ref<engine::Transform> look;  // the drawn part, which bobs above the pickup's place

    int32_t pickUpSoundHash() const { return pickUpSoundHash_; }
    const DropData* dropData() const { return dropData_; }
    Drop::DropType DropType() const;

    virtual void Init(const DropData& dropData) { dropData_ = &dropData; }
    virtual void OnPickedUp();

    void Awake() override;

protected:
    void SwitchOff();

private:
    const DropData* dropData_ = nullptr;
    int32_t pickUpSoundHash_ = 0;
};

}  // namespace Halcyon::Drop
