#pragma once
// Resumable tasks as C++20 coroutines, started on a Behaviour:
//
//   Coroutine Blink(SpriteRenderer& s) {
//       for (;;) { s.SetEnabled(!s.enabled()); co_await WaitSeconds(0.5f); }
//   }
//   StartCoroutine(Blink(sprite));
//
// A step can wait for the next frame, the next fixed step, seconds of game time (frozen at time
// scale 0), seconds of real time, a condition checked once per frame, or another coroutine
// (`co_await Child()` runs the child's first step at once and resumes the parent when the child
// returns; a stopped parent takes its children with it).
//
// Scheduling, per frame (see runtime.h for the whole frame):
//   after each fixed step: coroutines waiting for NextFixedStep
//   after Update:          NextFrame, WaitSeconds, WaitRealSeconds and WaitUntil whose time or
//                          condition has come, in the order they began waiting
// A wait begun during a frame is never satisfied in that same frame.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Coroutine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the awaiting parent, if any

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    Coroutine(const Coroutine&) = delete;
    ~Coroutine();

    // Awaiting a coroutine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

    // Hands the frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started coroutine; empty when nothing was started. Stale handles are harmless.
struct CoroutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    // Still waiting or running.
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

namespace detail {
enum class WaitKind : uint8_t { NextFrame, NextFixedStep, GameTime, RealTime, Condition };
// Records what the running coroutine waits for; called by the awaitables below.
void SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                    std::function<bool()>* condition);

struct WaitAwaitable {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { SuspendCurrent(h, kind, seconds, nullptr); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaitable NextFrame() { return {detail::WaitKind::NextFrame}; }
inline detail::WaitAwaitable NextFixedStep() { return {detail::WaitKind::NextFixedStep}; }
inline detail::WaitAwaitable WaitSeconds(double s) { return {detail::WaitKind::GameTime, s}; }
inline detail::WaitAwaitable WaitRealSeconds(double s) { return {detail::WaitKind::RealTime, s}; }

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SuspendCurrent(h, detail::WaitKind::Condition, 0, &condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
