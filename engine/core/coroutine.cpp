/*
 * Runs coroutines for behaviours from a table of reusable slots. Start takes the frame out of the
 * Coroutine object and resumes it at once; a wait inside it calls back into Suspend, which records
 * the innermost frame and its wake-up condition in the slot and queues the slot on waiting_.
 * RunPass later resumes the entries that are due, and Release destroys the frames once the root
 * has finished or a stop was requested. Release also bumps the slot's generation, which is how old
 * handles and queued waits are told apart from the slot's next user.
 */
#include "engine/core/coroutine.h"

#include <exception>
#include <string>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// ---- Coroutine --------------------------------------------------------------------------------

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // Control passes straight to the awaiting parent without nesting another resume call. A root
    // has no parent, so the no-op handle returns to Resume, which then finds root.done() true.
    std::coroutine_handle<> parent = h.promise().continuation;
    return parent ? parent : std::noop_coroutine();
}

// After logging, the coroutine goes on to its final suspend, so a parent awaiting it continues as
// if the child had returned normally.
void Coroutine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Coroutine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Coroutine ended by an unknown exception");
    }
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

// Returning the child's handle runs its first step immediately. A child awaited as a temporary is
// held in the parent's frame, so destroying the root frame destroys the child too.
std::coroutine_handle<> Coroutine::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
}

bool CoroutineHandle::IsRunning() const {
    return Runtime::exists() && Runtime::current().scheduler().IsRunning(*this);
}

void detail::SuspendCurrent(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                            std::function<bool()>* condition) {
    Runtime::current().scheduler().Suspend(leaf, kind, seconds, condition);
}

// ---- Behaviour's side -------------------------------------------------------------------------

CoroutineHandle Behaviour::StartCoroutine(Coroutine coroutine) {
    if (!gameObject().activeInHierarchy() || isDestroying()) {
        Log::Error("Coroutine '" + name() + "' couldn't be started because the game object '" +
                   gameObject().name() + "' is inactive");
        // The parameter still owns the frame, which initial_suspend left unstarted, so returning
        // destroys it without any of its body having run.
        return {};
    }
    return Runtime::current().scheduler().Start(*this, std::move(coroutine));
}

void Behaviour::StopCoroutine(CoroutineHandle handle) {
    if (Runtime::exists()) Runtime::current().scheduler().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (Runtime::exists() && firstCoroutine_ != UINT32_MAX) Runtime::current().scheduler().StopAll(*this);
}

Behaviour::~Behaviour() { StopAllCoroutines(); }

// ---- Scheduler --------------------------------------------------------------------------------

CoroutineScheduler::~CoroutineScheduler() {
    for (uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].used && entries_[i].root) entries_[i].root.destroy();
}

