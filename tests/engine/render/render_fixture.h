#pragma once
// A headless frame to draw into and probe: a 100x100 target seen by a camera of half height 5
// at the origin, so one world unit is 10 pixels and world (0, 0) is the centre of pixel (50, 50)'s
// corner. Sprites are made from small in-test textures at 10 pixels per unit (one texel, one
// pixel on screen).

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kSize = 100;
    static constexpr float kPixelsPerUnit = 10;

    RenderFixture() {
        GameObject& cam = GameObject::Create("Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera_ = &cam.AddComponent<Camera>();
        camera_->SetBackgroundColor(Color::black());
    }
    ~RenderFixture() override {
        for (TextureHandle t : textures_) Textures::Destroy(t);
    }

    // A texture of one colour, or of the given straight RGBA rows (top first).
    TextureHandle SolidTexture(int w, int h, Color32 c) {
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        return Texture(w, h, px);
    }
    TextureHandle Texture(int w, int h, const std::vector<uint8_t>& rgba,
                          TextureFilter filter = TextureFilter::Nearest) {
        TextureHandle t = Textures::Create(w, h, rgba.data(), filter);
        textures_.push_back(t);
        return t;
    }
    Sprite MakeSprite(TextureHandle t, SpriteBorder border = {}, Vector2 pivot = {0.5f, 0.5f}) {
        return Sprite::Create({.name = "", .texture = t, .rect = {}, .pivot = pivot, .border = border,
                               .pixelsPerUnit = kPixelsPerUnit});
    }
    SpriteRenderer& Spawn(Sprite sprite, Vector3 position = {}, const char* name = "Sprite") {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        return r;
    }

    // Gone now, not at the end of the next frame.
    void Remove(Component& c) {
        Object::Destroy(&c.gameObject());
        runtime_.ProcessDestructions();
    }

    const Image& Frame() {
        runtime_.Step(1.0 / 60);
        return render_.lastFrame();
    }
    // The pixel under a world point.
    Color32 At(const Image& frame, Vector2 world) {
        Vector3 s = camera_->WorldToScreenPoint(world);
        return frame.GetPixel(int(std::floor(s.x)), int(std::floor(s.y)));
    }

    Runtime runtime_;
    RenderSystem render_{runtime_, {.headless = true, .width = kSize, .height = kSize}};
    Camera* camera_ = nullptr;
    std::vector<TextureHandle> textures_;
};

// Channels within one step of 8-bit rounding.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 1) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

}  // namespace engine::testing
