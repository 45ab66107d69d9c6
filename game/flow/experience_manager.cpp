/*
 * Turns experience gains into levels, keeping the stage record, the bar and the level label in
 * step. Init sets the starting level and supplies the record, so it must run before AddXP. AddXP
 * either raises one level directly or starts ContinueLevelUps, which reschedules itself until the
 * bar is no longer full. Both routes go through IncreaseLevel.
 */
#include "game/flow/experience_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/flow/experience_data.h"
#include "game/flow/experience_ui.h"
#include "game/flow/preset_data.h"
#include "game/flow/stage_save.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/world/player_behavior.h"

namespace Halcyon {

float ExperienceManager::GetXP(int level) const { return experienceData ? experienceData->GetXP(level) : 0; }

void ExperienceManager::Init(const PresetData* testingPreset, std::shared_ptr<StageSave> stageSave) {
    // Without a given record a fresh one stands in, so later writes need no null check.
    stageSave_ = stageSave ? std::move(stageSave) : std::make_shared<StageSave>();
    xp_ = 0;
    level_ = 0;
    if (testingPreset) {
        level_ = testingPreset->XPLevel();
    } else if (!stageSave_->ResetStageData) {
        // Negative saved values are raised to 0.
        level_ = std::max(stageSave_->XPLEVEL, 0);
        xp_ = std::max(stageSave_->XP, 0.0f);
    }
    // The record holds this run from the start, not the last run's level until the first level-up.
    stageSave_->XPLEVEL = level_;
    stageSave_->XP = xp_;
    targetXP_ = GetXP(level_);
    // Called only for its error log; the result is not needed here.
    TargetFillable();
    // The bar's mask has its size once the canvas has been laid out.
    firstProgress_ = Easing::EasingManager::DoNextFrame().SetOnFinish([this] { ShowProgress(); });
    if (experienceUI) experienceUI->SetLevelText(level_ + 1);
}

void ExperienceManager::OnDestroy() {
    // Both pending callbacks capture this object, so they must not outlive it.
    levelUps_.Stop();
    firstProgress_.Stop();
}

void ExperienceManager::AddXP(float xp) {
    float multiplier = PlayerBehavior::Player() ? PlayerBehavior::Player()->XPMultiplier() : 1;
    xp_ += multiplier * xp * developerXPMultiplier;
    stageSave_->XP = xp_;
    if (!(targetXP_ > 0)) return;  // no table: experience is kept but no level can fill
    if (levelUps_.IsActive()) return;  // the running level-ups take this gain along
    if (xp_ >= targetXP_) {
        // With targets of 10 and then 15, 25 experience starts the timed chain, while 24 gives one
        // level and leaves 14 of 15.
        if (xp_ >= targetXP_ + GetXP(level_ + 1))
            ContinueLevelUps();
        else
            IncreaseLevel();
    }
    ShowProgress();
}

void ExperienceManager::ContinueLevelUps() {
    if (xp_ < targetXP_ || !(targetXP_ > 0)) {
        ShowProgress();
        return;
    }
    IncreaseLevel();
    ShowProgress();
    levelUps_ = Easing::EasingManager::DoAfter(kLevelUpInterval, [this] { ContinueLevelUps(); });
}

void ExperienceManager::IncreaseLevel() {
    ++level_;
    // The surplus carries over: 12 against a target of 10 leaves 2. This must happen before
    // targetXP_ is replaced.
    xp_ -= targetXP_;
    stageSave_->XPLEVEL = level_;
    stageSave_->XP = xp_;
    targetXP_ = GetXP(level_);
    TargetFillable();
    if (experienceUI) experienceUI->SetLevelText(level_ + 1);
    if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(LEVEL_UP_HASH);
    // Invoked last, so listeners find the level, record and target already updated.
    onXpLevelChanged.Invoke(level_);
}

bool ExperienceManager::TargetFillable() const {
    if (targetXP_ > 0) return true;
    engine::Log::Error("The experience table has no requirement for level " + std::to_string(level_));
    return false;
}

void ExperienceManager::ShowProgress() {
    if (experienceUI && targetXP_ > 0) experienceUI->SetProgress(xp_ / targetXP_);
}

}  // namespace Halcyon
