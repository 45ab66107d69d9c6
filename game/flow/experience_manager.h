#pragma once
// ExperienceManager: the experience the player collects in a run and the level it raises.
// Level counts from 0 and shows as Level + 1. A gain that fills the bar levels up at once; a
// gain worth two levels or more levels up one level every 0.1 s of game time, so that each
// level-up opens its own choice (the choice freezes game time, so the next one waits for it).
// Gains that come while such a run of level-ups is going on join it.
//
// Level and experience are kept in the "Stage" record as they change, so a continued run
// resumes them; a new run leaves the record alone until its first gain.
//
// onXpLevelChanged(level) is what the ability manager listens to for the level-up choice.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/foundation/easing/i_easing_coroutine.h"
#include "game/foundation/save/string_hash.h"

namespace Halcyon {

class ExperienceData;
class ExperienceUI;
class PresetData;
class StageSave;

class ExperienceManager : public engine::Behaviour {
public:
    static constexpr int32_t LEVEL_UP_HASH = Save::StringHash("Level Up");
    static constexpr float kLevelUpInterval = 0.1f;  // game seconds between the level-ups of one gain
    // The developer cheat's factor on every gain.
    static inline float developerXPMultiplier = 1;

    // Authored.
    const ExperienceData* experienceData = nullptr;
    engine::Ref<ExperienceUI> experienceUI;

    float XP() const { return xp_; }
    float TargetXP() const { return targetXP_; }
    int Level() const { return level_; }

    engine::Event<int> onXpLevelChanged;  // the new Level, after each level-up

    // The record is the run's "Stage" record; with a preset the run starts at its level.
    void Init(const PresetData* testingPreset, std::shared_ptr<StageSave> stageSave);
    // Gems' experience, times the player's XPMultiplier and the developer factor.
    void AddXP(float xp);

    void OnDestroy() override;

private:
    void IncreaseLevel();
    // One level-up of a long gain, and the next one 0.1 s later while the bar is still full.
    void ContinueLevelUps();
    void ShowProgress();
    // False (with the error logged) when the level reached asks for nothing: no level can fill.
    bool TargetFillable() const;
    float GetXP(int level) const;

    std::shared_ptr<StageSave> stageSave_;
    float xp_ = 0;
    float targetXP_ = 0;
    int level_ = 0;
    Easing::IEasingCoroutine levelUps_;
    Easing::IEasingCoroutine firstProgress_;
};

}  // namespace Halcyon
