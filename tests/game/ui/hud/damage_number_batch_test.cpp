/*
 * Checks how damage is summed into the numbers shown over an enemy. The table cases feed a batch
 * through Take with explicit times, so they need no clock or scene. The field test goes through
 * Add instead, which reads the runtime's time and hands a due number to a WorldSpaceTextManager.
 */
#include "game/ui/hud/damage_number_batch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/ui/hud/text_indicator_behavior.h"
#include "game/ui/hud/world_space_text_manager.h"

namespace Halcyon::UI {
namespace {

struct Hit {
    double at;      // real seconds
    float damage;
    // Empty when the hit only joins the sum and no number is due yet.
    std::optional<int> shown;
};

struct BatchCase {
    std::string name;
    std::vector<Hit> hits;
};

class DamageNumberBatchCases : public ::testing::TestWithParam<BatchCase> {};

// One batch takes all the hits of a case in order, so each expected value depends on the sum and
// the last shown time that the earlier hits left behind.
TEST_P(DamageNumberBatchCases, ShowsTheSumAtMostEveryFifthOfASecond) {
    DamageNumberBatch batch;
    for (const Hit& hit : GetParam().hits) {
        SCOPED_TRACE("hit of " + std::to_string(hit.damage) + " at " + std::to_string(hit.at));
        EXPECT_EQ(batch.Take(hit.damage, hit.at), hit.shown);
    }
}

// A number needs a sum of at least 1 and more than 0.2 seconds since the last one shown. With 5
// shown at 1, the hits at 1.1 and 1.15 are held, and the one at 1.25 brings out 5 + 5 + 5 = 15.
// Held hits also count when the sum is small: 0.4 three times makes 1.2, shown as 1.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageNumberBatchCases,
    ::testing::Values(
        BatchCase{"SmallHitsWaitUntilTheyMakeOne", {{1, 0.4f, {}}, {1.3, 0.4f, {}}, {1.6, 0.4f, 1}}},
        BatchCase{"ExactlyOneIsShown", {{1, 1, 1}}},
        BatchCase{"JustUnderOneIsNot", {{1, 0.99f, {}}}},
        BatchCase{"RapidHitsAreSummedIntoTheNextNumber", {{1, 5, 5}, {1.1, 5, {}}, {1.15, 5, {}}, {1.25, 5, 15}}},
        BatchCase{"ExactlyTheIntervalLaterIsTooSoon", {{1, 5, 5}, {1.2, 5, {}}, {1.2001, 1, 6}}},
        BatchCase{"HalvesGoToTheEvenNeighbour", {{1, 2.5f, 2}, {2, 3.5f, 4}, {3, 6.5f, 6}, {4, 1.49f, 1}}},
        BatchCase{"AShownSumStartsAgainFromNothing", {{1, 7.6f, 8}, {2, 0.5f, {}}, {3, 0.5f, 1}}},
        BatchCase{"AnOverkillPastWhatAnIntHoldsShowsTheLargestNumber", {{1, 1e12f, 2147483647}}},
        BatchCase{"HitsInTheFirstFifthOfASecondOfTheProcessWait", {{0.1, 50, {}}, {0.25, 1, 51}}}),
    [](const auto& info) { return info.param.name; });

// The whole way from a hit to the number over the field.
class DamageNumberOnTheField : public ::testing::Test {
protected:
    DamageNumberOnTheField() {
        engine::Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        engine::GameObject& camera = engine::GameObject::Create("Main Camera");
        camera.transform().SetPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().SetOrthographicSize(5);
        manager_ = &BuildWorldSpaceText(engine::Prefab(kTextIndicatorTemplate, BuildTextIndicator), 0);
        runtime_.Step(0.5);  // past the first interval of the process
    }

    engine::Runtime runtime_;
    WorldSpaceTextManager* manager_;
};

TEST_F(DamageNumberOnTheField, ADueNumberIsShownJustAboveTheEnemy) {
    DamageNumberBatch batch;
    EXPECT_TRUE(batch.Add(12.4f, {2, -1}, manager_));
    ASSERT_EQ(manager_->liveCount(), 1);
    const IndicatorData& number = manager_->live(0);
    EXPECT_EQ(number.indicator->textComponent->text(), "12");
    // The number is scattered by up to 0.1 to either side and upwards only; the extra 1e-6 absorbs
    // float rounding.
    EXPECT_NEAR(number.worldPosition.x, 2, 0.1f + 1e-6f);
    EXPECT_GE(number.worldPosition.y, -1);
    EXPECT_LE(number.worldPosition.y, -1 + 0.1f + 1e-6f);

    // No time passes between the two calls, so this hit is held. The held value is 3 and not 3.4,
    // because showing 12 also drops the fraction of 12.4.
    EXPECT_FALSE(batch.Add(3, {2, -1}, manager_)) << "too soon after the first";
    EXPECT_EQ(manager_->liveCount(), 1);
    EXPECT_FLOAT_EQ(batch.damageTextValue(), 3);
}

}  // namespace
}  // namespace Halcyon::UI
