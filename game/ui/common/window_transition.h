#pragma once
// How the menu windows come and go: in real time, so a frozen game never holds a window half
// open. Opening shows the window at once and lets it grow and fade in; closing stops it taking
// clicks at once and deactivates it when it has faded out. A window's root carries a
// CanvasGroup for this (added when missing).

namespace engine {
class GameObject;
}

namespace Halcyon::UI {

inline constexpr float kWindowOpenSeconds = 0.2f;
inline constexpr float kWindowCloseSeconds = 0.15f;

void OpenWindow(engine::GameObject& window);
void CloseWindow(engine::GameObject& window);

}  // namespace Halcyon::UI
