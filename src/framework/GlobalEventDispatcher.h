#pragma once
// Events keyed by integer code, one dispatcher per payload type.
#include <memory>
#include <unordered_map>

#include "framework/EventActionList.h"

namespace tessavel {

template <class T>
class GlobalEventDispatcher {
public:
    using Action = typename EventActionList<T>::Action;

    static void AddListener(int eventCode, const Action& callback) { GetActionList(eventCode).Add(callback); }

    static void RemoveListener(int eventCode, const Action& callback) {
        auto it = eventDict().find(eventCode);
        if (it != eventDict().end()) it->second->Remove(callback);
    }

    static EventActionList<T>& GetActionList(int eventCode) {
        auto& dict = eventDict();
        auto it = dict.find(eventCode);
        if (it == dict.end()) it = dict.emplace(eventCode, std::make_shared<EventActionList<T>>(eventCode)).first;
        return *it->second;
    }

    static bool DispatchEvent(int eventCode, const T& param) {
        auto& dict = eventDict();
        auto it = dict.find(eventCode);
        if (it == dict.end()) return false;
        // Held for the call: a handler may clear the dispatcher.
        std::shared_ptr<EventActionList<T>> list = it->second;
        list->Call(param);
        return true;
    }

    static void ClearEvent() { eventDict().clear(); }

private:
    static std::unordered_map<int, std::shared_ptr<EventActionList<T>>>& eventDict() {
        static std::unordered_map<int, std::shared_ptr<EventActionList<T>>> dict;
        return dict;
    }
};

}  // namespace tessavel
