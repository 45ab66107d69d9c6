#pragma once
// SaveWarningWindowBehavior: the message, on top of the main menu, that progress will not be kept
// this session and why (the data directory cannot be written, the save file may not be read).
// It shows itself only when saving is off, and the player dismisses it with its button.

#include <string>

#include "engine/core/component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halcyon::UI {

class SaveWarningWindowBehavior : public engine::Behaviour {
public:
    engine::ui::Text* messageLabel = nullptr;  // authored: where the reason is shown

    void Start() override;
    void Dismiss();

    // The text shown for this reason.
    static std::string Message(const std::string& reason);
};

// Builds the window, hidden until its Start finds saving off, over everything else on the canvas.
SaveWarningWindowBehavior& BuildSaveWarningWindow(engine::ui::RectTransform& canvas);

}  // namespace Halcyon::UI
