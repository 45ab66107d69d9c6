#pragma once
// Event: a plain multicast callback, raised synchronously. Subscribing returns a Subscription,
// an RAII object: the handler stays subscribed while the Subscription lives, so a component
// that keeps it as a member is unsubscribed when it dies, and its handler may use `this`
// without a guard. Either side may go first: a Subscription outliving its event ends quietly.
//
//   class CoinCounter : public Behaviour {
//       Subscription goldChanged_;
//       void OnEnable() override {
//           goldChanged_ = save->onGoldAmountChanged.Subscribe([this](int gold) { Show(gold); });
//       }
//   };
//
// Handlers may subscribe or end subscriptions (their own or others') while the event is being
// raised: a handler ended during a raise is not called afterwards, one added during a raise is
// called from the next raise on. A copy of an event starts with no handlers; a moved event
// takes its handlers along.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            core_ = std::move(other.core_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }

    // Unsubscribes now; harmless when already ended or when the event is gone.
    void End() {
        if (auto core = core_.lock()) core->Remove(id_);
        core_.reset();
        id_ = 0;
    }
    // Subscribed, to an event still alive.
    bool active() const { return id_ != 0 && !core_.expired(); }

private:
    template <class...>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}

    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }  // assigning a record's data keeps its listeners
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = core().Add(std::move(handler));
        return Subscription(core_, id);
    }
    // For a handler that belongs to the event's own object (a button's own click sound): it
    // lasts as long as the event. Anything else keeps the Subscription.
    void SubscribeForever(Handler handler) { core().Add(std::move(handler)); }

    void Invoke(Args... args) {
        if (!core_) return;
        std::shared_ptr<Core> keep = core_;  // a handler may destroy the event's owner
        keep->Invoke(args...);
    }

    void Clear() {
        if (core_) core_->Clear();
    }

    // Makes room for that many handlers at once, so that subscribing later allocates nothing: an
    // object a pool hands out again and again is subscribed to at every life.
    void Reserve(size_t handlers) { core().handlers.reserve(handlers); }

    size_t subscriberCount() const { return core_ ? core_->Count() : 0; }

private:
    struct Core final : detail::EventCore {
        struct Entry {
            uint64_t id;
            Handler handler;
        };
        std::vector<Entry> handlers;
        uint64_t lastId = 0;
        int raising = 0;

        uint64_t Add(Handler handler) {
            handlers.push_back({++lastId, std::move(handler)});
            return lastId;
        }
        void Remove(uint64_t id) override {
            for (Entry& e : handlers)
                if (e.id == id) e.handler = nullptr;
            if (raising == 0) Compact();
        }
        void Invoke(Args... args) {
            ++raising;
            size_t count = handlers.size();  // those added during this raise wait for the next
            for (size_t i = 0; i < count; ++i)
                if (handlers[i].handler) {
                    Handler h = handlers[i].handler;  // a copy: the handler may end itself
                    h(args...);
                }
            if (--raising == 0) Compact();
        }
        void Clear() {
            for (Entry& e : handlers) e.handler = nullptr;
            if (raising == 0) Compact();
        }
        size_t Count() const {
            size_t n = 0;
            for (const Entry& e : handlers) n += bool(e.handler);
            return n;
        }
        void Compact() {
            std::erase_if(handlers, [](const Entry& e) { return !e.handler; });
        }
    };

    Core& core() {
        if (!core_) core_ = std::make_shared<Core>();
        return *core_;
    }

    std::shared_ptr<Core> core_;  // made at the first subscription
};

}  // namespace engine
