#pragma once
// CharactersSave: the owned characters and the selected one (save key "Characters"). The first
// character is always owned: a record without owned ids is given id 0 and selects it.

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "game/foundation/save/i_save.h"

namespace Halcyon {

class CharactersSave : public Save::ISave {
public:
    void Init();
    bool HasCharacterBeenBought(int id);
    // No duplicate check: buying twice stores the id twice, ownership reads the same.
    void AddBoughtCharacter(int id);
    int SelectedCharacterId() const { return selectedCharacterId; }
    // Raises onSelectedCharacterChanged even when the id stays the same.
    void SetSelectedCharacterId(int id);
    const std::vector<int>& BoughtCharacterIds();

    // Brings a selection read from a save into the catalogue's range (logged), so a save from
    // another build or a damaged one never indexes past the characters. True when it changed.
    bool KeepSelectionInRange(int charactersCount);

    engine::Event<> onSelectedCharacterChanged;

    void Flush() override;
    void Fields(engine::FieldVisitor& f) override {
        f.Field("boughtCharacterIds", boughtCharacterIds);
        f.Field("selectedCharacterId", selectedCharacterId);
    }

    std::vector<int> boughtCharacterIds;  // in order of purchase
    int selectedCharacterId = 0;

private:
    void InitIfNeeded();
    std::optional<std::vector<int>> working_;
};

}  // namespace Halcyon
