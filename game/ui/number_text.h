#pragma once
// Numbers as the screens show them: decimal, rounded to `decimals` places, without trailing
// zeros ("100", "12.5", "0.99").

#include <string>

namespace Halcyon::UI {

std::string NumberText(double value, int decimals = 2);

}  // namespace Halcyon::UI
