#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace app {
namespace {

using engine::Vector2;

// The wander keeps to a circle round the field's middle; enemies close by push the walk away
// from them, the nearest hardest, and enemies farther than the danger radius do not count.
TEST(AutoplayerTest, WandersRoundTheMiddleAndStepsAwayFromCloseEnemies) {
    struct Case {
        const char* what;
        double time;
        Vector2 position;
        std::vector<Vector2> dangers;
        Vector2 expectedSide;  // the direction must point into this half-plane
    };
    const Case cases[] = {
        {"from the start, out towards the circle", 0, {0, 0}, {}, {1, 0}},
        {"on the circle, along it (counter-clockwise)", 0, {3.5f, 0}, {}, {0, 1}},
        {"far outside the circle, back in", 0, {20, 0}, {}, {-1, 0}},
        {"an enemy just ahead on the circle", 0, {3.5f, 0}, {{3.5f, 0.8f}}, {0, -1}},
        {"an enemy to the east", 0, {0, 0}, {{0.7f, 0}}, {-1, 0}},
        {"enemies east and north", 2, {0, 0}, {{0.8f, 0}, {0, 0.8f}}, {-1, -1}},
        {"the nearer of two enemies wins", 0, {0, 0}, {{0.5f, 0}, {-2.5f, 0}}, {-1, 0}},
        {"an enemy beyond the danger radius is ignored", 0, {3.5f, 0}, {{3.5f, 3.2f}}, {0, 1}},
    };
    for (const Case& c : cases) {
        Vector2 direction = Autoplayer::ChooseDirection(c.time, c.position, c.dangers);
        EXPECT_NEAR(direction.magnitude(), 1, 1e-5) << c.what;
        EXPECT_GT(Vector2::Dot(direction, c.expectedSide), 0.2f)
            << c.what << ": went " << direction.x << ", " << direction.y;
    }
}

// Standing on an enemy (no way to tell away) still walks: along the circle.
TEST(AutoplayerTest, AnEnemyRightOnThePlayerLeavesTheWanderAlone) {
    Vector2 alone = Autoplayer::ChooseDirection(1, {1, 1}, {});
    Vector2 onTop = Autoplayer::ChooseDirection(1, {1, 1}, std::vector<Vector2>{{1, 1}});
    EXPECT_NEAR(onTop.x, alone.x, 1e-6);
    EXPECT_NEAR(onTop.y, alone.y, 1e-6);
}

// The nearest pickup within reach draws the walk off its circle; one out of reach does not, and
// a close enemy still outweighs a pickup behind it.
TEST(AutoplayerTest, WalksToTheNearestPickupInReachUnlessAnEnemyStandsClose) {
    struct Case {
        const char* what;
        Vector2 position;
        std::vector<Vector2> dangers, pickups;
        Vector2 expectedSide;
    };
    const Case cases[] = {
        {"a gem behind it on the circle", {3.5f, 0}, {}, {{3.5f, -2}}, {0, -1}},
        {"the nearer of two gems", {3.5f, 0}, {}, {{1.0f, 0}, {5.5f, 0}}, {1, 0}},
        {"a gem out of reach is ignored", {3.5f, 0}, {}, {{3.5f, -4.5f}}, {0, 1}},
        {"an enemy right before the gem", {3.5f, 0}, {{3.5f, -0.4f}}, {{3.5f, -2}}, {0, 1}},
    };
    for (const Case& c : cases) {
        Vector2 direction = Autoplayer::ChooseDirection(0, c.position, c.dangers, c.pickups);
        EXPECT_NEAR(direction.magnitude(), 1, 1e-5) << c.what;
        EXPECT_GT(Vector2::Dot(direction, c.expectedSide), 0.2f)
            << c.what << ": went " << direction.x << ", " << direction.y;
    }
}

// The fixed rule for cards: an evolution first, then the owned active ability of the lowest
// level, then a new active one, then a passive one; ties go to the first card.
TEST(AutoplayerTest, ChoosesACardByItsFixedRule) {
    using Card = Autoplayer::Card;
    const Card evolution{true, true, -1}, activeAt0{false, true, 0}, activeAt3{false, true, 3}, newActive{false, true, -1},
        ownedPassive{false, false, 1}, newPassive{false, false, -1};
    struct Case {
        const char* what;
        std::vector<Card> cards;
        size_t chosen;
    };
    const Case cases[] = {
        {"the evolution before everything", {activeAt0, newActive, evolution}, 2},
        {"the owned active of the lowest level", {activeAt3, newPassive, activeAt0}, 2},
        {"an owned active before a new one", {newActive, activeAt3}, 1},
        {"a new active before a passive", {ownedPassive, newActive, newPassive}, 1},
        {"passives by card order", {newPassive, ownedPassive}, 0},
        {"a tie goes to the first card", {activeAt0, activeAt0, evolution, evolution}, 2},
        {"one card", {newPassive}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Autoplayer::ChooseCard(c.cards), c.chosen) << c.what;
}

}  // namespace
}  // namespace app
