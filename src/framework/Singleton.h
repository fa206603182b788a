#pragma once
// Bases of the process-wide managers.
//
//   Singleton<T>          a plain object made on first use, never replaced. T declares
//                         `friend class Singleton<T>;` and a private parameterless constructor.
//   MonoSingleton<T>      a behaviour placed in a scene; the first one created stays registered,
//                         a later one disables itself at once and is freed at the frame's end.
//   BehaviourSingleton<T> a behaviour that registers itself with AwakeInitSingleton; the first
//                         one registered wins and nothing is removed.
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/TypeName.h"

namespace tessavel {

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Makes the instance on the first call. A class whose parameterless constructor is public
    // could be made by anyone, so it is refused; the next call tries (and fails) again.
    static T& Instance() {
        if constexpr (std::is_default_constructible_v<T>) {
            throw std::logic_error("NonPublic Constructor Not Found In " + std::string(TypeName<T>()));
        } else {
            static T instance;
            return instance;
        }
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    // The registered behaviour, or null; never makes one.
    static T* Instance() { return instance_.get(); }

    // Test support: forgets the registration.
    static void ResetForTests() { instance_.reset(); }

protected:
    MonoSingleton() = default;

    void Awake() override {
        T* self = dynamic_cast<T*>(this);
        T* registered = instance_.get();
        if (!registered) {
            instance_ = self;
        } else if (registered != self) {
            // Disabled at once and freed at the frame's end, so that a subclass's Awake may go
            // on after this call (it can test IsDestroyPending()). Our own removal must not
            // clear the first one's registration.
            duplicate_ = true;
            SetEnabled(false);
            engine::Destroy(this);
        }
    }

    void OnDestroy() override {
        if (duplicate_) return;
        if (instance_) instance_.reset();
    }

private:
    static inline engine::Ref<T> instance_;
    bool duplicate_ = false;
};

template <class T>
class BehaviourSingleton : public engine::Behaviour {
public:
    static T* Instance() { return instance_.get(); }

    // Registers `ins` when nothing has been registered yet. A registered behaviour that has been
    // destroyed still counts: the registration is never cleared.
    static void AwakeInitSingleton(T* ins) {
        if (registered_ || !ins) return;
        registered_ = true;
        instance_ = ins;
    }

    static void ResetForTests() {
        instance_.reset();
        registered_ = false;
    }

protected:
    BehaviourSingleton() = default;

private:
    static inline engine::Ref<T> instance_;
    static inline bool registered_ = false;
};

}  // namespace tessavel
