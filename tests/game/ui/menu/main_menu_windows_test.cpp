// The lobby's windows and its continue offer, through the real "Main Menu" scene.
#include "game/ui/menu/main_menu_screen_behavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/serialization/nrbf_writer.h"
#include "engine/ui/button.h"
#include "game/flow/game_controller.h"
#include "game/flow/stage_save.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/foundation/save/save_cell.h"
#include "game/foundation/save/save_database.h"
#include "game/foundation/save/save_keys.h"
#include "game/foundation/save/save_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/vibration/vibration_save.h"
#include "engine/render/screen.h"
#include "engine/input/key_code.h"
#include "game/ui/common/menu_navigation_behavior.h"
#include "game/ui/common/toggle_behavior.h"
#include "game/ui/common/ui_idle_checker.h"
#include "tests/engine/platform/temp_directory.h"
#include "tests/game/ui/main_menu_fixture.h"

namespace Halcyon::UI {
namespace {

// Drives the main menu with clicks, keys and a gamepad button, and checks which windows are shown,
// which settings change and whether an interrupted run is offered. Input is followed by a number
// of frames before the result is read, because windows and popups come and go over several frames.
// The window tests start from the menu as it opens and share small helpers for tapping keys,
// reading focus and opening the settings. The continue tests first write a save file and only then
// open the menu, since the record is read at start-up. Live state is read through the managers and
// GameController, so those checks don't depend on what the screen shows.
class MainMenuWindowsTest : public testing::MainMenuTest {
protected:
    // The named object need not carry the ToggleBehavior itself, because the search also goes
    // through its parents. Neither lookup is checked for null, so the name must exist in the open
    // scene.
    static ToggleBehavior& Toggle(const char* name) {
        return *engine::GameObject::Find(name)->GetComponentInParent<ToggleBehavior>();
    }
    // A key pressed for one frame, then let go.
    void Tap(engine::KeyCode key) {
        input_.InjectKey(key, true);
        Frames(1);
        input_.InjectKey(key, false);
        // The frame after the release lets the menu see the key up, so a second tap of the same
        // key counts as a new press and not as one long hold.
        Frames(1);
    }
    static std::string FocusedName() {
        auto* navigation = engine::GameObject::Find("Main Menu Canvas")->GetComponent<MenuNavigationBehavior>();
        engine::ui::Button* focused = navigation ? navigation->Focused() : nullptr;
        return focused ? focused->gameObject().name() : "<none>";
    }
    void OpenSettings() {
        // ASSERT_TRUE needs a void function and, when it fails, leaves only this helper; the
        // calling test still runs on.
        ASSERT_TRUE(events_.Click("settingsButton"));
        Frames(20);  // the window grows in and shows the saved settings a frame after it first runs
    }
};

TEST_F(MainMenuWindowsTest, EachWindowButtonSwapsTheLobbyForItsWindowAndBackReturns) {
    OpenMainMenu();
    struct Case {
        const char* open;
        const char* window;
        const char* back;
    };
    // The four cases share one menu session, so each window after the first also shows that
    // closing the one before it left the lobby's buttons working.
    for (Case c : {Case{"upgradesButton", "upgradesWindow", "upgradesBackButton"},
                   Case{"settingsButton", "settingsWindow", "settingsBackButton"},
                   Case{"charactersButton", "charactersWindow", "charactersBackButton"},
                   Case{"coinShopButton", "coinShopPanel", "coinShopBackButton"}}) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(events_.Click(c.open));
        Frames(20);
        EXPECT_TRUE(Shown(c.window));
        EXPECT_FALSE(Shown("lobbyWindow"));
        ASSERT_TRUE(events_.Click(c.back));
        Frames(20);
        EXPECT_FALSE(Shown(c.window));
        EXPECT_TRUE(Shown("lobbyWindow"));
    }
}

// The arrows ring the screen's main button first, then step to the nearest button that way (never
// to a greyed-out or hidden one: stage 1 has no left arrow), and Return presses the ringed one.
TEST_F(MainMenuWindowsTest, ArrowsAndReturnReachEveryWindowWithoutAPointer) {
    OpenMainMenu();
    struct Step {
        engine::KeyCode key;
        const char* focused;
    };
    // The steps build on each other: each starts from the button the previous one ringed, so
    // changing their order changes the expected names. The first press has nothing ringed yet and
    // lands on playButton. RightArrow on rightButton finds nothing further that way and leaves the
    // ring where it is.
    for (Step step : {Step{engine::KeyCode::DownArrow, "playButton"}, Step{engine::KeyCode::DownArrow, "charactersButton"},
                      Step{engine::KeyCode::UpArrow, "playButton"}, Step{engine::KeyCode::UpArrow, "rightButton"},
                      Step{engine::KeyCode::RightArrow, "rightButton"}, Step{engine::KeyCode::DownArrow, "coinShopButton"},
                      Step{engine::KeyCode::LeftArrow, "charactersButton"}}) {
        Tap(step.key);
        EXPECT_EQ(FocusedName(), step.focused);
    }
    Tap(engine::KeyCode::LeftArrow);
    // An assertion that stops the test, because Return presses whatever is ringed and would
    // otherwise open a different window.
    ASSERT_EQ(FocusedName(), "upgradesButton");
    Tap(engine::KeyCode::Return);
    Frames(20);
    EXPECT_TRUE(Shown("upgradesWindow"));
    Tap(engine::KeyCode::UpArrow);
    EXPECT_EQ(FocusedName(), "upgradesBackButton") << "the lobby behind is out of reach";
    Tap(engine::KeyCode::Return);
    Frames(20);
    EXPECT_TRUE(Shown("lobbyWindow"));
    EXPECT_FALSE(Shown("upgradesWindow"));
}

// Escape and a gamepad's B go back from every window, as its back button does; in the lobby they
// do nothing at all.
TEST_F(MainMenuWindowsTest, EscapeAndGamepadBGoBackFromEveryWindowAndDoNothingInTheLobby) {
    OpenMainMenu();
    // Wrapping the key and the gamepad button in the same bool function lets one loop run the same
    // checks for both: true presses, false lets go.
    struct Key {
        const char* name;
        std::function<void(bool)> press;
    };
    const Key keys[] = {{"Escape", [this](bool down) { input_.InjectKey(engine::KeyCode::Escape, down); }},
                        {"gamepad B", [this](bool down) { input_.InjectGamepadButton(engine::GamepadButton::East, down); }}};
    // The gamepad is connected once, before either round, so Escape is also tried with a gamepad
    // present.
    input_.InjectGamepadConnected(true);
    for (const Key& key : keys) {
        // Holds the key for one frame, then gives the window 20 frames after the release to close
        // before anything is checked.
        auto tap = [&] {
            key.press(true);
            Frames(1);
            key.press(false);
            Frames(20);
        };
        for (auto [open, window] : {std::pair{"upgradesButton", "upgradesWindow"}, std::pair{"settingsButton", "settingsWindow"},
                                    std::pair{"charactersButton", "charactersWindow"}, std::pair{"coinShopButton", "coinShopPanel"}}) {
            SCOPED_TRACE(std::string(key.name) + " in " + window);
            ASSERT_TRUE(events_.Click(open));
            Frames(20);
            ASSERT_TRUE(Shown(window));
            tap();
            EXPECT_FALSE(Shown(window));
            EXPECT_TRUE(Shown("lobbyWindow"));
        }
        SCOPED_TRACE(std::string(key.name) + " in the lobby");
        tap();
        EXPECT_TRUE(Shown("lobbyWindow"));
        // Doing nothing in the lobby is checked from several sides: no ad has opened, no second
        // scene was loaded and the game was not asked to quit.
        EXPECT_FALSE(Shown("adCloseButton"));
        EXPECT_EQ(runtime_.sceneManager().loadedScenes().size(), 1u);
        EXPECT_FALSE(runtime_.quitRequested());
    }
}

TEST_F(MainMenuWindowsTest, TheSwitchesShowTheSavedSettingsWithoutChangingThem) {
    OpenMainMenu();
    // Music and vibration are switched off behind the menu's back before the settings window
    // opens, while sound stays on. The mix of values shows that each switch reads its own setting.
    Audio::AudioManager::instance->SetMusicVolume(0);
    Save::SaveManager::instance->GetSave(Save::Keys::Vibration)->isVibrationEnabled = false;
    OpenSettings();
    EXPECT_TRUE(Toggle("soundToggle").IsOn());
    EXPECT_FALSE(Toggle("musicToggle").IsOn());
    EXPECT_FALSE(Toggle("vibrationToggle").IsOn());
    // Putting the switches into position must not run their click action, which would write a
    // setting back; these volumes would then differ from the values above.
    EXPECT_EQ(Audio::AudioManager::instance->SoundVolume(), 1);
    EXPECT_EQ(Audio::AudioManager::instance->MusicVolume(), 0);
}

TEST_F(MainMenuWindowsTest, EachSwitchTurnsItsSettingOffAndOnAgain) {
    OpenMainMenu();
    OpenSettings();
    // This handle is read again after the later clicks, so the test relies on it referring to the
    // record the switch writes to.
    auto vibration = Save::SaveManager::instance->GetSave(Save::Keys::Vibration);
    Audio::AudioManager& audio = *Audio::AudioManager::instance;
    ASSERT_TRUE(events_.Click("soundToggle"));
    EXPECT_EQ(audio.SoundVolume(), 0);
    ASSERT_TRUE(events_.Click("musicToggle"));
    EXPECT_EQ(audio.MusicVolume(), 0);
    // There may be no music source, and then this check is skipped. When there is one, the new
    // volume must reach it and not only the stored setting.
    if (engine::AudioSource* music = GameController::Music()) EXPECT_EQ(music->volume(), 0) << "the playing music goes quiet";
    ASSERT_TRUE(events_.Click("vibrationToggle"));
    EXPECT_FALSE(vibration->isVibrationEnabled);

    // A second click on each switch must bring back full volume, 1, and not just some value above
    // zero.
    for (const char* name : {"soundToggle", "musicToggle", "vibrationToggle"}) ASSERT_TRUE(events_.Click(name));
    EXPECT_EQ(audio.SoundVolume(), 1);
    EXPECT_EQ(audio.MusicVolume(), 1);
    EXPECT_TRUE(vibration->isVibrationEnabled);
}

// The game's own switches below the sound's: each shows its saved value and flips its own field
// only; full screen reaches the window at once.
TEST_F(MainMenuWindowsTest, TheGameSettingsSwitchesShowAndFlipTheirOwnFields) {
    OpenMainMenu();
    auto settings = Save::SaveManager::instance->GetSave(Save::Keys::GameSettings);
    // Only the last two fields are set here; the first two are expected at the values they already
    // have. Together the saved values run false, true, false, true, so a switch wired to its
    // neighbour's field would show the wrong state.
    settings->damageNumbers = false;
    settings->reducedFlashes = true;
    OpenSettings();
    using Field = bool Settings::GameSettingsSave::*;
    struct Case {
        const char* toggle;
        Field field;
        bool saved;
    };
    const Case cases[] = {{"fullScreenToggle", &Settings::GameSettingsSave::fullScreen, false},
                          {"pauseOnFocusLossToggle", &Settings::GameSettingsSave::pauseOnFocusLoss, true},
                          {"damageNumbersToggle", &Settings::GameSettingsSave::damageNumbers, false},
                          {"reducedFlashesToggle", &Settings::GameSettingsSave::reducedFlashes, true}};
    for (const Case& c : cases) EXPECT_EQ(Toggle(c.toggle).IsOn(), c.saved) << c.toggle;
    // A loop of its own, run after the switches have been read, so a write made while showing any
    // one of them is still caught.
    for (const Case& c : cases) EXPECT_EQ((*settings).*c.field, c.saved) << c.toggle << ": shown, not changed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        ASSERT_TRUE(events_.Click(c.toggle));
        // The clicked case is recognised by its address, so both loops must go by reference; with
        // copies the comparison would never match. For example, after a click on
        // damageNumbersToggle that field must be true, while fullScreen stays false and the other
        // two stay true.
        for (const Case& other : cases)
            EXPECT_EQ((*settings).*other.field, &other == &c ? !c.saved : other.saved) << other.toggle;
        // Compared after each case's first click, so the window must agree with the field when it
        // is on and when another switch was flipped.
        EXPECT_EQ(engine::Screen::fullScreen(), settings->fullScreen);
        // The second click restores the saved value, which the next case counts on when it
        // compares the other fields.
        ASSERT_TRUE(events_.Click(c.toggle));
        EXPECT_EQ((*settings).*c.field, c.saved);
    }
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_EQ(Audio::AudioManager::instance->SoundVolume(), 1);
    EXPECT_TRUE(Save::SaveManager::instance->GetSave(Save::Keys::Vibration)->isVibrationEnabled);
}

