#pragma once
// Object: the base of everything that lives in a scene (game objects and their components), and
// Ref<T>, the weak handle game code keeps instead of a pointer.
//
// Every live Object owns one slot of a process-wide table. A Ref stores the slot index and the
// slot's generation at the time it was taken; when the object is destroyed (at the end of the
// frame in which Destroy was called) the generation moves on and every Ref to it tests false.
// Raw pointers and references to objects are for the duration of a call only.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Main thread only.
extern std::vector<ObjectSlot> g_objectSlots;

inline Object* ResolveObject(uint32_t index, uint32_t generation) {
    if (index >= g_objectSlots.size()) return nullptr;
    const ObjectSlot& slot = g_objectSlots[index];
    return slot.generation == generation ? slot.object : nullptr;
}
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True from the moment Destroy was called; the object itself goes at the end of the frame.
    bool isDestroying() const { return destroying_; }

    uint32_t slotIndex() const { return slot_; }
    uint32_t slotGeneration() const { return detail::g_objectSlots[slot_].generation; }

    // Marks a game object (with its children) or a component for destruction at the end of the
    // frame. Calling it again, or on an object already gone, does nothing.
    static void Destroy(Object* object);

protected:
    // Called once by Destroy; the runtime queues the object.
    virtual void MarkForDestruction() = 0;

private:
    friend class GameObject;  // flags the parts that go with a destroyed object
    std::string name_;
    uint32_t slot_;
    bool destroying_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)  // NOLINT: a pointer converts to a handle implicitly
        : index_(object ? object->slotIndex() : 0), generation_(object ? object->slotGeneration() : 0) {}
    Ref(T& object) : Ref(&object) {}  // NOLINT

    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast, as pointers do

    T* get() const {
        // Generation 0 is never handed out, so an empty Ref never resolves.
        return static_cast<T*>(detail::ResolveObject(index_, generation_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    void Reset() { index_ = generation_ = 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
