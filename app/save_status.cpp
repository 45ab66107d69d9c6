/*
 * Reads the game's save manager for the warning and the final count. A missing manager, or an
 * empty reason, prints nothing and leaves warned_ unset, so the next frame asks again.
 */
#include "app/save_status.h"

#include <cstdio>

#include "game/foundation/save/save_manager.h"

namespace app {

void SaveStatus::AfterFrame() {
    if (warned_) return;
    Halcyon::Save::SaveManager* saves = Halcyon::Save::SaveManager::instance.get();
    if (!saves || saves->SavingUnavailableReason().empty()) return;
    std::fprintf(stderr, "warning: progress will not be kept this session: %s\n", saves->SavingUnavailableReason().c_str());
    warned_ = true;
}

int SaveStatus::FailedSaves() {
    Halcyon::Save::SaveManager* saves = Halcyon::Save::SaveManager::instance.get();
    return saves ? saves->FailedSaveCount() : 0;
}

}  // namespace app