// Left open for 150 s of real time, a window is idle and closing it shows one interstitial; a
// window closed sooner shows none.
TEST_F(MainMenuWindowsTest, ClosingAWindowLeftOpenForLongShowsOneInterstitial) {
    OpenMainMenu();
    OpenSettings();
    // These waits count 60 frames to a second: 6000 frames are 100 s, below the 150 s limit, and
    // the 60 * 151 = 9060 frames further down pass it by one second.
    Frames(60 * 100);
    EXPECT_FALSE(UIIdleChecker::IsIdle());
    ASSERT_TRUE(events_.Click("settingsBackButton"));
    // Four seconds give an ad time to appear, so its absence means none was shown and not that the
    // check came too early.
    Frames(60 * 4);
    EXPECT_FALSE(Shown("adCloseButton")) << "100 s is not idle";

    OpenSettings();
    Frames(60 * 151);
    EXPECT_TRUE(UIIdleChecker::IsIdle());
    ASSERT_TRUE(events_.Click("settingsBackButton"));
    // Read straight after the click with no frame in between, so the idle state must end with the
    // click itself.
    EXPECT_FALSE(UIIdleChecker::IsIdle()) << "the timer stops with the window";
    Frames(60 * 4);
    EXPECT_TRUE(Shown("adCloseButton")) << "the interstitial covers the lobby";
}

