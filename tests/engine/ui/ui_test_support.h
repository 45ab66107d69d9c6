#pragma once
// Shared by the UI tests: a runtime, a screen of a chosen size, canvases to build on, and one
// frame's screen-space draw list to look at.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::testing {

// One quad of the frame, in screen pixels.
struct DrawnQuad {
    const DrawItem* item;
    std::array<DrawVertex, 4> v;  // counter-clockwise from the bottom-left
    Vector2 min() const { return v[0].position; }
    Vector2 max() const { return v[2].position; }
    Color color() const { return v[0].color; }
};

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Application::SetAssetsPath(HALCYON_ASSETS_DIR);
        Screen::SetSize(1080, 1920);
        Screen::SetSafeArea({});
    }
    ~UiTest() override { Screen::SetSize(540, 960); }

    // A root overlay canvas scaled from the 1080x1920 reference.
    RectTransform& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0, float match = 0) {
        RectTransform& root = CreateUiObject(std::move(name));
        Canvas& canvas = root.gameObject().AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        root.gameObject().AddComponent<CanvasScaler>().SetMatchWidthOrHeight(match);
        return root;
    }

    static RectTransform& MakeRect(std::string name, RectTransform& parent, Vector2 position, Vector2 size) {
        RectTransform& r = CreateUiObject(std::move(name), &parent);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        return r;
    }

    // A plain sprite on a texture of its own.
    static Sprite MakeSprite(const std::string& name, int width, int height, SpriteBorder border = {},
                             uint32_t rgba = 0xFFFFFFFF) {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = uint8_t(rgba >> 24);
            pixels[i + 1] = uint8_t(rgba >> 16);
            pixels[i + 2] = uint8_t(rgba >> 8);
            pixels[i + 3] = uint8_t(rgba);
        }
        TextureHandle texture = Textures::Create(width, height, pixels.data());
        return Sprite::Create({.name = name, .texture = texture, .border = border});
    }

    // Draws the screen-space pass of one frame, sorted, as the render system would.
    const DrawList& DrawFrame() {
        int w = Screen::width(), h = Screen::height();
        list_.Reset(w, h);
        list_.BeginPass({.viewport = {0, 0, w, h}});
        DrawContext context(list_, nullptr, Affine2D{}, {0, 0, w, h});
        DrawSources::DrawAll(context);
        list_.Sort();
        return list_;
    }

    // Every quad of the last frame in drawing order; only those of one texture when given.
    std::vector<DrawnQuad> Quads(std::optional<TextureHandle> texture = std::nullopt) const {
        std::vector<DrawnQuad> out;
        for (const DrawItem& item : list_.items()) {
            if (texture && item.texture != *texture) continue;
            for (uint32_t q = 0; q < item.vertexCount / 4; ++q) {
                DrawnQuad quad{&item, {}};
                for (int k = 0; k < 4; ++k) quad.v[k] = list_.vertices()[item.firstVertex + q * 4 + k];
                out.push_back(quad);
            }
        }
        return out;
    }

    Runtime runtime_;
    DrawList list_;
};

}  // namespace engine::ui::testing
