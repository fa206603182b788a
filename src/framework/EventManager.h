#pragma once
// The event bus: events named by string, in two tables.
//
// Object events carry any payload or none (an empty EventObject). They are fired (handlers run at
// once, inside the call) or posted (delivered by the bus's per-frame step: the same frame when the
// post comes before the step, the next one when it comes after it or from a handler during it).
// Value events carry one value of a fixed type per name and are only fired.
//
// A fire calls the handlers registered at that moment, in registration order; registering or
// unregistering during a fire changes only later fires. A handler that throws is logged and the
// others still run. Main thread only; other threads go through MainThreadTaskDispatcher.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/Callback.h"
#include "framework/Singleton.h"

namespace tessavel {

using EventObject = std::any;

struct EventData {
    std::string EventName;
    EventObject Data;
};

namespace detail {
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class M>
struct MethodArg;
template <class C, class A>
struct MethodArg<void (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class A>
struct MethodArg<void (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
// Logs a handler's error; the fire goes on.
// Call only from a catch block.
void ReportHandlerError(std::string_view eventName);
void ReportTypeMismatch(std::string_view eventName);
}  // namespace detail

// A handler list shared copy-on-write: a fire holds the list it started with.
template <class Arg>
using HandlerList = std::shared_ptr<const std::vector<Callback<const Arg&>>>;

class EventManager : public Singleton<EventManager> {
public:
    using Handler = Callback<const EventObject&>;
    template <class T>
    using ValueHandler = Callback<const T&>;

    // Object events.
    void RegisterEvent(std::string_view eventName, const Handler& callback);
    void UnRegisterEvent(std::string_view eventName, const Handler& callback);
    void FireNameEvent(std::string_view eventName);
    void FireObjectEvent(std::string_view eventName, const EventObject& data);
    void PostNameEvent(std::string_view eventName, bool keepSingle = false);
    void PostObjectEvent(std::string_view eventName, EventObject data, bool keepSingle = false);

    // Value events.
    template <class T>
    void RegisterEvent(std::string_view eventName, const ValueHandler<T>& callback);
    template <class T>
    void UnRegisterEvent(std::string_view eventName, const ValueHandler<T>& callback);
    template <class T>
    void FireValueEvent(std::string_view eventName, const T& data);

    // A method of `obj`: one taking an EventObject goes to the object table, any other parameter
    // type to the value table of that type.
    template <class C, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void RegisterEvent(std::string_view eventName, C* obj, M method) {
        using A = typename detail::MethodArg<M>::type;
        if constexpr (std::is_same_v<A, EventObject>) RegisterEvent(eventName, Handler(obj, method));
        else RegisterEvent<A>(eventName, ValueHandler<A>(obj, method));
    }
    template <class C, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void UnRegisterEvent(std::string_view eventName, C* obj, M method) {
        using A = typename detail::MethodArg<M>::type;
        if constexpr (std::is_same_v<A, EventObject>) UnRegisterEvent(eventName, Handler(obj, method));
        else UnRegisterEvent<A>(eventName, ValueHandler<A>(obj, method));
    }

    // The per-frame step: delivers what was posted before it.
    void Update();
    // Empties both tables and both queues.
    void Destroy();

    // Inspection, for tests and the developer panel.
    bool HasObjectEvent(std::string_view eventName) const { return _eventMap.find(eventName) != _eventMap.end(); }
    bool HasValueEvent(std::string_view eventName) const {
        return _genericEventMap.find(eventName) != _genericEventMap.end();
    }
    size_t PendingCount() const { return _eventList.size(); }

private:
    friend class Singleton<EventManager>;
    EventManager() = default;

    struct GenericEntry {
        std::type_index type;
        std::shared_ptr<const void> handlers;  // HandlerList<T> of the entry's type
    };

    template <class T, class Handlers>
    static void Call(std::string_view eventName, const Handlers& list, const T& data) {
        for (const auto& handler : *list) {
            try {
                handler(data);
            } catch (...) {
                detail::ReportHandlerError(eventName);
            }
        }
    }

    std::unordered_map<std::string, HandlerList<EventObject>, detail::NameHash, std::equal_to<>> _eventMap;
    std::unordered_map<std::string, GenericEntry, detail::NameHash, std::equal_to<>> _genericEventMap;
    std::vector<EventData> _eventList;
    std::vector<EventData> _currFrameEventList;
    bool updating_ = false;
};

template <class T>
void EventManager::RegisterEvent(std::string_view eventName, const ValueHandler<T>& callback) {
    using List = std::vector<ValueHandler<T>>;
    auto it = _genericEventMap.find(eventName);
    if (it == _genericEventMap.end()) {
        auto list = std::make_shared<List>();
        if (callback) list->push_back(callback);
        _genericEventMap.emplace(std::string(eventName), GenericEntry{typeid(T), std::move(list)});
        return;
    }
    if (it->second.type != std::type_index(typeid(T))) {
        detail::ReportTypeMismatch(eventName);
        return;
    }
    if (!callback) return;
    auto list = std::make_shared<List>(*std::static_pointer_cast<const List>(it->second.handlers));
    list->push_back(callback);
    it->second.handlers = std::move(list);
}

template <class T>
void EventManager::UnRegisterEvent(std::string_view eventName, const ValueHandler<T>& callback) {
    using List = std::vector<ValueHandler<T>>;
    auto it = _genericEventMap.find(eventName);
    if (it == _genericEventMap.end() || it->second.type != std::type_index(typeid(T))) return;
    const List& old = *std::static_pointer_cast<const List>(it->second.handlers);
    for (size_t i = old.size(); i-- > 0;) {
        if (old[i] == callback) {
            auto list = std::make_shared<List>(old);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            if (list->empty()) _genericEventMap.erase(it);
            else it->second.handlers = std::move(list);
            return;
        }
    }
}

template <class T>
void EventManager::FireValueEvent(std::string_view eventName, const T& data) {
    using List = std::vector<ValueHandler<T>>;
    auto it = _genericEventMap.find(eventName);
    if (it == _genericEventMap.end() || it->second.type != std::type_index(typeid(T))) return;
    std::shared_ptr<const List> list = std::static_pointer_cast<const List>(it->second.handlers);
    Call(eventName, list, data);
}

}  // namespace tessavel