// The continue offer: a save whose "Stage" record says a run was interrupted, read at start-up.
class ContinueOfferTest : public testing::MainMenuTest {
protected:
    // Wraps a stage record in a save cell under the Stage key's hash and writes the whole database
    // as NRBF into the test's own directory. It must run before OpenMainMenu, or the record comes
    // too late to be read.
    void WriteStageRecord(bool isPlaying, float time) {
        StageSave stage;
        stage.IsPlaying = isPlaying;
        stage.Time = time;
        stage.XPLEVEL = 4;
        Save::SaveDatabase database;
        database.saveCellsList.Add(
            std::make_shared<Save::SaveCell>(Save::SaveCell::FromText(Save::Keys::Stage.hash(), engine::ToRecordText(stage))));
        database.Flush();
        auto bytes = engine::nrbf::WriteNrbf(database.ToGraph());
        // The bytes are binary; building the string from iterators keeps zero bytes that a C
        // string would be cut off at.
        engine::testing::WriteText(dir_.path() / "game_save", std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(ContinueOfferTest, OnlyAnInterruptedRunIsOffered) {
    // The time is the same 95 as in the runs that are offered, so it is IsPlaying that decides and
    // not a time above zero.
    WriteStageRecord(false, 95);
    OpenMainMenu();
    EXPECT_FALSE(Shown("continuePopup"));
    EXPECT_FALSE(Shown("continueBackground"));
}

TEST_F(ContinueOfferTest, ContinuingResumesTheRunWithItsTimeAndAbilities) {
    WriteStageRecord(true, 95);
    OpenMainMenu();
    ASSERT_TRUE(Shown("continuePopup"));
    EXPECT_TRUE(Shown("continueBackground"));
    // 95 s are 1 minute and 35 s, which the message shows as 01:35.
    EXPECT_NE(TextOf("continueMessage").find("01:35"), std::string::npos) << TextOf("continueMessage");
    ASSERT_TRUE(events_.Click("confirmButton"));
    StageSave& stage = GameController::Stage();
    // Checked before any frame runs, so the click itself must settle the record. ResetStageData
    // staying false is what keeps the 95 s when the game scene loads a few frames later.
    EXPECT_FALSE(stage.ResetStageData);
    EXPECT_TRUE(stage.IsPlaying);
    EXPECT_EQ(stage.Time, 95);
    Frames(12);
    EXPECT_NE(runtime_.sceneManager().GetSceneByName(kGameScene), nullptr);
}

TEST_F(ContinueOfferTest, DecliningForgetsTheRunAndPlayThenStartsANewOneFromTheStart) {
    WriteStageRecord(true, 95);
    OpenMainMenu();
    ASSERT_TRUE(events_.Click("cancelButton"));
    StageSave& stage = GameController::Stage();
    EXPECT_FALSE(stage.IsPlaying);
    // The click's result is deliberately not asserted: the button may or may not still take it,
    // and what counts is that a late yes cannot bring the run back.
    events_.Click("confirmButton");  // one answer per offer: the popup is on its way out
    EXPECT_FALSE(stage.IsPlaying);
    // 25 frames are about 0.42 s at 60 a second, enough for the popup's 0.3 s.
    Frames(25);  // 0.3 s away
    EXPECT_EQ(runtime_.sceneManager().GetSceneByName(kGameScene), nullptr);
    EXPECT_FALSE(Shown("continuePopup"));
    EXPECT_FALSE(Shown("continueBackground"));

    ASSERT_TRUE(events_.Click("playButton"));
    EXPECT_TRUE(stage.IsPlaying);
    EXPECT_TRUE(stage.ResetStageData);
    EXPECT_EQ(stage.Time, 0);
}

TEST_F(ContinueOfferTest, TheKeysReachOnlyThePopupWhileItIsUp) {
    WriteStageRecord(true, 95);
    OpenMainMenu();
    // Three presses for two buttons: the third has nowhere lower to go, so a ring that ends on
    // cancelButton shows that the lobby's buttons are out of reach.
    for (engine::KeyCode key : {engine::KeyCode::DownArrow, engine::KeyCode::DownArrow, engine::KeyCode::DownArrow}) {
        input_.InjectKey(key, true);
        Frames(1);
        input_.InjectKey(key, false);
        Frames(1);
    }
    auto* navigation = engine::GameObject::Find("Main Menu Canvas")->GetComponent<MenuNavigationBehavior>();
    ASSERT_NE(navigation->Focused(), nullptr);
    EXPECT_EQ(navigation->Focused()->gameObject().name(), "cancelButton") << "CONTINUE first, then NEW RUN, and no further";
}

// The offer waits for an answer: Escape neither declines it (which would forget the run) nor
// reaches the lobby behind it.
TEST_F(ContinueOfferTest, EscapeLeavesTheOfferStanding) {
    WriteStageRecord(true, 95);
    OpenMainMenu();
    input_.InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    input_.InjectKey(engine::KeyCode::Escape, false);
    // As long as a declined popup is given to leave in the test above, so an offer still showing
    // here was not merely on its way out.
    Frames(25);
    EXPECT_TRUE(Shown("continuePopup"));
    EXPECT_TRUE(GameController::Stage().IsPlaying);
    EXPECT_EQ(runtime_.sceneManager().GetSceneByName(kGameScene), nullptr);
}

TEST_F(ContinueOfferTest, ReturningFromARunNeverOffersItAgain) {
    WriteStageRecord(true, 95);
    OpenMainMenu();
    ASSERT_TRUE(Shown("continuePopup"));
    // The record now looks just like an interrupted run again, so the flag alone would bring the
    // offer back; what holds it off is that this is no longer the first load.
    GameController::Stage().IsPlaying = true;  // a run left for the menu without ending
    runtime_.sceneManager().LoadScene(kMainMenuScene);
    Frames(3);
    EXPECT_FALSE(GameController::FirstTimeLoaded());
    EXPECT_FALSE(Shown("continuePopup"));
}

}  // namespace
}  // namespace Halcyon::UI
