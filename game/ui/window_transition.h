#pragma once
// How the menu windows come and go, in real time so a frozen game still animates them: a window
// opens by growing from 90 % while it fades in (0.22 s), and closes by shrinking and fading out
// (0.16 s) before it is switched off. Without a scheduler (tools, bare tests) the change is
// immediate. A CanvasGroup is added to the window's object on first use.

#include <functional>

namespace engine::ui {
class RectTransform;
}

namespace Halcyon::UI {

void PlayOpenTransition(engine::ui::RectTransform& window);
// Deactivates the window's object at the end, then calls `closed`.
void PlayCloseTransition(engine::ui::RectTransform& window, std::function<void()> closed = {});

}  // namespace Halcyon::UI
