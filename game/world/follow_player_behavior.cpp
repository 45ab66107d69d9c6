/*
 * Each LateUpdate sets the position afresh from the player's; without a player the object stays
 * where it is.
 */
#include "game/world/follow_player_behavior.h"

#include "engine/core/transform.h"
#include "game/world/player_behavior.h"

namespace Halcyon {

void FollowPlayerBehavior::LateUpdate() {
    if (PlayerBehavior* player = PlayerBehavior::Player()) transform().SetPosition(player->transform().position() + offset);
}

}  // namespace Halcyon
