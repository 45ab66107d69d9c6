#pragma once
// TransformExtensions: a transform back to rest, in its parent's space or in the world's.

namespace engine {
class Transform;
}

namespace Halcyon::Extensions::TransformExtensions {

// Local position (0, 0, 0), no local rotation, local scale (1, 1, 1).
engine::Transform& ResetLocal(engine::Transform& transform);
// World position (0, 0, 0), no world rotation, local scale (1, 1, 1).
engine::Transform& ResetGlobal(engine::Transform& transform);

}  // namespace Halcyon::Extensions::TransformExtensions
