/*
 * Runs the abilities of one run: it restores or grants them at the start, offers choices on
 * level-ups, fills chests, and turns picks into new components or upgrades. Awake has to come
 * before Init, because it sets the save objects that the rest uses unchecked. The component list
 * says what is owned while the save holds the levels, and Run joins both into the snapshot the
 * draws work on. A level-up goes from OnXpLevelChanged to ShowLevelUpChoice and the window, and
 * its answer goes through AnswerChoice to ApplyPick. Choices still owed are counted in the save,
 * and those waiting for the window in pendingLevelUps_.
 */
#include "game/abilities/ability_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/abilities/abilities_save.h"
#include "game/abilities/ability_creation.h"
#include "game/flow/experience_manager.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/ui/chest/chest_window_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"

namespace Halcyon::Abilities {

// Without a save manager both saves are fresh objects held only here, so the other methods need no
// null check but nothing is carried over. The reset flag sits in the stage save, which is why that
// is fetched before the old abilities are cleared.
void AbilityManager::Awake() {
    Save::SaveManager* saves = Save::SaveManager::instance.get();
    save = saves ? saves->GetSave(Save::Keys::AbilitiesSave) : std::make_shared<AbilitiesSave>();
    save->Init();
    stageSave = saves ? saves->GetSave(Save::Keys::Stage) : std::make_shared<StageSave>();
    if (stageSave->ResetStageData) save->Clear();
    if (abilitiesWindow) {
        abilitiesWindow->Init();
        windowClosed_ = abilitiesWindow->onPanelClosed.Subscribe([this] { OnWindowClosed(); });
    }
}

// The delayed call captures this manager, so it must not fire once the manager is gone. The handle
// covers both the weapon choice and the pending choices, as OfferPendingChoices stores its timer
// in it too.
void AbilityManager::OnDestroy() { weaponChoice_.Stop(); }

int AbilityManager::ActiveAbilitiesCapacity() const { return abilitiesDatabase ? abilitiesDatabase->ActiveAbilitiesCapacity() : 0; }
int AbilityManager::PassiveAbilitiesCapacity() const { return abilitiesDatabase ? abilitiesDatabase->PassiveAbilitiesCapacity() : 0; }

// There are three ways to start: a preset grants its list and ends there, a continued stage
// restores the saved abilities, and a start that leaves the run without restored abilities gets
// the weapon choice.
void AbilityManager::Init(const PresetData* testingPreset) {
    if (ExperienceManager* experience = StageController::ExperienceManager())
        levelUps_ = experience->onXpLevelChanged.Subscribe([this](int level) { OnXpLevelChanged(level); });
    if (!abilitiesDatabase) {
        engine::Log::Error("The ability manager has no ability catalogue; the run has no abilities");
        return;
    }
    if (testingPreset) {
        save->Clear();  // a preset replaces the saved run state
        for (const AbilityDev& listed : testingPreset->Abilities()) {
            // A number that is no ability type and a type without a record both end up as a null
            // record, so one error message serves both and the rest of the list is still granted.
            std::optional<AbilityType> type = AbilityTypeOf(listed.abilityType);
            if (const AbilityData* record = type ? abilitiesDatabase->GetAbility(*type) : nullptr)
                AddAbility(*record, listed.level);
            else
                engine::Log::Error("The preset's ability " + std::to_string(listed.abilityType) +
                                   " is not in the catalogue; it was not granted");
        }
        return;
    }
    if (!stageSave->ResetStageData) {
        for (AbilityType type : save->GetSavedAbilities()) {
            if (const AbilityData* record = abilitiesDatabase->GetAbility(type)) {
                AddAbility(*record, RestoredLevel(*record, save->GetAbilityLevel(type)));
            } else {
                engine::Log::Warning("The saved ability " + NameOf(type) + " is not in the catalogue; it is dropped");
                save->RemoveAbility(type);
            }
        }
        // If none of the saved abilities could be restored, control falls through to the weapon
        // choice, so the run does not go on empty-handed.
        if (!aquiredAbilities.empty()) return OfferPendingChoices();
    }
    weaponChoice_ = Easing::EasingManager::DoAfter(kWeaponChoiceDelay, [this] { ShowWeaponSelectScreen(); });
}

// A save from a build whose ability had more levels: the run keeps it at the last level this one has.
int AbilityManager::RestoredLevel(const AbilityData& record, int savedLevel) {
    // With five levels a saved level of 6 comes back as 4. Without the cap CreateAbility would
    // refuse the level and the ability would be lost to the run.
    int last = record.LevelsCount() - 1;
    if (savedLevel <= last) return savedLevel;
    engine::Log::Warning("The saved ability " + NameOf(record.AbilityType()) + " at level " + std::to_string(savedLevel) +
                         " has levels 0 to " + std::to_string(last) + "; it is restored at its last level");
    return last;
}

// Creation comes first because it can be refused: then the save, the list and the abilities an
// evolution would replace all stay as they were.
void AbilityManager::AddAbility(const AbilityData& abilityData, int level) {
    engine::Ref<IAbilityBehavior> ability = CreateAbility(abilityData, level);
    if (!ability) return;
    if (abilityData.IsEvolution()) RemoveReplacedAbilities(abilityData);
    save->SetAbilityLevel(abilityData.AbilityType(), level);
    aquiredAbilities.push_back(ability);
}

// Requirements without the remove flag are kept beside the evolution, and those the run does not
// own are skipped.
void AbilityManager::RemoveReplacedAbilities(const AbilityData& evolution) {
    for (const EvolutionRequirement& requirement : evolution.EvolutionRequirements()) {
        if (!requirement.ShouldRemoveAfterEvolution()) continue;
        auto owned = std::ranges::find_if(aquiredAbilities, [&](const engine::Ref<IAbilityBehavior>& a) {
            return a && a->AbilityType() == requirement.AbilityType();
        });
        if (owned == aquiredAbilities.end()) continue;
        (*owned)->Clear();
        // The entry goes from the list and from the save, so neither Run nor a later restore
        // brings it back.
        aquiredAbilities.erase(owned);
        save->RemoveAbility(requirement.AbilityType());
        // Run hands this list to the draws, where Blocked keeps the replaced ability from being
        // offered as a new one.
        removedAbilities.push_back(requirement.AbilityType());
    }
}

// A new ability starts at level 0 and an owned one moves up one, capped at its last: of five
// levels, 2 becomes 3 and 4 stays 4. An endgame ability keeps its level, but the upgrade is still
// announced and its component applies that level again.
void AbilityManager::ApplyPick(const AbilityData& abilityData) {
    AbilityType type = abilityData.AbilityType();
    if (!IsAbilityAquired(type)) return AddAbility(abilityData, 0);
    int level = std::min(Draws::NextLevel(abilityData, save->GetAbilityLevel(type)), abilityData.LevelsCount() - 1);
    // Saved before the announcement, so a listener that asks GetAbilityLevel already gets the new
    // level.
    save->SetAbilityLevel(type, level);
    abilityData.Upgrade(level);
}

// The levels come from the save, not from the components, and handles whose component is gone are
// left out. The result is a copy: it has to be taken again after a pick.
RunAbilities AbilityManager::Run() const {
    RunAbilities run;
    for (const engine::Ref<IAbilityBehavior>& ability : aquiredAbilities)
        if (ability) run.owned.push_back({ability->AbilityType(), save->GetAbilityLevel(ability->AbilityType())});
    run.removed = removedAbilities;
    return run;
}

std::vector<const AbilityData*> AbilityManager::GetAvailableAbilities() const {
    if (!abilitiesDatabase) return {};
    return Draws::Available(*abilitiesDatabase, Run());
}

int AbilityManager::GetActiveAbilitiesCount() const {
    return abilitiesDatabase ? Run().ActiveCount(*abilitiesDatabase) : 0;
}
int AbilityManager::GetPassiveAbilitiesCount() const {
    return abilitiesDatabase ? Run().PassiveCount(*abilitiesDatabase) : 0;
}

int AbilityManager::GetAbilityLevel(AbilityType type) const { return save->GetAbilityLevel(type); }

IAbilityBehavior* AbilityManager::GetAquiredAbility(AbilityType type) const {
    for (const engine::Ref<IAbilityBehavior>& ability : aquiredAbilities)
        if (ability && ability->AbilityType() == type) return ability.get();
    return nullptr;
}

bool AbilityManager::IsAbilityAquired(AbilityType type) const { return GetAquiredAbility(type) != nullptr; }

bool AbilityManager::IsRequiredForAquiredEvolution(AbilityType type) const {
    return abilitiesDatabase && Draws::IsRequiredForAquiredEvolution(*abilitiesDatabase, Run(), type);
}

bool AbilityManager::HasEvolution(AbilityType type, AbilityType& otherRequiredAbilityType) const {
    // Set before the catalogue test, so the caller gets a defined value even when there is no
    // catalogue.
    otherRequiredAbilityType = type;
    return abilitiesDatabase && Draws::HasEvolution(*abilitiesDatabase, type, otherRequiredAbilityType);
}

bool AbilityManager::HasAvailableAbilities() const { return !GetAvailableAbilities().empty(); }

const AbilityData* AbilityManager::GetAbilityData(AbilityType type) const {
    return abilitiesDatabase ? abilitiesDatabase->GetAbility(type) : nullptr;
}

std::vector<AbilityType> AbilityManager::GetAquiredAbilityTypes() const {
    std::vector<AbilityType> types;
    for (const engine::Ref<IAbilityBehavior>& ability : aquiredAbilities)
        if (ability) types.push_back(ability->AbilityType());
    return types;
}

void AbilityManager::OnXpLevelChanged(int level) {
    // Counted before a window opens, so a run that ends with the choice open still owes it at the
    // next start.
    save->SetPendingChoices(save->PendingChoices() + 1);  // until it is answered
    if (abilitiesWindow && abilitiesWindow->IsBusy()) {
        ++pendingLevelUps_;  // its own window once this one has closed
        return;
    }
    ShowLevelUpChoice(level);
}

// Each closing brings up at most one waiting choice, whose own closing brings the next. It is
// weighed at the experience level reached by now, not the one that queued it; without an
// experience manager the level is 0, which Weigh treats as one of the first levels.
void AbilityManager::OnWindowClosed() {
    if (pendingLevelUps_ == 0) return;
    --pendingLevelUps_;
    ExperienceManager* experience = StageController::ExperienceManager();
    ShowLevelUpChoice(experience ? experience->Level() : 0);
}

void AbilityManager::ShowLevelUpChoice(int level) {
    if (!abilitiesDatabase) return;
    // One snapshot serves both the filter and the weights, so they agree on what is owned.
    RunAbilities run = Run();
    std::vector<const AbilityData*> available = Draws::Available(*abilitiesDatabase, run);
    std::vector<const AbilityData*> cards =
        Draws::DrawCards(Draws::Weigh(*abilitiesDatabase, run, available, level), engine::Random::loot());
    if (!cards.empty()) ShowCards(cards, true);
    else save->SetPendingChoices(save->PendingChoices() - 1);  // nothing left: the level passes without one
}

void AbilityManager::AnswerChoice(const AbilityData& abilityData, bool isLevelUp) {
    ApplyPick(abilityData);
    // The weapon choice was not added to the count, so answering it must not lower the count.
    if (isLevelUp) save->SetPendingChoices(save->PendingChoices() - 1);
}

// The choices a run was given and had not answered as its process ended come again, one after
// another, as the weapon choice would.
void AbilityManager::OfferPendingChoices() {
    // With 3 choices owed, the timer shows the first and 2 wait for the window to close. The saved
    // count stays at 3 until they are answered; going through OnXpLevelChanged instead would count
    // them a second time.
    int pending = save->PendingChoices();
    if (pending <= 0) return;
    pendingLevelUps_ = pending - 1;
    weaponChoice_ = Easing::EasingManager::DoAfter(kWeaponChoiceDelay, [this] {
        ExperienceManager* experience = StageController::ExperienceManager();
        ShowLevelUpChoice(experience ? experience->Level() : 0);
    });
}

// Draws again for the choice that is already counted, so it skips OnXpLevelChanged. The earlier
// cards are not excluded and may come up again.
void AbilityManager::Reroll() {
    ExperienceManager* experience = StageController::ExperienceManager();
    ShowLevelUpChoice(experience ? experience->Level() : 0);
}

void AbilityManager::ShowWeaponSelectScreen() {
    if (!abilitiesDatabase) return;
    std::vector<const AbilityData*> weapons = Draws::WeaponChoice(*abilitiesDatabase, engine::Random::loot());
    if (!weapons.empty()) ShowCards(weapons, false);
}

void AbilityManager::ShowCards(const std::vector<const AbilityData*>& cards, bool isLevelUp) {
    if (!abilitiesWindow) return;
    // The cards are set before either way of showing the window, so it opens with the current
    // ones.
    abilitiesWindow->SetData(cards);
    if (Halcyon::UI::GameScreenBehavior* screen = StageController::GameScreen()) screen->ShowAbilitiesPanel(isLevelUp);
    else abilitiesWindow->Show(isLevelUp);
}

void AbilityManager::ShowChest() {
    if (!abilitiesDatabase) return;
    RunAbilities run = Run();
    std::vector<const AbilityData*> available = Draws::Available(*abilitiesDatabase, run);
    // Returns before time is stopped; otherwise the game would stand still with no window to start
    // it again.
    if (available.empty()) {
        engine::Log::Warning("A chest was opened with nothing left to grant; it is empty");
        return;
    }
    engine::Time::SetTimeScale(0);  // the chest window lets the game run again
    ChestDraw chest = Draws::Chest(*abilitiesDatabase, run, available, engine::Random::loot(), chestChanceTier5, chestChanceTier3);
    if (chestWindow) chestWindow->OpenWindow(chest.tier, available, chest.granted);
    else engine::Time::SetTimeScale(1);  // no window to close: the run goes on
    // Applied after OpenWindow, so at that call the run still has its levels from before the
    // chest. An ability granted twice is handled one grant at a time: a new one is created at
    // level 0 and then raised to 1.
    for (const AbilityData* record : chest.granted) ApplyPick(*record);
}

}  // namespace Halcyon::Abilities
