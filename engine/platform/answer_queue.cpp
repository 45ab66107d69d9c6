#include "engine/platform/answer_queue.h"

#include "engine/core/time.h"

namespace engine {

void AnswerQueue::Post(double delaySeconds, std::function<void()> answer) {
    answers_.push_back({Time::unscaledTime() + delaySeconds, std::move(answer)});
}

void AnswerQueue::Deliver() {
    const double now = Time::unscaledTime();
    // Taken out first: an answer may post further answers or clear the queue.
    std::vector<Answer> due;
    std::erase_if(answers_, [&](Answer& a) {
        if (a.due > now) return false;
        due.push_back(std::move(a));
        return true;
    });
    for (Answer& a : due) a.run();
}

}  // namespace engine
