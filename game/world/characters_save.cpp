/*
 * Queries and purchases work on working_, a copy of the saved list made on first use. A purchase
 * reaches boughtCharacterIds, the list that Fields exposes, only when Flush copies it back. The
 * selected id has no such copy and is written straight to its field.
 */
#include "game/world/characters_save.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace Halcyon {

void CharactersSave::Init() {
    // An empty list counts as absent, so a damaged record cannot leave the player with nobody.
    if (boughtCharacterIds.empty()) {
        boughtCharacterIds = {0};
        selectedCharacterId = 0;
    }
    // Calling Init again replaces the copy, so purchases not yet flushed are dropped.
    working_ = boughtCharacterIds;
}

void CharactersSave::InitIfNeeded() {
    if (!working_) Init();
}

bool CharactersSave::HasCharacterBeenBought(int id) {
    InitIfNeeded();
    return std::find(working_->begin(), working_->end(), id) != working_->end();
}

void CharactersSave::AddBoughtCharacter(int id) {
    InitIfNeeded();
    working_->push_back(id);
}

void CharactersSave::SetSelectedCharacterId(int id) {
    InitIfNeeded();
    selectedCharacterId = id;
    onSelectedCharacterChanged.Invoke();
}

const std::vector<int>& CharactersSave::BoughtCharacterIds() {
    InitIfNeeded();
    return *working_;
}

bool CharactersSave::KeepSelectionInRange(int charactersCount) {
    // With 4 characters, ids 0 to 3 pass and 4 becomes 0. A count of 0 still accepts id 0.
    int last = std::max(0, charactersCount - 1);
    if (selectedCharacterId >= 0 && selectedCharacterId <= last) return false;
    engine::Log::Warning("The saved selected character " + std::to_string(selectedCharacterId) +
                         " is not a character of this game; using 0");
    // Written directly, so onSelectedCharacterChanged is not raised; the return value reports the
    // change.
    selectedCharacterId = 0;
    return true;
}

void CharactersSave::Flush() {
    InitIfNeeded();
    boughtCharacterIds = *working_;
}

}  // namespace Halcyon