uint32_t CoroutineScheduler::Allocate() {
    if (!free_.empty()) {
        uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    entries_.emplace_back();
    return uint32_t(entries_.size() - 1);
}

CoroutineHandle CoroutineScheduler::Start(Behaviour& owner, Coroutine coroutine) {
    Coroutine::Handle root = coroutine.Release();
    if (!root) return {};
    uint32_t index = Allocate();
    Entry& e = entries_[index];
    e.root = e.leaf = root;
    e.owner = &owner;
    e.used = true;
    e.stopRequested = false;
    e.prevOfOwner = UINT32_MAX;
    // New entries go to the head of the owner's chain, so StopAll reaches the newest first.
    e.nextOfOwner = owner.firstCoroutine_;
    if (owner.firstCoroutine_ != UINT32_MAX) entries_[owner.firstCoroutine_].prevOfOwner = index;
    owner.firstCoroutine_ = index;
    ++running_;

    // Built before Resume, because the coroutine may finish in its first step and Release would
    // then bump the generation. The caller gets a handle that already reads as not running. The
    // reference e must not be used after Resume either, as the table may have grown.
    CoroutineHandle handle{index, e.generation};
    Resume(index);
    return handle;
}

void CoroutineScheduler::Resume(uint32_t index) {
    // Resumes nest when a running coroutine starts another. Restoring the outer index lets Suspend
    // record the outer coroutine's next wait in its own entry.
    uint32_t outer = current_;
    current_ = index;
    entries_[index].running = true;
    entries_[index].leaf.resume();
    current_ = outer;
    // The vector may have grown while the coroutine ran: index again.
    Entry& e = entries_[index];
    e.running = false;
    // A coroutine stopped during its own step may just have queued a wait; the new generation set
    // by Release makes RunPass drop it.
    if (e.root.done() || e.stopRequested) Release(index);
}

void CoroutineScheduler::Suspend(std::coroutine_handle<> leaf, detail::WaitKind kind, double seconds,
                                 std::function<bool()>* condition) {
    if (current_ == UINT32_MAX) {
        Log::Error("A coroutine waited outside the scheduler; it will never resume");
        return;
    }
    const TimeState& t = Runtime::current().time();
    Entry& e = entries_[current_];
    e.leaf = leaf;
    e.kind = kind;
    // Points into the WaitUntil object inside the suspended frame, so it is valid only until that
    // frame resumes or is destroyed.
    e.condition = condition;
    // A wait begun in frame 10 gets readyAt 11, so even WaitSeconds(0) takes one frame.
    e.readyAt = kind == detail::WaitKind::NextFixedStep ? t.fixedStepCount + 1 : t.frameCount + 1;
    e.until = kind == detail::WaitKind::GameTime ? t.time + seconds
              : kind == detail::WaitKind::RealTime ? t.unscaledTime + seconds
                                                   : 0;
    waiting_.push_back({current_, e.generation});
}

bool CoroutineScheduler::Due(const Entry& e, bool fixedPass) const {
    // Waits are compared with a small tolerance: frame times summed in binary do not land
    // exactly on decimal periods, and a 0.1 s wait must not cost an extra frame for it.
    constexpr double kTolerance = 1e-7;
    const TimeState& t = Runtime::current().time();
    using detail::WaitKind;
    if (fixedPass) return e.kind == WaitKind::NextFixedStep && t.fixedStepCount >= e.readyAt;
    // Fixed-step waits fail here and stay queued for the fixed pass, just as the line above leaves
    // every other kind to the frame pass.
    if (e.kind == WaitKind::NextFixedStep || t.frameCount < e.readyAt) return false;
    switch (e.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return t.time + kTolerance >= e.until;
        case WaitKind::RealTime: return t.unscaledTime + kTolerance >= e.until;
        case WaitKind::Condition: return (*e.condition)();
        case WaitKind::NextFixedStep: break;
    }
    return false;
}

void CoroutineScheduler::RunPass(bool fixedPass) {
    // Resumed coroutines push new waits onto waiting_ while the loop walks the swapped-out list,
    // so those are first looked at in the next pass. Order is kept: if A and C are not due and B
    // resumes and waits again, the next list is A, B, C.
    passScratch_.swap(waiting_);
    waiting_.clear();
    for (const Waiting& w : passScratch_) {
        Entry& e = entries_[w.index];
        if (!e.used || e.generation != w.generation) continue;  // stopped meanwhile
        if (!e.owner) {
            Release(w.index);  // owner gone without telling us: never resume on it
            continue;
        }
        if (Due(e, fixedPass))
            Resume(w.index);
        else
            waiting_.push_back(w);
    }
    passScratch_.clear();
}

void CoroutineScheduler::RunFixedStep() { RunPass(true); }
void CoroutineScheduler::RunFrame() { RunPass(false); }

void CoroutineScheduler::Unlink(uint32_t index) {
    Entry& e = entries_[index];
    // Without a predecessor this entry is the head of the chain, so the owner's own link has to
    // move on, provided the owner still exists.
    if (e.prevOfOwner != UINT32_MAX)
        entries_[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
    else if (Behaviour* owner = e.owner.get())
        owner->firstCoroutine_ = e.nextOfOwner;
    if (e.nextOfOwner != UINT32_MAX) entries_[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
    e.prevOfOwner = e.nextOfOwner = UINT32_MAX;
}

void CoroutineScheduler::Release(uint32_t index) {
    Unlink(index);
    Entry& e = entries_[index];
    std::coroutine_handle<> root = e.root;
    e.root = e.leaf = {};
    e.owner.Reset();
    e.condition = nullptr;
    e.used = false;
    // Zero is skipped on wrap-around because a default CoroutineHandle carries generation 0;
    // 4294967295 is followed by 1.
    if (++e.generation == 0) e.generation = 1;
    free_.push_back(index);
    --running_;
    // Last: destroying the frames runs destructors that may start or stop coroutines.
    if (root) root.destroy();
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& e = entries_[handle.index];
    // A running coroutine cannot have its frames destroyed beneath it. The flag makes IsRunning
    // false at once, and Resume does the release when control comes back.
    if (e.running)
        e.stopRequested = true;
    else
        Release(handle.index);
}

void CoroutineScheduler::StopAll(Behaviour& owner) {
    uint32_t i = owner.firstCoroutine_;
    while (i != UINT32_MAX) {
        // Read before Stop, since Release resets the link to UINT32_MAX and the walk would end
        // after one entry.
        uint32_t next = entries_[i].nextOfOwner;
        Stop({i, entries_[i].generation});
        i = next;
    }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    return handle.index < entries_.size() && entries_[handle.index].used &&
           entries_[handle.index].generation == handle.generation && !entries_[handle.index].stopRequested;
}

}  // namespace engine
