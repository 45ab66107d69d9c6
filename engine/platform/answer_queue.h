#pragma once
// AnswerQueue: answers of a platform service that arrive later, on the main thread. A service
// posts each answer with the real-time delay after which it arrives; Deliver(), called once per
// frame from the main thread, runs the answers that are due, oldest first. An answer posted while
// answers are being delivered waits for a later Deliver(), so one answer never arrives in the
// call that asked for it. Real time is the engine's unscaled clock (the virtual one headless).

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class AnswerQueue {
public:
    void Post(double delaySeconds, std::function<void()> answer);
    void Deliver();
    size_t pending() const { return answers_.size(); }
    void Clear() { answers_.clear(); }

private:
    struct Answer {
        double due;
        std::function<void()> run;
    };
    std::vector<Answer> answers_;
};

}  // namespace engine
