#pragma once
// Game time and real time of the running frame.
//
// Game time advances by the real frame delta times timeScale (0 freezes it); real ("unscaled")
// time always advances. Both are read once per frame: every caller of a frame sees the same
// values. Inside FixedUpdate and fixed-step callbacks, deltaTime() is the fixed step.
// Only game time is capped: a frame counts at most maximumDeltaTime of game time, so a stall
// does not fire a storm of fixed steps. Real time is what elapsed, stall or not: real-time waits,
// tweens, the autosave and sound cooldowns all read it and stay on the wall clock.

#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;           // game seconds since start
    double unscaledTime = 0;   // real seconds since start, advanced per frame, never capped
    double fixedTime = 0;      // game seconds at the current fixed step
    float deltaTime = 0;       // game seconds of this frame (the fixed step inside fixed steps)
    float unscaledDeltaTime = 0;  // real seconds of this frame, never capped
    float timeScale = 1;       // = 1  0 freezes game time, fixed steps and game-time waits
    float fixedDeltaTime = 0.02f;   // = 0.02  seconds per fixed step
    float maximumDeltaTime = 1.0f / 3;  // = 1/3  cap of one frame's game time (before the scale)
    uint64_t frameCount = 0;   // frames begun so far; the first frame is 1
    uint64_t fixedStepCount = 0;
    int targetFrameRate = -1;  // = -1  no target: as fast as the display allows
    bool inFixedStep = false;
};

namespace Time {
double time();
double unscaledTime();
double fixedTime();
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float timeScale();
// Negative or non-finite scales are refused (logged) and leave the scale unchanged.
void SetTimeScale(float scale);
uint64_t frameCount();
// Fixed steps taken so far: tells a cache of positions that physics has moved things since.
uint64_t fixedStepCount();
// Inside a fixed step (FixedUpdate, the physics step and its trigger callbacks).
bool inFixedStep();
int targetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
}  // namespace Time

}  // namespace engine
