#pragma once
// The developer's cheat fields: each takes the text typed into it when editing ends, read as a
// whole number (anything else, or a number with more after it, counts as 0), and 0 leaves the
// field's default. Only development runs reach them (`--dev-gold` feeds the gold field); the
// experience multiplier is the one value the game itself reads, 1 unless changed here.
// Outside the Halcyon namespace, as the other development and service components are.

#include <string_view>

namespace Cheats {

// The whole number the text is, else 0.
int ParseNumber(std::string_view text);

struct Cheat_ExpMult {
    // The experience manager's factor on every gain (ExperienceManager::developerXPMultiplier):
    // the number, 0 meaning 1.
    static void OnEndEdit(std::string_view text);
};

struct Cheat_Gold {
    static void OnEndEdit(std::string_view text);  // deposits the number into the bank; negative takes away
};

struct Cheat_Stage {
    static void OnEndEdit(std::string_view text);  // the highest stage reached, which opens those up to it
};

struct Cheat_TimeScale {
    static void OnEndEdit(std::string_view text);  // the game's time scale, 0 meaning 1
};

}  // namespace Cheats
