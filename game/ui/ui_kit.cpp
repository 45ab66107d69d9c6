/*
 * Builds interface objects in code. Each helper makes an object, adds its components, sets them up
 * and hands back a reference, so calls nest and a screen is composed from the outside in. Labels
 * and buttons are built on the same rectangle helper, and buttons reuse the image and label
 * helpers too, so a change to one of these shows in everything above it. Nothing is remembered
 * between calls.
 */
#include "game/ui/ui_kit.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/audio/audio_manager.h"
#include "game/ui/menu/scaler_helper.h"

namespace Halcyon::UI {

using engine::ui::RectTransform;

RectTransform& ScreenCanvas(const std::string& name, int sortingOrder) {
    RectTransform& root = engine::ui::CreateUiObject(name);
    root.gameObject().AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
    root.gameObject().AddComponent<engine::ui::CanvasScaler>();
    root.gameObject().AddComponent<UI::ScalerHelper>();
    return root;
}

RectTransform& Rect(const std::string& name, RectTransform& parent, engine::Vector2 position, engine::Vector2 size,
                    engine::Vector2 anchor) {
    RectTransform& r = engine::ui::CreateUiObject(name, &parent);
    // Both anchors share one point, so size is the rectangle's own size and not an addition to the
    // parent's.
    r.SetAnchors(anchor, anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
}

RectTransform& FullRect(const std::string& name, RectTransform& parent) {
    RectTransform& r = engine::ui::CreateUiObject(name, &parent);
    r.SetAnchors({0, 0}, {1, 1});
    r.SetSizeDelta({0, 0});
    return r;
}

engine::ui::Image& AddImage(RectTransform& rect, const std::string& sprite, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    engine::Sprite s = engine::Sprite::Find(sprite);
    image.SetSprite(s);
    // Slicing keeps the borders of a rounded panel unstretched at any size. A sprite that was not
    // found skips this and leaves the image type alone.
    if (s && !s.border().isZero()) image.SetType(engine::ui::ImageType::Sliced);
    image.SetColor(color);
    return image;
}

engine::ui::Text& Label(const std::string& name, RectTransform& parent, const std::string& text, float fontSize,
                        engine::Vector2 position, engine::Vector2 size, engine::Color color,
                        engine::ui::TextAnchor alignment) {
    RectTransform& r = Rect(name, parent, position, size);
    auto& label = r.gameObject().AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // A label lying on a button must not catch the tap meant for the button.
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& TextButton(const std::string& name, RectTransform& parent, const std::string& text,
                               engine::Vector2 position, engine::Vector2 size, std::function<void()> onClick,
                               const std::string& sprite) {
    RectTransform& r = Rect(name, parent, position, size);
    engine::ui::Image& look = AddImage(r, sprite);
    auto& button = r.gameObject().AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&look);
    if (!text.empty()) {
        // Text scales with the button: a height of 170 gives font size 71.4, raised by 6.8.
        engine::ui::Text& label = Label("Label", r, text, size.y * 0.42f, {0, size.y * 0.04f}, size);
        label.SetOutline(4, Palette::kInk);
    }
    // Every button clicks, here and only here, before whatever the window does with the click.
    button.onClick.SubscribeForever([] {
        // Looked up at each click, so a button may be built before the audio manager exists.
        if (Audio::AudioManager::instance) Audio::AudioManager::instance->PlaySound(Audio::AudioManager::BUTTON_CLICK_HASH);
    });
    // An empty std::function throws when called, so it is not subscribed.
    if (onClick) button.onClick.SubscribeForever(std::move(onClick));
    return button;
}

}  // namespace Halcyon::UI
