#pragma once
// AbilityManager: the abilities of the current run, one per "Game" scene. It is the only place
// where ability components are made and removed, and it decides what the player may choose:
//
//   a new run        the weapon choice 0.3 s of game time after set-up (up to three weapons)
//   every level-up   up to three weighted cards (ability_draws.h); with none left, no choice
//   a chest          one, three or five abilities granted at once, then shown by the chest window
//   a continued run  every ability of "Abilities Save" again at its saved level, no weapon choice,
//                    and again each level-up choice it had not answered as its process ended
//   a testing preset its abilities at their levels instead, replacing the saved ones
//
// Each acquisition and level goes into "Abilities Save" as it happens. An evolution takes away
// the abilities it is marked to replace: their components, their saved levels and, until the
// scene ends, their place in the draws (that list is not saved, so a continued run may offer
// them again).
//
// A level-up that comes while the level-up window is still up (two gems filling two levels in
// one frame) waits for it to close, so every level gets its own choice.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/abilities/ability_draws.h"
#include "game/foundation/easing/i_easing_coroutine.h"

namespace Halcyon {
class PresetData;
class StageSave;
}  // namespace Halcyon
namespace Halcyon::UI::Chest {
class ChestWindowBehavior;
}

namespace Halcyon::Abilities {

class AbilitiesSave;
class IAbilityBehavior;

namespace UI {
class AbilitiesWindowBehavior;
}

class AbilityManager : public engine::Behaviour {
public:
    static constexpr float kWeaponChoiceDelay = 0.3f;  // game seconds after set-up

    // Authored.
    const AbilitiesDatabase* abilitiesDatabase = nullptr;
    engine::Ref<UI::AbilitiesWindowBehavior> abilitiesWindow;
    engine::Ref<Halcyon::UI::Chest::ChestWindowBehavior> chestWindow;  // shows a chest's tier, candidates and grants
    float chestChanceTier5 = 0.2f;  // a five-ability chest, when five grants are left
    float chestChanceTier3 = 0.4f;  // a three-ability chest, when three are left

    int ActiveAbilitiesCapacity() const;
    int PassiveAbilitiesCapacity() const;

    void Init(const PresetData* testingPreset);
    // Makes the ability's component at the level and keeps it; an evolution removes what it
    // replaces. An ability this build cannot make is refused with CreateAbility's error.
    void AddAbility(const AbilityData& abilityData, int level = 0);
    // A pick of the level-up window or one grant of a chest: a new ability at level 0, an owned
    // one a level higher (an endgame one again at its level).
    void ApplyPick(const AbilityData& abilityData);
    // A card picked in the level-up window (`isLevelUp`) or the weapon choice.
    void AnswerChoice(const AbilityData& abilityData, bool isLevelUp);

    int GetActiveAbilitiesCount() const;
    int GetPassiveAbilitiesCount() const;
    void Reroll();
    int GetAbilityLevel(AbilityType type) const;
    IAbilityBehavior* GetAquiredAbility(AbilityType type) const;
    bool IsAbilityAquired(AbilityType type) const;
    bool IsRequiredForAquiredEvolution(AbilityType type) const;
    bool HasEvolution(AbilityType type, AbilityType& otherRequiredAbilityType) const;
    bool HasAvailableAbilities() const;
    const AbilityData* GetAbilityData(AbilityType type) const;
    std::vector<AbilityType> GetAquiredAbilityTypes() const;
    void ShowChest();

    // The run as the draws see it, and what a level-up or a chest could offer now.
    RunAbilities Run() const;
    std::vector<const AbilityData*> GetAvailableAbilities() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnXpLevelChanged(int level);
    void ShowLevelUpChoice(int level);
    void ShowWeaponSelectScreen();
    void OfferPendingChoices();
    void RemoveReplacedAbilities(const AbilityData& evolution);
    static int RestoredLevel(const AbilityData& record, int savedLevel);
    void ShowCards(const std::vector<const AbilityData*>& cards, bool isLevelUp);
    void OnWindowClosed();

    std::vector<engine::Ref<IAbilityBehavior>> aquiredAbilities;
    std::vector<AbilityType> removedAbilities;
    std::shared_ptr<AbilitiesSave> save;
    std::shared_ptr<StageSave> stageSave;
    engine::Subscription levelUps_, windowClosed_;
    Easing::IEasingCoroutine weaponChoice_;
    int pendingLevelUps_ = 0;
};

}  // namespace Halcyon::Abilities
