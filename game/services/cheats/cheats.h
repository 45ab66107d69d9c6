#pragma once
// The developer's cheats: text fields that set the experience multiplier, add gold, open stages
// and change the game's speed, and a switch that makes the player untouchable. Each field takes
// the text typed into it when editing ends, read as a whole number (anything else, or a number
// with more after it, counts as 0), and 0 leaves the field's default. The experience multiplier
// is the one value the game itself reads, 1 unless changed here.
//
// Only development runs have them (Cheats::Enabled(): a development build, or --dev); their
// panel is built by BuildCheatPanel (cheat_panel.h). The command line's development options
// reach the same operations: --dev-gold is the gold field's text, --dev-invincible the
// invincibility switched on from the start. Outside the Halcyon namespace, as the other
// development and service components are.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Collider2D;
}
namespace Halcyon::UI {
class InputFieldBehavior;
class ToggleBehavior;
}  // namespace Halcyon::UI

namespace Cheats {

// Whether this process has the cheats: a development build has them always, any other only
// when started with --dev. A shipped run never does.
bool Enabled();
void SetEnabled(bool on);  // the command line's --dev

// The whole number the text is, else 0.
int ParseNumber(std::string_view text);

// A cheat field: the component runs OnEndEdit on the field's text when its editing ends.
template <class Cheat>
class CheatField : public engine::Behaviour {
public:
    engine::Ref<Halcyon::UI::InputFieldBehavior> inputField;  // authored
    void Start() override;

private:
    engine::Subscription endEdit_;
};

class Cheat_ExpMult : public CheatField<Cheat_ExpMult> {
public:
    // The experience manager's factor on every gain (ExperienceManager::developerXPMultiplier):
    // the number, 0 meaning 1.
    static void OnEndEdit(std::string_view text);
};

class Cheat_Gold : public CheatField<Cheat_Gold> {
public:
    static void OnEndEdit(std::string_view text);  // deposits the number into the bank; negative takes away
};

class Cheat_Stage : public CheatField<Cheat_Stage> {
public:
    static void OnEndEdit(std::string_view text);  // the highest stage reached, which opens those up to it
};

// Leaving the field's scene (or switching the component off) puts the game's speed back to 1.
class Cheat_TimeScale : public CheatField<Cheat_TimeScale> {
public:
    static void OnEndEdit(std::string_view text);  // the game's time scale, 0 meaning 1
    void OnDisable() override;
};

// The collider is enabled exactly while the toggle is on, so the toggle turned off makes the
// player untouchable: no enemy, shot or blast reaches it. The choice is the process's: every
// later run starts as the last one was left (`invincible`, set by --dev-invincible at start).
class Cheat_PlayerInvincible : public engine::Behaviour {
public:
    static bool invincible;

    // Authored.
    engine::Ref<Halcyon::UI::ToggleBehavior> toggle;  // empty without a panel (--dev-invincible alone)
    engine::Ref<engine::Collider2D> col;

    void Start() override;

private:
    void Apply(bool colliderOn);
    engine::Subscription changed_;
};

// Holds the cheat panel, shown and hidden by the panel's own button.
class Cheat_OnOff : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cheatCanvas;  // authored
};

}  // namespace Cheats
