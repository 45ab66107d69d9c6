#pragma once
// The look of the game's screens in one place: canvases fitted to the device, rounded panels,
// labels in the one bold font, and buttons that play "Button Click" before acting. Scene
// builders compose screens from these; positions are reference pixels of the 1080x1920 canvas,
// measured from the parent's centre unless anchors say otherwise.

#include <functional>
#include <string>

#include "engine/core/vector_math.h"
#include "engine/ui/text.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Halcyon::UI {

namespace Palette {
inline constexpr engine::Color kNight = engine::Color::FromHex(0x141826FF);
inline constexpr engine::Color kGold = engine::Color::FromHex(0xF2C14EFF);
inline constexpr engine::Color kInk = engine::Color::FromHex(0x1B1F2EFF);
inline constexpr engine::Color kMist = engine::Color::FromHex(0xC9D1E6FF);
}  // namespace Palette

// The ad banner's strip along the bottom of every screen; buttons and the HUD keep above it.
inline constexpr float kAdBannerHeight = 150;

// A screen-space canvas scaled from the reference resolution, drawn in front of lower orders.
engine::ui::RectTransform& ScreenCanvas(const std::string& name, int sortingOrder = 0);

// A rectangle under parent, centred on its anchor.
engine::ui::RectTransform& Rect(const std::string& name, engine::ui::RectTransform& parent, engine::Vector2 position,
                                engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// Fills its parent.
engine::ui::RectTransform& FullRect(const std::string& name, engine::ui::RectTransform& parent);

// An image of a sprite of the atlas; sliced when the sprite has borders.
engine::ui::Image& AddImage(engine::ui::RectTransform& rect, const std::string& sprite,
                            engine::Color color = engine::Color::white());

engine::ui::Text& Label(const std::string& name, engine::ui::RectTransform& parent, const std::string& text,
                        float fontSize, engine::Vector2 position, engine::Vector2 size,
                        engine::Color color = engine::Color::white(),
                        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

// A button of the sprite with a label on it. Every click plays "Button Click" first, then
// onClick and whatever the window subscribes; windows do not play the click themselves.
engine::ui::Button& TextButton(const std::string& name, engine::ui::RectTransform& parent, const std::string& text,
                               engine::Vector2 position, engine::Vector2 size, std::function<void()> onClick = {},
                               const std::string& sprite = "button");

}  // namespace Halcyon::UI
