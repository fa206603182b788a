#pragma once
// A callable with an identity, so that it can be unregistered later.
//
// Two callbacks are the same when they call the same method on the same object, or the same free
// function; a callback made from a lambda is the same only as its own copies. A method bound on an
// engine object is bound weakly: once the object is destroyed the call is skipped.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace tessavel {

template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT: "none", as a handler

    Callback(void (*fn)(Args...)) {  // NOLINT: implicit, like a delegate
        if (!fn) return;
        fn_ = std::make_shared<const Function>(fn);
        key_.target = nullptr;
        StoreMethod(fn);
    }

    // `method` is any member function of T callable with Args (value or reference parameters).
    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    Callback(T* obj, M method) {
        if (!obj || !method) return;
        key_.target = static_cast<const void*>(obj);
        StoreMethod(method);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            engine::Ref<T> ref(obj);
            fn_ = std::make_shared<const Function>([ref, method](Args... args) {
                if (T* p = ref.get()) std::invoke(method, p, std::forward<Args>(args)...);
            });
        } else {
            fn_ = std::make_shared<const Function>(
                [obj, method](Args... args) { std::invoke(method, obj, std::forward<Args>(args)...); });
        }
    }

    // A lambda or other callable; equal only to copies of the returned callback.
    template <class F>
    static Callback From(F fn) {
        Callback c;
        c.fn_ = std::make_shared<const Function>(std::move(fn));
        c.key_.target = c.fn_.get();
        return c;
    }

    // Like From, but the call is skipped once `owner` (an engine object) is destroyed.
    template <class O, class F>
    static Callback Owned(O* owner, F fn) {
        static_assert(std::is_base_of_v<engine::Object, O>);
        engine::Ref<O> ref(owner);
        return From([ref, fn = std::move(fn)](Args... args) {
            if (ref.get()) fn(std::forward<Args>(args)...);
        });
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Args... args) const {
        if (fn_) (*fn_)(std::forward<Args>(args)...);
    }
    bool operator==(const Callback& o) const {
        return static_cast<bool>(fn_) == static_cast<bool>(o.fn_) && key_ == o.key_;
    }

private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key&) const = default;
    };

    template <class M>
    void StoreMethod(M m) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        std::memcpy(key_.method.data(), &m, sizeof(M));
    }

    std::shared_ptr<const Function> fn_;
    Key key_;
};

}  // namespace tessavel
