// The chest window in the real "Game" scene, opened over the frozen run as the ability manager
// opens it: the gold a chest pays, the reels stopping one after another on their abilities, the
// skip, the take, and the music lowered and given back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/abilities/ability_data.h"
#include "game/flow/currency_save.h"
#include "game/flow/drops/drop_manager.h"
#include "game/flow/experience_manager.h"
#include "game/ui/abilities/abilities_window_behavior.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/ui/chest/chest_ability_behavior.h"
#include "game/ui/chest/chest_line_behavior.h"
#include "game/ui/chest/chest_window_behavior.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon {
namespace {

using UI::Chest::ChestLineBehavior;
using UI::Chest::ChestWindowBehavior;
using Abilities::AbilityData;
using Records = std::vector<const AbilityData*>;

class ChestWindowTest : public testing::StageRunTest {
protected:
    static ChestWindowBehavior& Window() {
        engine::GameObject* root = engine::GameObject::Find("ChestWindowCanvas");
        EXPECT_NE(root, nullptr) << "the run has a chest window";
        return *root->GetComponent<ChestWindowBehavior>();
    }
    static Records Catalogue() {
        Records all;
        const auto& catalogue = Catalogues::Get().abilities;
        for (int i = 0; i < catalogue.AbilitiesCount(); ++i) all.push_back(&catalogue.GetAbility(i));
        return all;
    }
    // The first `count` abilities of the catalogue, granted.
    static Records Granted(int count) {
        Records all = Catalogue();
        return Records(all.begin() + 3, all.begin() + 3 + count);
    }
    // As the ability manager opens it: the game frozen first.
    static void Open(int tier, const Records& granted) {
        engine::Time::SetTimeScale(0);
        Window().OpenWindow(tier, Catalogue(), granted);
    }
    static void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    static int RunGold() { return GameController::TempGold().Amount(); }
    void Key(engine::KeyCode key) {
        input_.InjectKey(key, true);
        Frames(1);
        input_.InjectKey(key, false);
        Frames(1);
    }
    static bool Shows(const ChestLineBehavior& line, const AbilityData& ability) {
        auto* preview = line.abilityPreview.get();
        return preview && preview->gameObject().activeInHierarchy() &&
               preview->abilityIcon->sprite() == engine::Sprite::Find(ability.Icon()) &&
               preview->abilityDescription->text() == ability.Title();
    }
};

// Whole gold: (stage index x 0.5 + 1) x (100 + tier x 50 + the random addition).
TEST_F(ChestWindowTest, TheRewardGrowsWithTierAndStage) {
    StartRun();
    struct Case {
        int stage, tier, randomAddition, reward;
    };
    const Case cases[] = {{0, 0, 20, 120}, {2, 2, 0, 400}, {1, 1, 49, 298}, {0, 2, 49, 249}, {1, 0, 1, 151}};
    for (const Case& c : cases)
        EXPECT_EQ(Window().Reward(c.stage, c.tier, c.randomAddition), c.reward)
            << "stage " << c.stage << ", tier " << c.tier << ", addition " << c.randomAddition;
}

// Left to play out: the counter rolls up in real time while the game stands still, reel after
// reel stops on its granted ability with a rising pitch, the take button comes only at the end,
// and taking pays exactly what the counter shows, once, then the game resumes.
TEST_F(ChestWindowTest, PlayedOutTheReelsStopInTurnAndTakePaysWhatIsShownOnce) {
    StartRun(2);
    GameController::TempGold().Deposit(37);
    const Records granted = Granted(5);
    Open(2, granted);
    ChestWindowBehavior& window = Window();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.IsAnimationPlaying());
    EXPECT_GE(window.coinsReward(), 400);
    EXPECT_LT(window.coinsReward(), 500);
    Seconds(0.7);
    EXPECT_EQ(window.counter(), 0) << "the counter waits 0.8 s";
    // Each reel stops abilityAppearDelay after the one before it.
    std::vector<double> stoppedAt(window.lines.size(), -1);
    double t = 0.7;
    int lastCounter = 0;
    while (window.IsAnimationPlaying() && t < 12) {
        Frames(1);
        t += kFrame;
        for (size_t i = 0; i < window.lines.size(); ++i)
            if (stoppedAt[i] < 0 && !window.lines[i]->IsSpinning()) stoppedAt[i] = t;
        EXPECT_GE(window.counter(), lastCounter) << "the counter only rises";
        lastCounter = window.counter();
        EXPECT_FALSE(window.takeButton->IsInteractable()) << "no take before the counter is done";
    }
    EXPECT_EQ(engine::Time::timeScale(), 0) << "frozen throughout";
    for (size_t i = 0; i < window.lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(stoppedAt[i], window.linesAnimationDuration + window.abilityAppearDelay * float(i), 0.05);
        EXPECT_TRUE(Shows(*window.lines[i], *granted[i]));
        if (i > 0) {
            EXPECT_GT(window.lines[i]->pitch(), window.lines[i - 1]->pitch()) << "each stop sounds higher";
        }
    }
    // The counter takes linesAnimationDuration + abilityAppearDelay x (5 - 2) after its 0.8 s.
    EXPECT_NEAR(t, 0.8 + 5 + 0.5 * 3, 0.05);
    EXPECT_EQ(window.counter(), window.coinsReward());
    Seconds(0.35);
    ASSERT_TRUE(window.takeButton->IsInteractable()) << "faded in, then enabled";
    EXPECT_EQ(RunGold(), 37);
    Press(window.takeButton.get());
    Press(window.takeButton.get());
    EXPECT_EQ(RunGold(), 37 + window.counter()) << "paid once";
    EXPECT_EQ(engine::Time::timeScale(), 0) << "until the window is out";
    Seconds(0.35);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(window.IsHidden());
    EXPECT_FALSE(window.backgroundButton->gameObject().activeSelf());
    EXPECT_EQ(RunGold(), 37 + window.counter());
}

