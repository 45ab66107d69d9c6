// A chest picked up in an autoplayed run: the state dump lists its window while it is open, and
// the autoplayer lets it spin a moment, skips it and takes the gold, after which the run goes on.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/state_dump.h"
#include "game/flow/currency_save.h"
#include "game/flow/drops/drop_manager.h"
#include "game/ui/chest/chest_window_behavior.h"
#include "tests/game/world/stage_run_fixture.h"

namespace app {
namespace {

using Halcyon::UI::Chest::ChestWindowBehavior;

class ChestAutoplayTest : public Halcyon::testing::StageRunTest {
protected:
    bool ListsChest() {
        nlohmann::json windows = nlohmann::json::parse(StateJson(runtime_))["windows"];
        return std::find(windows.begin(), windows.end(), "Chest") != windows.end();
    }
};

TEST_F(ChestAutoplayTest, TheAutoplayerSkipsTheSpinAndTakesTheGold) {
    StartRun();
    Autoplayer player(false);
    for (int i = 0; i < 30; ++i) player.BeforeFrame(), Frames(1);
    EXPECT_FALSE(ListsChest());
    const int gold = Halcyon::GameController::TempGold().Amount();
    Halcyon::StageController::DropManager()->onChestPickedUp.Invoke();
    ChestWindowBehavior& window = *ChestWindowBehavior::instance;
    ASSERT_TRUE(window.IsOpen()) << "the chest opens its window";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    double seconds = 0, skippedAt = -1;
    for (; seconds < 6 && !window.IsHidden(); seconds += kFrame) {
        if (skippedAt < 0 && !window.IsAnimationPlaying()) skippedAt = seconds;
        EXPECT_EQ(ListsChest(), window.IsOpen());
        player.BeforeFrame();
        Frames(1);
    }
    EXPECT_TRUE(window.IsHidden()) << "taken and gone";
    EXPECT_GT(skippedAt, 1.4) << "it watched the spin first";
    EXPECT_LT(skippedAt, 2) << "and skipped it, the counter would have run to " << 0.8 + 5 - 0.5;
    EXPECT_EQ(Halcyon::GameController::TempGold().Amount(), gold + window.coinsReward());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(ListsChest());
}

}  // namespace
}  // namespace app
