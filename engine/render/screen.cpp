/*
 * Holds the screen's size, safe area, dpi and full-screen wish as process-wide values with plain
 * getters and setters, unlocked.
 */
#include "engine/render/screen.h"

namespace engine {
namespace {
int g_width = 540;
int g_height = 960;
Rect g_safeArea;
float g_dpi = 96;
bool g_fullScreen = false;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
Rect Screen::safeArea() {
    return g_safeArea.width > 0 && g_safeArea.height > 0 ? g_safeArea : Rect{0, 0, float(g_width), float(g_height)};
}
float Screen::dpi() { return g_dpi; }

void Screen::SetSize(int width, int height) {
    // At least 1 pixel, so an aspect ratio taken from the size never divides by zero.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
void Screen::SetSafeArea(Rect area) { g_safeArea = area; }
void Screen::SetDpi(float dpi) { g_dpi = dpi > 0 ? dpi : 96; }

bool Screen::fullScreen() { return g_fullScreen; }
void Screen::SetFullScreen(bool on) { g_fullScreen = on; }

}  // namespace engine
