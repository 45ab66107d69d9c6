/*
 * Checks that easing names and enum numbers convert both ways, with unknown input giving an empty
 * result instead of an error.
 */
#include "game/foundation/easing/easing_type.h"

#include <gtest/gtest.h>

namespace Halcyon::Easing {
namespace {

TEST(EasingTypeTest, NamesAndNumbersMatchBothWays) {
    EXPECT_EQ(EasingTypeName(EasingType::QuadOutIn), "QuadOutIn");
    EXPECT_EQ(EasingTypeName(EasingType::BounceInOut), "BounceInOut");
    EXPECT_EQ(EasingTypeFromName("ElasticInOut"), EasingType::ElasticInOut);
    EXPECT_EQ(static_cast<int>(*EasingTypeFromName("BackOut")), 26);
    for (int i = 0; i < kEasingTypeCount; ++i) {
        auto type = static_cast<EasingType>(i);
        EXPECT_EQ(EasingTypeFromName(EasingTypeName(type)), type) << i;
    }
}

// Lookup is case-sensitive, so "quadin" isn't QuadIn. A number outside 0 to 30 gives an empty
// name, and an empty name in turn matches no kind.
TEST(EasingTypeTest, UnknownNamesAndNumbersAreRecognisedAsSuch) {
    EXPECT_EQ(EasingTypeFromName("quadin"), std::nullopt);
    EXPECT_EQ(EasingTypeFromName(""), std::nullopt);
    EXPECT_EQ(EasingTypeName(static_cast<EasingType>(31)), "");
    EXPECT_EQ(EasingTypeName(static_cast<EasingType>(-1)), "");
}

}  // namespace
}  // namespace Halcyon::Easing