// A tap on the background skips: at once or mid-spin, the counter shows the full reward, every
// reel in use stands on its ability, the take button is ready and the spin's sound is stopped or
// never starts. Only the reels a chest grants run.
TEST_F(ChestWindowTest, SkippingShowsEverythingAtOnceAndSilencesTheSpin) {
    StartRun();
    struct Case {
        const char* when;
        double after;  // real seconds from opening
        int tier, granted;
    };
    const Case cases[] = {{"while it slides in", 0.1, 2, 5}, {"before the counter", 0.7, 1, 3}, {"mid-spin", 1.2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const Records granted = Granted(c.granted);
        Open(c.tier, granted);
        ChestWindowBehavior& window = Window();
        Seconds(c.after);
        EXPECT_EQ(window.chestSoundPlaying(), c.after > 0.8);
        Press(window.backgroundButton.get());
        EXPECT_FALSE(window.IsAnimationPlaying());
        EXPECT_EQ(window.counter(), window.coinsReward());
        EXPECT_TRUE(window.takeButton->IsInteractable());
        EXPECT_EQ(window.takeButtonCanvasGroup->alpha(), 1);
        for (size_t i = 0; i < window.lines.size(); ++i) {
            const ChestLineBehavior& line = *window.lines[i];
            bool used = int(i) < c.granted;
            EXPECT_EQ(line.gameObject().activeSelf(), used) << "reel " << i;
            if (!used) continue;
            EXPECT_FALSE(line.IsSpinning()) << "reel " << i;
            EXPECT_EQ(line.movingIconsCount(), 0) << "reel " << i;
            EXPECT_FLOAT_EQ(line.lineRect->sizeDelta().y, line.lineHeight()) << "reel " << i;
            EXPECT_TRUE(Shows(line, *granted[i])) << "reel " << i;
        }
        Seconds(0.25);
        EXPECT_FALSE(window.chestSoundPlaying()) << "faded out and stopped";
        Seconds(2);
        EXPECT_FALSE(window.chestSoundPlaying()) << "and not started later";
        EXPECT_EQ(window.counter(), window.coinsReward()) << "the skipped counter stays";
        const int before = RunGold();
        Press(window.backgroundButton.get());  // a tap after the skip changes nothing
        Press(window.takeButton.get());
        EXPECT_EQ(RunGold(), before + window.coinsReward());
        Seconds(0.4);
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
}

// The music goes quiet while the chest shows and comes back to its volume, a muted music staying
// muted; a chest opened while the last one's music is still coming back keeps the first volume.
TEST_F(ChestWindowTest, TheMusicComesBackToTheVolumeItHad) {
    Seconds(0.3);  // the menu starts the music
    StartRun();
    engine::AudioSource* music = GameController::Music();
    ASSERT_NE(music, nullptr) << "the music plays";
    for (float setting : {1.0f, 0.0f}) {
        SCOPED_TRACE(setting);
        Audio::AudioManager::instance->SetMusicVolume(setting);
        const float before = music->volume();
        Open(0, Granted(1));
        Seconds(0.4);
        EXPECT_EQ(music->volume(), 0);
        Press(Window().backgroundButton.get());
        Press(Window().takeButton.get());
        Seconds(0.1);  // the music on its way back
        Open(1, Granted(3));
        Seconds(0.4);
        EXPECT_EQ(music->volume(), 0);
        Press(Window().backgroundButton.get());
        Press(Window().takeButton.get());
        Seconds(0.4);
        EXPECT_FLOAT_EQ(music->volume(), before);
    }
    Audio::AudioManager::instance->SetMusicVolume(1);
}

// A chest and a level-up in the same frame: the chest shows over the level-up's cards and takes
// the keys (Escape skips, Return takes; the cards out of sight ignore both), and taking its gold
// leaves the game frozen for the cards; picking one then lets it run.
TEST_F(ChestWindowTest, AChestOverALevelUpTakesTheKeysAndLeavesTheGameFrozenForTheCards) {
    StartRun();
    Seconds(0.5);
    auto& cards = *StageController::GameScreen()->abilitiesPanel;
    ExperienceManager& experience = *StageController::ExperienceManager();
    experience.AddXP(experience.TargetXP() - experience.XP());  // one level
    StageController::DropManager()->onChestPickedUp.Invoke();
    ASSERT_TRUE(cards.IsOpen()) << "the level-up's cards";
    ASSERT_TRUE(Window().IsOpen()) << "the chest over them";
    Seconds(0.5);
    Key(engine::KeyCode::Return);
    EXPECT_TRUE(cards.IsOpen()) << "no card picked from under the chest";
    EXPECT_TRUE(Window().IsAnimationPlaying()) << "nothing to take yet";
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Window().IsAnimationPlaying()) << "skipped";
    EXPECT_TRUE(cards.IsOpen());
    const int gold = RunGold();
    Key(engine::KeyCode::Return);
    EXPECT_EQ(RunGold(), gold + Window().coinsReward()) << "taken";
    Seconds(0.5);
    EXPECT_TRUE(Window().IsHidden());
    ASSERT_TRUE(cards.IsSettled());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the cards still hold the game";
    Key(engine::KeyCode::Return);
    Seconds(0.5);
    EXPECT_FALSE(cards.IsBusy()) << "a card picked by key";
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace Halcyon
