#pragma once
// The player's display and comfort settings, beside the sound, music and vibration switches:
// a record of their own (save key "Game Settings") that every screen reads through the helpers
// below. Without a loaded save (tools, tests of one component) each reads as a new record.
//
// - fullScreen: the desktop window fills the screen; applied at start-up and whenever switched.
// - pauseOnFocusLoss: a run pauses when the window loses focus (a phone's home button, a
//   desktop's other window). Off, the run plays on behind the other window.
// - damageNumbers: hit enemies show their floating damage numbers.
// - reducedFlashes: bright flashes (hit flashes, the bomb's blast) are toned down for players
//   who find them uncomfortable.

#include "engine/core/vector_math.h"
#include "game/foundation/save/i_save.h"

namespace Halcyon::Settings {

class GameSettingsSave : public Save::ISave {
public:
    bool fullScreen = false;
    bool pauseOnFocusLoss = true;
    bool damageNumbers = true;
    bool reducedFlashes = false;

    void Fields(engine::FieldVisitor& f) override {
        f.Field("fullScreen", fullScreen);
        f.Field("pauseOnFocusLoss", pauseOnFocusLoss);
        f.Field("damageNumbers", damageNumbers);
        f.Field("reducedFlashes", reducedFlashes);
    }
};

// How strong a flash is drawn with reduced flashes, against 1.
inline constexpr float kReducedFlashStrength = 0.3f;

// The record of the loaded save, or a new one's values.
GameSettingsSave Current();

bool PauseOnFocusLoss();
bool DamageNumbersShown();
bool FlashesReduced();
// A flash's peak colour as the settings allow it: its alpha scaled down with reduced flashes.
engine::Color FlashPeak(engine::Color authored);

// Switches the desktop window to the record's choice (at start-up, and after a change).
void ApplyFullScreen();

}  // namespace Halcyon::Settings
