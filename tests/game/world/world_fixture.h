#pragma once
// A headless run of the world without the player: a small portrait frame (54 x 96 pixels, aspect
// 0.5625 as on a phone) seen by a camera of half height 5 that follows a bare "Target" object, a
// scheduler, and field layouts made of one-colour sprites, so that every pixel of a frame says
// whether ground (green), a border (red) or nothing (the black background) is under it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/timeline/playable_director.h"
#include "game/flow/stage_data.h"
#include "game/foundation/easing/easing_manager.h"
#include "game/world/camera_manager.h"
#include "game/world/stage_field_data.h"
#include "game/world/stage_field_manager.h"

namespace Halcyon::testing {

inline constexpr engine::Color32 kGround{40, 200, 60, 255}, kBorder{200, 40, 40, 255}, kNothing{0, 0, 0, 255};

class WorldFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 54, kHeight = 96;
    static constexpr float kPixelsPerUnit = 4;

    WorldFixture() {
        engine::Log::SetConsoleEnabled(false);
        engine::GameObject::Create("Easing Manager").AddComponent<Easing::EasingManager>();
        target_ = &engine::GameObject::Create("Target").transform();
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera_ = &cam.AddComponent<engine::Camera>();
        camera_->SetOrthographicSize(5);
        camera_->SetBackgroundColor(engine::Color::black());
        cameraManager_ = &cam.AddComponent<CameraManager>();
        cameraManager_->SetTarget(*target_);
        Solid("test_ground", 4, 4, kGround);
        Solid("test_border", 4, 4, kBorder);
    }
    ~WorldFixture() override {
        for (engine::TextureHandle t : textures_) engine::Textures::Destroy(t);
        engine::Log::SetConsoleEnabled(true);
    }

    // Registers a one-colour sprite of w x h world units under a name the layouts can use.
    void Solid(const std::string& name, int w, int h, engine::Color32 c) {
        int pw = int(float(w) * kPixelsPerUnit), ph = int(float(h) * kPixelsPerUnit);
        std::vector<uint8_t> px(size_t(pw) * size_t(ph) * 4);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        engine::TextureHandle t = engine::Textures::Create(pw, ph, px.data(), engine::TextureFilter::Nearest);
        textures_.push_back(t);
        engine::Sprite::Create({.name = name, .texture = t, .pixelsPerUnit = kPixelsPerUnit});
    }

    // A layout text: the ground tile of the given size plus the listed slots as tile-sized borders.
    static std::string Layout(float w, float h, const std::vector<std::string>& borderSlots) {
        auto piece = [&](const std::string& slot, const char* sprite) {
            return R"({"slot": ")" + slot + R"(", "sprite": ")" + sprite + R"(", "size": {"x": )" + std::to_string(w) +
                   R"(, "y": )" + std::to_string(h) + R"(}, "details": []})";
        };
        std::string text = R"({"pieces": [)" + piece("Background", "test_ground");
        for (const std::string& slot : borderSlots) text += ", " + piece(slot, "test_border");
        return text + "]}";
    }

    // The run's stage, as the field manager reads it.
    StageFieldManager& StartField(StageType type, const std::string& layoutText) {
        stage_.stageType = type;
        auto layout = std::make_shared<StageFieldData>();
        layout->Read(layoutText, "data/fields/fixture.json");
        stage_.fieldData = layout;
        auto& director = engine::GameObject::Create("Director").AddComponent<engine::PlayableDirector>();
        auto& field = engine::GameObject::Create("Field").AddComponent<StageFieldManager>();
        field.Init(stage_, director);
        field.SetPlayer(*target_);
        return field;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_.Step(1.0 / 60);
    }
    void MoveTarget(engine::Vector2 to) { target_->SetPosition({to.x, to.y, 0}); }

    // Pixels of the last frame showing the background, where the field left a gap.
    int BarePixels() {
        const engine::Image& frame = render_.lastFrame();
        int bare = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.GetPixel(x, y) == kNothing) ++bare;
        return bare;
    }

    engine::Runtime runtime_;
    engine::RenderSystem render_{runtime_, {.headless = true, .width = kWidth, .height = kHeight}};
    engine::Transform* target_ = nullptr;
    engine::Camera* camera_ = nullptr;
    CameraManager* cameraManager_ = nullptr;
    StageData stage_;
    std::vector<engine::TextureHandle> textures_;
};

}  // namespace Halcyon::testing
