// The pause window and the two end screens in the real "Game" scene: freezing, revives paid by
// rewarded ads, the doubled gold, the idle interstitial, and the run's gold banked once on every
// way back to the menu.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/abilities/ability_type.h"
#include "game/flow/preset_data.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/currency_save.h"
#include "game/flow/run_stats.h"
#include "game/foundation/settings/game_settings.h"
#include "game/services/ads/ads_sdk.h"
#include "game/services/ads/house_ad_views.h"
#include "game/services/ads/house_ads.h"
#include "engine/ui/text.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/enemies/timeline/wave_override.h"
#include "game/ui/common/ui_idle_checker.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/hud/text_indicator_behavior.h"
#include "game/ui/hud/world_space_text_manager.h"
#include "game/ui/windows/pause_window_behavior.h"
#include "game/ui/windows/stage_complete_screen.h"
#include "game/ui/windows/stage_failed_screen.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon {
namespace {

using MobileAds::AdFill;

class EndScreensTest : public testing::StageRunTest {
protected:
    void SetUp() override {
        InstallAds(AdFill::Fill);
        StageRunTest::SetUp();
    }
    void TearDown() override {
        StageRunTest::TearDown();
        MobileAds::AdsSdk::Install(nullptr);
    }
    static void InstallAds(AdFill fill) {
        MobileAds::AdsSdk::Install(std::make_unique<MobileAds::HouseAds>(MobileAds::HouseAdsSettings{.fill = fill}));
    }

