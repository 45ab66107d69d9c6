/*
 * Holds the single live link between the upgrade catalogue and the saved levels, and turns a
 * bought level into the number a run applies. Awake claims the instance, fetches and initialises
 * the save, then raises levels to their authored start. Later reads combine the save's level with
 * the catalogue's ladder, and the two free functions supply a neutral result when there is nothing
 * to apply.
 */
#include "game/upgrades/upgrades_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/upgrades/upgrades_save.h"

namespace Halcyon::Upgrades {

engine::Ref<UpgradesManager> UpgradesManager::instance;

void UpgradesManager::Awake() {
    // A duplicate leaves before it touches the save, so the live manager's levels are not rebuilt
    // under it.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    instance = this;
    engine::SceneManager::instance().DontDestroyOnLoad(transform().root().gameObject());
    save_ = Save::SaveManager::instance->GetSave(Save::Keys::Upgrades);
    // Init builds the map that the level reads below depend on, so it must come before the grants.
    save_->Init();
    if (!database) return;
    for (const UpgradeData& data : database->upgrades) {
        // Grants only raise a level: a saved 3 with a start of 1 stays 3, and an unbought -1 with
        // a start of 0 becomes 0.
        if (save_->GetUpgradeLevel(data.Type()) < data.DevStartLevel()) save_->SetUpgradeLevel(data.Type(), data.DevStartLevel());
    }
}

void UpgradesManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (instance.get() == this) instance = nullptr;
}

int UpgradesManager::GetUpgradeLevel(UpgradeType type) const { return save_ ? save_->GetUpgradeLevel(type) : -1; }

float UpgradesManager::GetUpgadeValue(UpgradeType type) const {
    int level = GetUpgradeLevel(type);
    const UpgradeData* data = GetUpgradeData(type);
    // Level -1 has to leave here, because the min below would pass it on as an index.
    if (level < 0 || !data) return 0;
    // A save from a build with a longer ladder keeps the top of this one.
    return data->GetLevel(std::min(level, data->LevelsCount() - 1)).Value();
}

const UpgradeData* UpgradesManager::GetUpgradeData(UpgradeType type) const {
    return database ? database->GetUpgrade(type) : nullptr;
}

void UpgradesManager::IncrementUpgradeLevel(UpgradeType type) {
    // An unbought kind reads as -1, so the first purchase lands on level 0 without a special case.
    if (save_) save_->SetUpgradeLevel(type, GetUpgradeLevel(type) + 1);
}

float AcquiredUpgradeValue(UpgradeType type) {
    UpgradesManager* manager = UpgradesManager::instance.get();
    return manager && manager->IsUpgradeAquired(type) ? manager->GetUpgadeValue(type) : 0;
}

float AcquiredUpgradeFactor(UpgradeType type) {
    UpgradesManager* manager = UpgradesManager::instance.get();
    return manager && manager->IsUpgradeAquired(type) ? manager->GetUpgadeValue(type) : 1;
}

}  // namespace Halcyon::Upgrades
