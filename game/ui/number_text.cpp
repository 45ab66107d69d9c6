/*
 * Prints with fixed decimals, then trims: 12.50 gives "12.5", 100.00 loses its point too, and
 * -0.001 passes through "-0" to "0".
 */
#include "game/ui/number_text.h"

#include <cstdio>

namespace Halcyon::UI {

std::string NumberText(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    return text;
}

}  // namespace Halcyon::UI
