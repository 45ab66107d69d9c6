#pragma once
// Save records for the save system's tests.

#include <map>
#include <string>
#include <vector>

#include "game/foundation/save/i_save.h"
#include "game/foundation/save/save_key.h"

namespace Halcyon::Save::testing {

struct Coins : ISave {
    int amount = 0;
    void Fields(engine::FieldVisitor& f) override { f.Field("amount", amount); }
};

// Keeps a map as working state and persists it as two parallel arrays, filled in Flush().
struct Progress : ISave {
    int stage = 1;
    float time = 0;
    std::map<int, int> levels;  // working state
    std::vector<int> levelKeys, levelValues;
    void Flush() override {
        levelKeys.clear();
        levelValues.clear();
        for (auto [key, value] : levels) {
            levelKeys.push_back(key);
            levelValues.push_back(value);
        }
    }
    void Fields(engine::FieldVisitor& f) override {
        f.Field("stage", stage);
        f.Field("time", time);
        f.Field("levelKeys", levelKeys);
        f.Field("levelValues", levelValues);
    }
};

inline constexpr SaveKey<Coins> kGold{"gold"};
inline constexpr SaveKey<Coins> kTempGold{"temp_gold"};
inline constexpr SaveKey<Coins> kRetired{"Retired Record"};
inline constexpr SaveKey<Progress> kStage{"Stage"};

}  // namespace Halcyon::Save::testing
