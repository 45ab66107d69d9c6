#include "game/ui/hud/ui_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Halcyon::UI {
namespace {

struct ClockCase {
    std::string name;
    double seconds;
    std::string shown;
};

class ClockFormat : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockFormat, ShowsMinutesAndTruncatedSecondsWithoutHours) {
    EXPECT_EQ(UITimer::Format(GetParam().seconds), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Times, ClockFormat,
    ::testing::Values(ClockCase{"StageStart", 0, "00:00"}, ClockCase{"SixtyFiveSeconds", 65, "01:05"},
                      ClockCase{"SecondsAreTruncated", 59.999, "00:59"}, ClockCase{"TenMinutes", 600, "10:00"},
                      ClockCase{"LastSecondOfTheHour", 3599.9, "59:59"}, ClockCase{"ExactlyOneHour", 3600, "00:00"},
                      ClockCase{"AnHourAndSixtyFiveSeconds", 3665, "01:05"},
                      ClockCase{"NegativeShowsTheStart", -3, "00:00"},
                      ClockCase{"NotANumberShowsTheStart", std::numeric_limits<double>::quiet_NaN(), "00:00"},
                      ClockCase{"FarBeyondAnyRun", 1e300, "46:40"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Halcyon::UI
