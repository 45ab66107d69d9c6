#pragma once
// Screen: the size of the render target in pixels and the part of it that is safe from notches
// and rounded corners. The render system sets them every frame (window size or headless size);
// before any render system exists the screen is the headless default, 540x960.
//
// fullScreen is what the game asks of the desktop window: a render system with a window applies
// a change at its next frame (the desktop's own resolution, no mode switch); without a window
// it is only remembered.

#include "engine/core/vector_math.h"

namespace engine::Screen {

int width();
int height();
// Pixels, origin bottom-left; the whole screen unless the platform reports insets.
Rect safeArea();
float dpi();

void SetSize(int width, int height);
// Overrides the safe area (tests, platforms that report insets); an empty rect restores "whole".
void SetSafeArea(Rect area);
void SetDpi(float dpi);

bool fullScreen();
void SetFullScreen(bool on);

}  // namespace engine::Screen
