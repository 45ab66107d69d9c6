#pragma once
// VibrationSave: the player's vibration switch (save key "Vibration"); a new record starts on.

#include "game/foundation/save/i_save.h"

namespace Halcyon::Vibration {

class VibrationSave : public Save::ISave {
public:
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    void Fields(engine::FieldVisitor& f) override { f.Field("isVibrationEnabled", isVibrationEnabled); }

    bool isVibrationEnabled = true;
};

}  // namespace Halcyon::Vibration
