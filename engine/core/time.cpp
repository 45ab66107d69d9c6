/*
 * Gives access to the current Runtime's clock: the functions read or set its TimeState and so need
 * a Runtime to exist, while Runtime::Step() does the advancing.
 */
#include "engine/core/time.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {
TimeState& T() { return Runtime::current().time(); }
}  // namespace

double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::fixedTime() { return T().fixedTime; }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
uint64_t Time::frameCount() { return T().frameCount; }
uint64_t Time::fixedStepCount() { return T().fixedStepCount; }
bool Time::inFixedStep() { return T().inFixedStep; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { T().targetFrameRate = framesPerSecond; }

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated >= so that NaN is refused too. The lower bound keeps each pass of
    // Runtime::RunFixedSteps() reducing its accumulator; at zero that loop would never end.
    if (!(seconds >= 0.0001f && std::isfinite(seconds))) {
        Log::Error("Fixed delta time must be a positive number of seconds, got " + std::to_string(seconds));
        return;
    }
    T().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0 && std::isfinite(scale))) {
        Log::Error("Time scale must be a finite number >= 0, got " + std::to_string(scale));
        return;
    }
    // Takes effect on the next Runtime::Step(), since this frame's deltaTime is already computed.
    T().timeScale = scale;
}

}  // namespace engine
