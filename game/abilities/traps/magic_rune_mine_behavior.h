#pragma once
// MagicRuneMineBehavior: a rune mine (mine_behavior.h) laid at a magic rune's level; its
// explosion plays "Magic Rune Explosion".

#include <cstdint>

#include "game/abilities/traps/mine_behavior.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon::Abilities {

struct MagicRuneAbilityLevel;

class MagicRuneMineBehavior : public MineBehavior {
public:
    static constexpr int32_t MAGIC_RUNE_EXPLOSION_HASH = Save::StringHash("Magic Rune Explosion");

    void SetData(const MagicRuneAbilityLevel& stage);

protected:
    int32_t ExplosionSound() const override { return MAGIC_RUNE_EXPLOSION_HASH; }
};

}  // namespace Halcyon::Abilities