    static UI::StageFailedScreen& Failed() { return *StageController::instance->stageFailedScreen; }
    static UI::StageCompleteScreen& Complete() { return *StageController::instance->stageCompletedScreen; }
    static UI::PauseWindowBehavior& Pause() { return *StageController::GameScreen()->pauseWindow; }
    static void Press(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
    static MobileAds::HouseAdCardBehavior* AdOnScreen() {
        engine::GameObject* card = engine::GameObject::Find("HouseAdsCanvas/houseAd");
        return card ? card->GetComponent<MobileAds::HouseAdCardBehavior>() : nullptr;
    }
    // Waits `seconds` of real time with the ad up, then taps its close button.
    void WatchAdFor(double seconds) {
        ASSERT_NE(AdOnScreen(), nullptr) << "an ad is on screen";
        Seconds(seconds);
        MobileAds::HouseAdCardBehavior* ad = AdOnScreen();
        ASSERT_TRUE(ad && ad->closeButton);
        Press(ad->closeButton->GetComponent<engine::ui::Button>());
        Seconds(0.1);
    }
    // The lethal hit, the death's half second, and the interstitial of the run's end closed.
    void Die() {
        Player().TakeDamage(1e6f);
        Seconds(0.6);
        if (AdOnScreen()) WatchAdFor(3.1);
        Seconds(0.4);  // the screen's fade
    }
    void WaitForMenu() {
        for (int i = 0; i < 120 && StageController::instance; ++i) Frames(1);
        ASSERT_FALSE(StageController::instance) << "the menu never came back";
    }
    static int Bank() { return GameController::Gold().Amount(); }
    static int RunGold() { return GameController::TempGold().Amount(); }
};

// A revive needs the reward: an ad closed before its reward revives nobody; three earned revives
// bring the player back each time, and the fourth defeat offers none.
TEST_F(EndScreensTest, ThreeRevivesAtMostEachOnlyForAnEarnedReward) {
    StartRun();
    Seconds(2.5);  // the rewarded ad loads meanwhile
    for (int revive = 1; revive <= UI::StageFailedScreen::kMaxRevives; ++revive) {
        Die();
        ASSERT_TRUE(Failed().IsShown()) << "defeat " << revive;
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(Failed().reviveButton->gameObject().activeSelf());
        if (revive == 1) {
            Press(Failed().reviveButton.get());
            WatchAdFor(3.5);  // closed before the reward's 5 s
            Seconds(0.5);
            EXPECT_FALSE(Player().IsAlive()) << "no reward, no revive";
            EXPECT_TRUE(Failed().IsShown());
            Seconds(2);  // the next rewarded ad loads
        }
        Press(Failed().reviveButton.get());
        Press(Failed().reviveButton.get());  // a second press while the ad shows does nothing more
        WatchAdFor(5.2);
        Seconds(0.5);
        EXPECT_TRUE(Player().IsAlive()) << "revive " << revive;
        EXPECT_EQ(Failed().revivedCount(), revive);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_FALSE(Failed().IsShown());
        Seconds(3.5);  // the revived player is untouchable for 3 s
    }
    Die();
    EXPECT_TRUE(Failed().IsShown());
    EXPECT_FALSE(Failed().reviveButton->gameObject().activeSelf()) << "the fourth defeat offers no revive";
    EXPECT_EQ(Failed().revivedCount(), 3);
}

// The defeat screen's buttons stand in a column; the count of revives left sits between REVIVE
// and x2 GOLD, touching neither.
TEST_F(EndScreensTest, TheRevivesLeftLineStandsClearOfTheButtonsAboveAndBelowIt) {
    StartRun();
    struct Span {
        float bottom, top;
    };
    // Vertical extent in the panel's reference units (every piece is centred on its parent).
    auto spanOf = [](const engine::ui::RectTransform& r, float parentY) {
        float y = parentY + r.anchoredPosition().y;
        return Span{y - r.sizeDelta().y / 2, y + r.sizeDelta().y / 2};
    };
    auto rectOf = [](engine::Component* c) { return c->gameObject().GetComponent<engine::ui::RectTransform>(); };
    const engine::ui::RectTransform* revive = rectOf(Failed().reviveButton.get());
    Span reviveSpan = spanOf(*revive, 0);
    Span left = spanOf(*rectOf(Failed().revivesLeftLabel.get()), revive->anchoredPosition().y);
    Span gold = spanOf(*rectOf(Failed().doubleRewardButton.get()), 0);
    Span exit = spanOf(*rectOf(Failed().exitButton.get()), 0);
    Failed().revivesLeftLabel->SetText("3 revives left");
    EXPECT_LE(Failed().revivesLeftLabel->preferredHeight(), left.top - left.bottom) << "the line fits its own box";
    EXPECT_GE(reviveSpan.bottom - left.top, 12) << "the line touches REVIVE";
    EXPECT_GE(left.bottom - gold.top, 12) << "the line touches x2 GOLD";
    EXPECT_GE(gold.bottom - exit.top, 12) << "x2 GOLD touches EXIT";
}

// Without an ad to show, neither revive nor doubled gold does anything.
TEST_F(EndScreensTest, AFailedRewardedAdGivesNoReviveAndNoDoubledGold) {
    InstallAds(AdFill::NoFill);
    StartRun();
    Seconds(2.5);
    GameController::TempGold().Deposit(37);
    const int bank = Bank();
    Die();
    Press(Failed().reviveButton.get());
    Press(Failed().doubleRewardButton.get());
    Seconds(2);
    EXPECT_FALSE(Player().IsAlive());
    EXPECT_EQ(RunGold(), 37);
    EXPECT_EQ(Bank(), bank);
    EXPECT_TRUE(Failed().IsShown());
    EXPECT_EQ(Failed().revivedCount(), 0);
}

// A doubled reward needs the reward too: the ad closed before it earns nothing, on either screen,
// and the screen stays to be left or tried again.
TEST_F(EndScreensTest, ADoubledRewardAdClosedEarlyDoublesNothing) {
    struct Case {
        const char* screen;
        bool victory;
    };
    for (const Case& c : {Case{"defeat", false}, Case{"victory", true}}) {
        SCOPED_TRACE(c.screen);
        StartRun();
        Seconds(2.5);
        GameController::TempGold().Deposit(37);
        const int bank = Bank();
        if (c.victory) {
            Director().SetTime(Director().duration() - 0.05);
            Seconds(0.3);
            if (AdOnScreen()) WatchAdFor(3.1);
            Seconds(0.4);
        } else {
            Die();
        }
        UI::StageEndScreen& screen = c.victory ? static_cast<UI::StageEndScreen&>(Complete()) : Failed();
        ASSERT_TRUE(screen.IsShown());
        Press(screen.doubleRewardButton.get());
        WatchAdFor(3.5);  // closed before the reward's 5 s
        Seconds(1);
        EXPECT_EQ(RunGold(), 37);
        EXPECT_EQ(Bank(), bank);
        EXPECT_TRUE(screen.IsShown()) << "still there to be left";
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Press(c.victory ? Complete().button.get() : Failed().exitButton.get());
        WaitForMenu();
        EXPECT_EQ(Bank(), bank + 37);
        Frames(10);
    }
}

// Every way back to the menu unfreezes the game first and banks the run's gold once, however
// often its buttons are pressed; the doubled reward banks twice the gold, once.
TEST_F(EndScreensTest, EveryWayOutUnfreezesFirstAndBanksTheRunsGoldOnce) {
    struct Case {
        const char* way;
        std::function<void()> end;  // brings the run to the way's screen
        std::function<engine::ui::Button*()> button;
        bool rewarded;
        int banked;  // of the run's 37
    };
    auto defeat = [this] { Die(); };
    auto victory = [this] {
        Director().SetTime(Director().duration() - 0.05);
        Seconds(0.3);
        if (AdOnScreen()) WatchAdFor(3.1);
        Seconds(0.4);
    };
    auto pause = [this] {
        Press(StageController::GameScreen()->pauseButton.get());
        Seconds(0.4);
    };
    const Case cases[] = {
        {"pause exit", pause, [] { return Pause().exitButton.get(); }, false, 37},
        {"defeat exit", defeat, [] { return Failed().exitButton.get(); }, false, 37},
        {"victory continue", victory, [] { return Complete().button.get(); }, false, 37},
        {"defeat doubled", defeat, [] { return Failed().doubleRewardButton.get(); }, true, 74},
        {"victory doubled", victory, [] { return Complete().doubleRewardButton.get(); }, true, 74},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        StartRun();
        Seconds(2.5);
        GameController::TempGold().Deposit(37);
        c.end();
        EXPECT_EQ(engine::Time::timeScale(), 0) << "frozen behind the screen";
        const int bank = Bank();
        float scaleWhenBanked = -1;
        int banks = 0;
        engine::Subscription watch = GameController::Gold().onGoldAmountChanged.Subscribe([&](int) {
            scaleWhenBanked = engine::Time::timeScale();
            ++banks;
        });
        engine::Ref<engine::ui::Button> button = c.button();
        Press(button.get());
        if (c.rewarded) {
            WatchAdFor(5.2);  // the reward comes at 5 s, the menu 0.2 s later
            EXPECT_EQ(RunGold(), 74) << "doubled before the menu loads";
        }
        if (button) Press(button.get());  // pressed again while leaving
        WaitForMenu();
        EXPECT_EQ(Bank(), bank + c.banked);
        EXPECT_EQ(banks, 1);
        EXPECT_EQ(scaleWhenBanked, 1) << "the game is unfrozen before the menu loads";
        EXPECT_FALSE(GameController::Stage().IsPlaying) << "not offered for continuation";
        Frames(10);
    }
}

// A process that quits while the run can no longer be continued banks the run's gold, once;
// one quitting mid-run keeps it for the continued run.
TEST_F(EndScreensTest, QuittingWhereTheRunCannotBeContinuedBanksItsGoldOnce) {
    struct Case {
        const char* where;
        bool die;
        int banked;
    };
    for (Case c : {Case{"on the defeat screen", true, 37}, Case{"mid-run", false, 0}}) {
        SCOPED_TRACE(c.where);
        StartUnarmedRun();
        Seconds(2.5);
        GameController::TempGold().Deposit(37);
        if (c.die) Die();
        const int bank = Bank();
        runtime_.Quit();
        EXPECT_EQ(Bank(), bank + c.banked);
        EXPECT_EQ(RunGold(), 37 - c.banked);
        runtime_.Quit();  // a second quit finds nothing more to bank
        EXPECT_EQ(Bank(), bank + c.banked);
        GameController::LoadMainMenu();
        WaitForMenu();
        Frames(5);
    }
}

// The pause window freezes the run, yet fades in real time; closing lifts the freeze when the
// fade is over and gives the stick back.
TEST_F(EndScreensTest, PauseFreezesTheRunWhileItsWindowAnimatesInRealTime) {
    StartRun();
    Seconds(1);
    Press(StageController::GameScreen()->pauseButton.get());
    const double runClock = Director().time();
    auto& group = *Pause().canvasGroup;
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Seconds(0.15);
    EXPECT_GT(group.alpha(), 0.1f);
    EXPECT_LT(group.alpha(), 0.9f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    Seconds(2);
    EXPECT_DOUBLE_EQ(Director().time(), runClock) << "game time stands";
    Press(Pause().continueButton.get());
    Seconds(0.15);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "still fading out";
    Seconds(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Pause().gameObject().activeSelf());
    Seconds(0.5);
    EXPECT_GT(Director().time(), runClock + 0.4);
}

// Escape and the window losing focus pause a playing run; neither reopens a window already up
// or acts behind an end screen.
TEST_F(EndScreensTest, EscapeAndLosingFocusPauseAPlayingRunOnly) {
    struct Case {
        const char* how;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Escape", [this] {
             input_.InjectKey(engine::KeyCode::Escape, true);
             Frames(1);
             input_.InjectKey(engine::KeyCode::Escape, false);
         }},
        {"focus lost", [this] {
             runtime_.SetApplicationFocus(false);
             EXPECT_FALSE(Pause().IsOpen()) << "a process quitting now ends as it stood";
             Frames(1);
             runtime_.SetApplicationFocus(true);
         }},
    };
    StartRun();
    Seconds(2.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.act();
        Frames(1);
        EXPECT_TRUE(Pause().IsOpen());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        Press(Pause().continueButton.get());
        Seconds(0.5);
        ASSERT_EQ(engine::Time::timeScale(), 1);
    }
    Die();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.act();
        Frames(2);
        EXPECT_FALSE(Pause().IsOpen()) << "not behind the defeat screen";
        EXPECT_TRUE(Failed().IsShown());
    }
}

