// The game's own settings as a player meets them in a run (damage numbers over a hit enemy, the
// strength of the hit flashes, the bomb's blast) and across launches.
#include "game/foundation/settings/game_settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemies_spawner.h"
#include "game/enemies/enemy_behavior.h"
#include "game/flow/drops/drop_manager.h"
#include "game/foundation/save/save_keys.h"
#include "game/ui/hud/game_screen_behavior.h"
#include "game/ui/common/toggle_behavior.h"
#include "game/ui/hud/world_space_text_manager.h"
#include "game/ui/windows/pause_window_behavior.h"
#include "game/world/character_behavior.h"
#include "tests/game/ui/shop/shop_fixture.h"
#include "tests/game/world/stage_run_fixture.h"

namespace Halcyon::Settings {
namespace {

class GameSettingsTest : public testing::StageRunTest {
protected:
    static GameSettingsSave& Record() { return *Save::SaveManager::instance->GetSave(Save::Keys::GameSettings); }
    // The strongest overlay a material shows over the next frames, as a flash rises and falls.
    float PeakOverlayAlpha(const engine::SpriteRenderer& renderer, int overlayId) {
        float peak = 0;
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            peak = std::max(peak, renderer.sharedMaterial()->GetColor(overlayId).a);
        }
        return peak;
    }
};

TEST_F(GameSettingsTest, ANewRecordShowsNumbersAndFullFlashesAndPausesWhenAway) {
    StartRun();
    GameSettingsSave fresh;
    EXPECT_FALSE(fresh.fullScreen);
    EXPECT_TRUE(PauseOnFocusLoss());
    EXPECT_TRUE(DamageNumbersShown());
    EXPECT_FALSE(FlashesReduced());
    EXPECT_EQ(FlashPeak({1, 0.5f, 0.5f, 0.8f}), (engine::Color{1, 0.5f, 0.5f, 0.8f}));
}

TEST_F(GameSettingsTest, AHitShowsItsNumberAndFlashAsTheSettingsSay) {
    StartRun();
    UI::WorldSpaceTextManager& numbers = *StageController::WorldSpaceTextManager();
    struct Case {
        bool damageNumbers, reducedFlashes;
        int numbersShown;
        float flashStrength;
    };
    for (Case c : {Case{true, false, 1, 1}, Case{false, false, 0, 1}, Case{true, true, 1, kReducedFlashStrength},
                   Case{false, true, 0, kReducedFlashStrength}}) {
        SCOPED_TRACE(::testing::Message() << "numbers " << c.damageNumbers << ", reduced flashes " << c.reducedFlashes);
        Record().damageNumbers = c.damageNumbers;
        Record().reducedFlashes = c.reducedFlashes;
        Seconds(1);  // the last case's number has expired
        Enemy::EnemyBehavior& bat =
            *StageController::EnemiesSpawner()->Spawn(Enemy::EnemyType::Bat, PlayerPosition() + engine::Vector2{3, 3});
        int before = numbers.liveCount();
        bat.TakeDamage(5);
        EXPECT_EQ(numbers.liveCount() - before, c.numbersShown);
        EXPECT_NEAR(PeakOverlayAlpha(*bat.spriteRenderer, engine::Shader::kOverlay), bat.hitColor.a * c.flashStrength, 0.02f);

        CharacterBehavior& character = *Player().Character();
        Player().TakeDamage(1);
        EXPECT_NEAR(PeakOverlayAlpha(*character.playerSpriteRenderer, engine::Shader::kOverlay),
                    character.hitColor.a * c.flashStrength, 0.02f)
            << "the player's own hit flash";
        bat.Kill();
    }
}

// The bomb's blast is the brightest effect of a run: with reduced flashes a fainter one with a
// fraction of the sparks plays in its place.
TEST_F(GameSettingsTest, TheBombBlastIsFainterWithReducedFlashes) {
    StartRun();
    const Drop::DropType bomb = Drop::DropType::Bomb;
    // A played effect stays active for a while; the pooled ones wait inactive.
    auto playing = [] {
        engine::GameObject* effect = engine::GameObject::Find("Bomb Blast");
        if (!effect) effect = engine::GameObject::Find("Bomb Blast Reduced");
        return effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full");
        Record().reducedFlashes = reduced;
        Seconds(1);  // the last blast has faded
        engine::Vector2 near = PlayerPosition() + engine::Vector2{0.2f, 0};
        StageController::DropManager()->Drop(bomb, {near.x, near.y, 0});
        Seconds(0.4);
        engine::ParticleSystem* blast = playing();
        ASSERT_NE(blast, nullptr) << "the bomb was picked up and blew";
        EXPECT_EQ(blast->gameObject().name(), reduced ? "Bomb Blast Reduced" : "Bomb Blast");
        EXPECT_NEAR(blast->settings().startColor.a, reduced ? kReducedFlashStrength : 1, 1e-6f);
        EXPECT_EQ(blast->settings().bursts[0].count, reduced ? int(80 * kReducedFlashStrength) : 80);
    }
}

}  // namespace
}  // namespace Halcyon::Settings

namespace Halcyon::Settings {
namespace {

// Every switch of the settings window, turned away from its default, reads the same at the next
// launch; full screen is asked of the window at start-up, before the window is opened.
class SettingsAcrossLaunchesTest : public testing::MenuProcessTest {
protected:
    void TearDown() override {
        testing::MenuProcessTest::TearDown();
        engine::Screen::SetFullScreen(false);
    }
    void OpenSettings() {
        ASSERT_TRUE(Tap("settingsButton"));
        Frames(20);
    }
    static bool On(const char* toggle) {
        return engine::GameObject::Find(toggle)->GetComponentInParent<UI::ToggleBehavior>()->IsOn();
    }
};

TEST_F(SettingsAcrossLaunchesTest, EverySwitchIsKeptForTheNextLaunch) {
    struct Switch {
        const char* toggle;
        bool byDefault;
    };
    const Switch switches[] = {{"soundToggle", true},           {"musicToggle", true},
                               {"vibrationToggle", true},       {"fullScreenToggle", false},
                               {"pauseOnFocusLossToggle", true}, {"damageNumbersToggle", true},
                               {"reducedFlashesToggle", false}};
    Start();
    OpenSettings();
    for (const Switch& s : switches) {
        EXPECT_EQ(On(s.toggle), s.byDefault) << s.toggle << " on a new save";
        ASSERT_TRUE(Tap(s.toggle));
    }
    Save::SaveManager::instance->Save(true);
    engine::Screen::SetFullScreen(false);  // a new process's window

    Start();
    EXPECT_TRUE(engine::Screen::fullScreen()) << "asked of the window at start-up";
    OpenSettings();
    for (const Switch& s : switches) EXPECT_EQ(On(s.toggle), !s.byDefault) << s.toggle << " at the next launch";
    EXPECT_FALSE(PauseOnFocusLoss());
    EXPECT_FALSE(DamageNumbersShown());
    EXPECT_TRUE(FlashesReduced());
}

}  // namespace
}  // namespace Halcyon::Settings
