#pragma once
// The runtime's coroutine scheduler. Each started coroutine is an entry in a slot table (so a
// CoroutineHandle is an index and a generation); an owner's entries are chained through the
// table so stopping them all costs only what the owner started.
//
// A resumed entry runs until its innermost coroutine waits again or the outermost returns.
// Stopping an entry destroys its coroutine frames, children included; an entry stopped while it
// runs is destroyed as soon as it suspends. Within a pass, entries resume in a stable order.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace engine {

class Behaviour;

class CoroutineScheduler {
public:
    ~CoroutineScheduler();

    CoroutineHandle Start(Behaviour& owner, Coroutine coroutine);
    void Stop(CoroutineHandle handle);
    void StopAll(Behaviour& owner);
    bool IsRunning(CoroutineHandle handle) const;

    // Resume what waits for the end of a fixed step / for this frame's turn.
    void RunFixedStep();
    void RunFrame();

    size_t runningCount() const { return running_; }

    // Called from the awaitables of the coroutine being resumed.
    void Suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double seconds,
                 std::function<bool()>* condition);

private:
    struct Entry {
        std::coroutine_handle<> root;
        std::coroutine_handle<> leaf;  // what to resume
        Ref<Behaviour> owner;
        std::function<bool()>* condition = nullptr;
        double until = 0;
        uint64_t readyAt = 0;  // frame or fixed-step count from which it may resume
        uint32_t generation = 1;
        uint32_t prevOfOwner = UINT32_MAX, nextOfOwner = UINT32_MAX;
        detail::WaitKind kind = detail::WaitKind::NextFrame;
        bool used = false, running = false, stopRequested = false;
    };

    uint32_t Allocate();
    void Resume(uint32_t index);
    bool Due(const Entry& e, bool fixedPass) const;
    void RunPass(bool fixedPass);
    void Release(uint32_t index);
    void Unlink(uint32_t index);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    struct Waiting {
        uint32_t index, generation;
    };
    std::vector<Waiting> waiting_;
    std::vector<Waiting> passScratch_;
    uint32_t current_ = UINT32_MAX;
    size_t running_ = 0;
};

}  // namespace engine