// The end screens wait built and hidden through the run: Return and the gamepad's A, which press
// their buttons once they are shown, do nothing to a playing run.
TEST_F(EndScreensTest, ThePressKeysDoNothingToAPlayingRun) {
    StartRun();
    Seconds(1);
    input_.InjectGamepadConnected(true);
    for (int press = 0; press < 2; ++press) {
        input_.InjectKey(engine::KeyCode::Return, press == 0);
        input_.InjectGamepadButton(engine::GamepadButton::South, press == 0);
        Frames(1);
    }
    Seconds(1);
    EXPECT_TRUE(StageController::instance) << "still in the run";
    EXPECT_FALSE(GameController::IsLoadingMainMenu());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// With the settings' pause on focus loss off, the run plays on behind another window; Escape
// still pauses it.
TEST_F(EndScreensTest, LosingFocusLeavesTheRunPlayingWhenTheSettingsSaySo) {
    StartRun();
    Save::SaveManager::instance->GetSave(Save::Keys::GameSettings)->pauseOnFocusLoss = false;
    Seconds(1);
    runtime_.SetApplicationFocus(false);
    Frames(2);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    runtime_.SetApplicationFocus(true);
    input_.InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    input_.InjectKey(engine::KeyCode::Escape, false);
    Frames(1);
    EXPECT_TRUE(Pause().IsOpen());
}

// The idle interstitial: a pause window closed before 150 s shows none, one left open 150 s
// shows one as it closes.
TEST_F(EndScreensTest, AWindowLeftOpenFor150SecondsShowsAnInterstitialAsItCloses) {
    StartRun();
    Seconds(1);
    auto interstitials = [](const engine::LogCapture& log) {
        int n = 0;
        for (const engine::LogEntry& e : log.entries())
            n += e.message.find("Showing interstitial ad.") != std::string::npos ||
                 e.message.find("Interstitial ad is not ready yet.") != std::string::npos;
        return n;
    };
    for (double open : {149.5, 150.2}) {
        engine::LogCapture log;
        Press(StageController::GameScreen()->pauseButton.get());
        Seconds(open);
        Press(Pause().continueButton.get());
        Seconds(0.5);
        EXPECT_EQ(interstitials(log), open >= 150 ? 1 : 0) << "open " << open << " s";
        if (AdOnScreen()) WatchAdFor(3.1);
        Seconds(0.5);
    }
}

// Idle means untouched: a tap, a key or the gamepad in the window starts the 150 s again.
TEST_F(EndScreensTest, AnyInputStartsTheIdleCountAgain) {
    StartRun();
    Seconds(1);
    struct Case {
        const char* input;
        std::function<void(engine::InputSystem&)> down, up;
    };
    const Case cases[] = {
        {"a tap", [](engine::InputSystem& in) { in.InjectPointerDown(0, {20, 900}); },
         [](engine::InputSystem& in) { in.InjectPointerUp(0, {20, 900}); }},
        {"a key", [](engine::InputSystem& in) { in.InjectKey(engine::KeyCode::Space, true); },
         [](engine::InputSystem& in) { in.InjectKey(engine::KeyCode::Space, false); }},
        {"the gamepad", [](engine::InputSystem& in) { in.InjectGamepadButton(engine::GamepadButton::West, true); },
         [](engine::InputSystem& in) { in.InjectGamepadButton(engine::GamepadButton::West, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Press(StageController::GameScreen()->pauseButton.get());
        Seconds(100);
        c.down(input_);
        Frames(2);
        c.up(input_);
        Seconds(100);
        EXPECT_FALSE(UI::UIIdleChecker::IsIdle()) << "100 s after the input";
        Seconds(51);
        EXPECT_TRUE(UI::UIIdleChecker::IsIdle()) << "151 s after it";
        UI::UIIdleChecker::Stop();
        Press(Pause().continueButton.get());
        Seconds(0.5);
    }
}

// The statistics' damage is what the floating numbers showed: hits far enough apart each show
// their own number, and the two sources' rows add up to the total.
TEST_F(EndScreensTest, TheStatisticsTotalDamageIsTheSumOfTheNumbersShown) {
    StartUnarmedRun();  // the hits counted are the case's own
    Seconds(0.5);
    const double before = RunStats::TotalDamage();
    Timeline::WaveOverride tough;
    tough.useHPOverride = true;
    tough.hpOverride = 1e6f;
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    spawner.Spawn(Enemy::EnemyType::Bat, &tough);
    Enemy::EnemyBehavior* bat = spawner.Enemies().back().get();
    ASSERT_TRUE(bat && bat->HP() > 1e5f);
    const DamageSource wand = RunStats::Source("Test Wand"), star = RunStats::Source("Test Star");
    UI::WorldSpaceTextManager& numbers = *StageController::WorldSpaceTextManager();
    int shown = 0;
    for (float hit : {7.0f, 12.0f, 3.0f, 40.0f, 1.0f}) {
        bat->OnProjectileHit(hit / Player().Damage(), false, {}, hit > 10 ? star : wand);
        ASSERT_GT(numbers.liveCount(), 0);
        shown += std::stoi(numbers.live(numbers.liveCount() - 1).indicator->textComponent->text());
        Seconds(0.25);  // past the batching interval: the next hit shows its own number
    }
    EXPECT_EQ(shown, 63);
    EXPECT_NEAR(RunStats::TotalDamage() - before, shown, 1e-3);
    double wandDamage = 0, starDamage = 0;
    for (const SourceStats& s : RunStats::BySource()) {
        if (s.name == "Test Wand") wandDamage = s.damage;
        if (s.name == "Test Star") starDamage = s.damage;
    }
    EXPECT_NEAR(wandDamage, 11, 1e-3);
    EXPECT_NEAR(starDamage, 52, 1e-3);
}

// The weapons' hits count under their titles: a run granted the wand and the sword lists both,
// and nothing under no one in particular.
TEST_F(EndScreensTest, TheWeaponsHitsCountUnderTheirTitles) {
    auto preset = std::make_shared<PresetData>();
    preset->abilities = {{int32_t(Abilities::AbilityType::WoodenWand), 0}, {int32_t(Abilities::AbilityType::SteelSword), 0}};
    Content::SetTestingPreset(preset);
    StartRun();
    Enemy::EnemiesSpawner& spawner = *StageController::EnemiesSpawner();
    for (float x : {-1.2f, 1.2f, 0.0f, 2.0f})
        for (int i = 0; i < 3; ++i) spawner.Spawn(Enemy::EnemyType::Bat, {x, 0.8f * float(i) - 0.8f});
    Seconds(6);
    std::vector<std::string> names;
    for (const SourceStats& s : RunStats::BySource()) {
        names.push_back(s.name);
        EXPECT_GT(s.damage, 0) << s.name;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "Wooden Wand"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Steel Sword"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Other"), names.end());
}

// The defeat screen's table: the most damaging sources first, those it has no room for summed
// into its last row, and a total of everything.
TEST_F(EndScreensTest, TheTableListsTheTopSourcesSumsTheRestAndTotalsThem) {
    StartRun();
    Seconds(0.5);
    RunStats::Reset(engine::Time::time());
    const char* names[] = {"Axe", "Bow", "Club", "Dart", "Elm", "Fang"};
    for (int i = 0; i < 6; ++i) RunStats::RecordHit(RunStats::Source(names[i]), float(100 - 10 * i), i % 2 == 0);
    Die();
    const UI::RunStatsView& view = Failed().stats;
    ASSERT_EQ(view.rows.size(), 4u);
    struct Row {
        const char *name, *damage, *kills;
    };
    const Row expected[] = {{"Axe", "100", "1"}, {"Bow", "90", "0"}, {"Club", "80", "1"}, {"Others", "180", "1"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.rows[i].name->text(), expected[i].name);
        EXPECT_EQ(view.rows[i].damage->text(), expected[i].damage) << expected[i].name;
        EXPECT_EQ(view.rows[i].kills->text(), expected[i].kills) << expected[i].name;
    }
    EXPECT_EQ(view.total.damage->text(), "450");
    EXPECT_EQ(view.total.kills->text(), "3");
    EXPECT_FALSE(view.empty->gameObject().activeSelf());
}

// What the statistics count: per source, the damage shown and the kills made; sorted by damage.
TEST(RunStatsTest, HitsAreCountedForTheirSourceAndListedMostDamagingFirst) {
    RunStats::Reset(0);
    DamageSource wand = RunStats::Source("Wand"), bolt = RunStats::Source("Bolt");
    EXPECT_EQ(RunStats::Source("Wand").id, wand.id) << "one source per name";
    struct Hit {
        DamageSource source;
        float damage;
        bool killed;
    };
    for (Hit h : {Hit{bolt, 10, false}, Hit{wand, 4, true}, Hit{bolt, 2.5f, true}, Hit{{}, 1, false},
                  Hit{{999}, 2, true}})
        RunStats::RecordHit(h.source, h.damage, h.killed);
    std::vector<SourceStats> rows = RunStats::BySource();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Bolt");
    EXPECT_DOUBLE_EQ(rows[0].damage, 12.5);
    EXPECT_EQ(rows[0].kills, 1);
    EXPECT_EQ(rows[1].name, "Wand");
    EXPECT_EQ(rows[2].name, "Other") << "unknown sources count as no one in particular";
    EXPECT_DOUBLE_EQ(rows[2].damage, 3);
    EXPECT_EQ(rows[2].kills, 1);
    EXPECT_DOUBLE_EQ(RunStats::TotalDamage(), 19.5);
    RunStats::Reset(5);
    EXPECT_TRUE(RunStats::BySource().empty()) << "a new run starts from nothing";
    EXPECT_DOUBLE_EQ(RunStats::TotalDamage(), 0);
}

}  // namespace
}  // namespace Halcyon
