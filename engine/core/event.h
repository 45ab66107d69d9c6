#pragma once
// Event: a plain multicast callback, raised synchronously. Subscribing returns a token for
// unsubscribing; handlers may subscribe or unsubscribe (themselves or others) while the event is
// being raised: a handler removed during a raise is not called afterwards, one added during a
// raise is called from the next raise on.
//
//   Event<EnemyBehavior&> onEnemyDied;
//   auto token = onEnemyDied.Subscribe([](EnemyBehavior& e) { ... });
//   onEnemyDied.Invoke(enemy);
//   onEnemyDied.Unsubscribe(token);

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return {lastId_};
    }

    void Unsubscribe(EventToken token) {
        for (Entry& e : handlers_)
            if (e.id == token.id) e.handler = nullptr;
        if (raising_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++raising_;
        size_t count = handlers_.size();  // those added during this raise wait for the next
        for (size_t i = 0; i < count; ++i)
            if (handlers_[i].handler) {
                Handler h = handlers_[i].handler;  // a copy: the handler may unsubscribe itself
                h(args...);
            }
        if (--raising_ == 0) Compact();
    }

    void Clear() {
        for (Entry& e : handlers_) e.handler = nullptr;
        if (raising_ == 0) Compact();
    }

    size_t subscriberCount() const {
        size_t n = 0;
        for (const Entry& e : handlers_) n += bool(e.handler);
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> handlers_;
    uint64_t lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
