#pragma once
// RunStats: what one run did, for the end screens and the state dump: per source of damage (an
// ability, the development bolt, the revive's blast) the damage dealt and the kills made, fed
// by the one damage path of the enemies. A source is a small number handed out once per name,
// so counting a hit is two additions into a slot; the run controller starts a fresh count when
// a run is set up. Sources hit nothing yet are not listed.
//
//   static const DamageSource kBolt = RunStats::Source("Bolt");  // once, where a projectile is made
//   projectile.damageSource = kBolt;                              // the enemy's hit counts it

#include <string>
#include <vector>

#include "game/flow/damage_source.h"

namespace Halcyon {

struct SourceStats {
    std::string name;
    double damage = 0;
    int kills = 0;
};

class RunStats {
public:
    // The source of that name, made on first use.
    static DamageSource Source(const std::string& name);

    static void Reset(double startedAt);
    static void RecordHit(DamageSource source, float damage, bool killed) {
        SourceStats& slot = source.id >= 0 && size_t(source.id) < sources_.size() ? sources_[size_t(source.id)] : other_;
        slot.damage += damage;
        slot.kills += killed ? 1 : 0;
    }

    // The sources that dealt damage, the most damaging first (ties by name).
    static std::vector<SourceStats> BySource();
    static double TotalDamage();
    static double StartedAt() { return startedAt_; }

private:
    static std::vector<SourceStats> sources_;
    static SourceStats other_;
    static double startedAt_;
};

}  // namespace Halcyon
