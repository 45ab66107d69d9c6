#include "game/foundation/easing/empty_coroutine.h"

#include <array>
#include <new>
#include <vector>

#include "engine/core/time.h"

namespace Halcyon::Easing {
namespace {

// Freed task memory by size, in steps of kGrain bytes; larger tasks use the heap directly.
class TaskMemory {
public:
    static constexpr std::size_t kGrain = 16, kLargest = 512;

    void* Take(std::size_t size) {
        if (size > kLargest) return ::operator new(size);
        std::vector<void*>& blocks = free_[Class(size)];
        if (blocks.empty()) return ::operator new(Class(size) * kGrain);
        void* block = blocks.back();
        blocks.pop_back();
        return block;
    }

    void Reserve(std::size_t size, std::size_t count) {
        if (size > kLargest) return;
        std::vector<void*>& blocks = free_[Class(size)];
        blocks.reserve(count);
        while (blocks.size() < count) blocks.push_back(::operator new(Class(size) * kGrain));
    }

    void Give(void* block, std::size_t size) noexcept {
        if (size > kLargest) {
            ::operator delete(block);
            return;
        }
        std::vector<void*>& blocks = free_[Class(size)];
        try {
            blocks.push_back(block);
        } catch (...) {
            ::operator delete(block);  // no room to keep it: the heap has it back
        }
    }

private:
    static std::size_t Class(std::size_t size) { return (size + kGrain - 1) / kGrain; }

    std::array<std::vector<void*>, kLargest / kGrain + 1> free_;
};

// Never destroyed: a task may end during the program's exit, after static destructors ran.
TaskMemory& Memory() {
    static TaskMemory& memory = *new TaskMemory;
    return memory;
}

}  // namespace

void* EmptyCoroutine::operator new(std::size_t size) { return Memory().Take(size); }

void EmptyCoroutine::operator delete(void* memory, std::size_t size) noexcept { Memory().Give(memory, size); }

void EmptyCoroutine::ReserveMemory(std::size_t size, std::size_t count) { Memory().Reserve(size, count); }

float EmptyCoroutine::StepDelta() const {
    return unscaledTime_ ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void EmptyCoroutine::RunFinishAction() {
    // Moved out first: the action may replace itself through the task's handle.
    std::function<void()> action = std::move(finishCallback_);
    if (action) action();
}

}  // namespace Halcyon::Easing
