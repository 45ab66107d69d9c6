/*
 * Keeps a process-wide tally of damage and kills, one slot per source name, which hits reach by
 * index. An id is simply a position in the list, so slots are added but never removed or
 * reordered, and a reset zeroes the figures while ids held elsewhere stay valid.
 */
#include "game/flow/run_stats.h"

#include <algorithm>

namespace Halcyon {

std::vector<SourceStats> RunStats::sources_;
SourceStats RunStats::other_{"Other"};
double RunStats::startedAt_ = 0;

DamageSource RunStats::Source(const std::string& name) {
    for (size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i].name == name) return {std::int16_t(i)};
    sources_.push_back({name});
    return {std::int16_t(sources_.size() - 1)};
}

void RunStats::Reset(double startedAt) {
    // The names stay: sources are handed out once per process, where their projectiles are made.
    for (SourceStats& s : sources_) s.damage = 0, s.kills = 0;
    other_.damage = 0;
    other_.kills = 0;
    startedAt_ = startedAt;
}

std::vector<SourceStats> RunStats::BySource() {
    std::vector<SourceStats> out;
    for (const SourceStats& s : sources_)
        if (s.damage > 0 || s.kills > 0) out.push_back(s);
    // Hits whose id matched no slot were counted here, so they show up as one extra row.
    if (other_.damage > 0 || other_.kills > 0) out.push_back(other_);
    std::sort(out.begin(), out.end(), [](const SourceStats& a, const SourceStats& b) {
        return a.damage != b.damage ? a.damage > b.damage : a.name < b.name;
    });
    return out;
}

double RunStats::TotalDamage() {
    double total = other_.damage;
    for (const SourceStats& s : sources_) total += s.damage;
    return total;
}

}  // namespace Halcyon
