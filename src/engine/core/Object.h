#pragma once
// Base of every engine object, and Ref<T>: a weak handle that reads as null once its object is gone.
//
// Every Object takes a slot in one table for its whole life. A Ref keeps (slot, generation); the
// generation moves on when the object is freed, so a stale Ref never reaches freed memory. Objects
// and Refs belong to the main thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Where the slot table's entries lie now, kept by the table as it grows: the lookup below is
// inlined into every Ref read.
struct SlotView {
    const ObjectSlot* slots = nullptr;
    size_t count = 0;
};
extern SlotView slotView;
// Returns the live object in a slot, or null when the generation no longer matches.
inline Object* ResolveSlot(uint32_t slot, uint32_t generation) {
    if (slot >= slotView.count) return nullptr;
    const ObjectSlot& s = slotView.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
}  // namespace detail

class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string n) { name_ = std::move(n); }

    // True from Destroy() until the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    uint32_t refSlot() const { return slot_; }
    uint32_t refGeneration() const { return generation_; }

    // Number of live objects; for tests and leak checks.
    static size_t LiveCount();

protected:
    friend class World;
    bool destroyPending_ = false;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Behaviour;
    // Which engine class this is, so that the object model branches without dynamic_cast.
    enum class Kind : uint8_t { Object, GameObject, Component, Transform, Behaviour };
    Kind kind_ = Kind::Object;
    std::string name_;
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {  // NOLINT: implicit, like assigning a reference
        if (obj) {
            const Object* o = obj;
            slot_ = o->refSlot();
            generation_ = o->refGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(detail::ResolveSlot(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Refs compare by the object they were made from, alive or not.
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { slot_ = 0, generation_ = 0; }

    size_t Hash() const { return (static_cast<size_t>(slot_) << 32) ^ generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
Ref<T> MakeRef(T* obj) {
    return Ref<T>(obj);
}

// A callable bound to a member function of an object; once the object is gone, calling it does
// nothing (and returns a default value for non-void methods).
template <class T, class R, class... Args>
auto Bind(T* obj, R (T::*method)(Args...)) {
    Ref<T> ref(obj);
    return [ref, method](Args... args) -> R {
        if (T* p = ref.get()) return (p->*method)(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

template <class T, class R, class... Args>
auto Bind(T* obj, R (T::*method)(Args...) const) {
    Ref<T> ref(obj);
    return [ref, method](Args... args) -> R {
        if (T* p = ref.get()) return (p->*method)(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

// Wraps any callable so that it runs only while `owner` lives.
template <class T, class F>
auto BindTo(T* owner, F fn) {
    Ref<T> ref(owner);
    return [ref, fn = std::move(fn)](auto&&... args) mutable {
        using R = decltype(fn(std::forward<decltype(args)>(args)...));
        if (ref.get()) return fn(std::forward<decltype(args)>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const { return r.Hash(); }
};
