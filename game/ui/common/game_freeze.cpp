/*
 * Keeps one list of the windows holding the freeze: adding one sets the time scale to 0, and a
 * Release that leaves the list empty sets it back to 1.
 */
#include "game/ui/common/game_freeze.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Halcyon::UI::GameFreeze {
namespace {

std::vector<engine::Ref<engine::Component>>& Holders() {
    static std::vector<engine::Ref<engine::Component>> holders;
    // Dead handles are dropped on each access, so a destroyed holder can't make the list look
    // occupied.
    std::erase_if(holders, [](const engine::Ref<engine::Component>& h) { return !h; });
    return holders;
}

}  // namespace

void Hold(engine::Component& holder) {
    auto& holders = Holders();
    engine::Ref<engine::Component> ref(&holder);
    if (std::find(holders.begin(), holders.end(), ref) == holders.end()) holders.push_back(ref);
    engine::Time::SetTimeScale(0);
}

void Release(engine::Component& holder) {
    auto& holders = Holders();
    std::erase(holders, engine::Ref<engine::Component>(&holder));
    if (holders.empty()) engine::Time::SetTimeScale(1);
}

bool IsHeld() { return !Holders().empty(); }

}  // namespace Halcyon::UI::GameFreeze
