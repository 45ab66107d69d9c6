#pragma once
// FollowPlayerBehavior: keeps its object at the player's position plus an offset (the health
// bar above the player). It follows after the frame's walking, so it never trails a frame.

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace Halcyon {

class FollowPlayerBehavior : public engine::Behaviour {
public:
    engine::Vector3 offset{};  // authored

    void LateUpdate() override;
};

}  // namespace Halcyon
