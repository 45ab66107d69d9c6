#pragma once
// BossFenceBehavior: the wall a boss fight raises around its arena. The field asks the fence in
// use whether a point lies inside it (StageFieldManager::ValidatePosition); that question is all
// the field needs of a fence. The fence kinds, their links and the rest of their queries come with
// the boss fights.

#include "engine/core/component.h"
#include "engine/core/vector_math.h"

namespace Halcyon {

class BossFenceBehavior : public engine::Behaviour {
public:
    // Whether a body of half-extent `offset` may stand at `position` inside the fence.
    virtual bool ValidatePosition(engine::Vector2 position, engine::Vector2 offset) const = 0;
};

}  // namespace Halcyon
