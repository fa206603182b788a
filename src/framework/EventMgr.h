#pragma once
// A static twin of EventManager's object table. It differs in three ways: unregistering the last
// handler keeps the name with an empty list; a keepSingle post replaces the pending one of that
// name and moves to the back; and its step delivers every entry through FireEvent.
#include <string_view>

#include "framework/EventManager.h"

namespace tessavel {

class EventMgr {
public:
    using Handler = EventManager::Handler;

    static void RegisterEvent(std::string_view eventName, const Handler& callback);
    static void UnRegisterEvent(std::string_view eventName, const Handler& callback);
    static void FireEvent(std::string_view eventName, const EventObject& data = {});
    static void PostEvent(std::string_view eventName, EventObject data = {}, bool keepSingle = false);
    static void Update();
    static void Destroy();

    static bool HasEvent(std::string_view eventName);
    static size_t PendingCount();
};

}  // namespace tessavel
