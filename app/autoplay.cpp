#include "app/autoplay.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/timeline/playable_director.h"
#include "game/flow/stage_controller.h"
#include "game/world/joystick_behavior.h"
#include "game/world/player_behavior.h"

namespace app {
namespace {
constexpr int kFinger = 0;
constexpr float kTurnRate = 0.35f;      // radians per second of run time: a circle of about 6 units
constexpr float kDragPixels = 0.12f;    // of the screen's height: past the stick's rim
constexpr float kPressHeight = 0.22f;   // of the screen's height, on the stick's touch area
}  // namespace

engine::Vector2 Autoplayer::ChooseDirection(double runTime) {
    float angle = float(runTime) * kTurnRate;
    return {std::cos(angle), std::sin(angle)};
}

void Autoplayer::BeforeFrame() {
    engine::InputSystem* input = engine::InputSystem::current();
    Halcyon::PlayerBehavior* player = Halcyon::PlayerBehavior::Player();
    bool canPlay = input && player && player->IsAlive() && Halcyon::JoystickBehavior::Instance &&
                   engine::Time::timeScale() > 0;
    if (!canPlay) return Release();
    float height = float(engine::Screen::height());
    if (!pressed_) {
        pressPoint_ = {float(engine::Screen::width()) / 2, height * kPressHeight};
        input->InjectPointerDown(kFinger, pressPoint_);
        pressed_ = true;
    }
    engine::PlayableDirector* director = Halcyon::StageController::Director();
    engine::Vector2 direction = ChooseDirection(director ? director->time() : engine::Time::time());
    input->InjectPointerMove(kFinger, pressPoint_ + direction * (height * kDragPixels));
}

void Autoplayer::Release() {
    if (!pressed_) return;
    pressed_ = false;
    if (engine::InputSystem* input = engine::InputSystem::current()) input->InjectPointerUp(kFinger, pressPoint_);
}

}  // namespace app
