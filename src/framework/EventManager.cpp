/*
 * Delivers object events to handlers kept by name, at once when fired or at the next Update when
 * posted. A stored handler list is not altered: registering and unregistering put a changed copy
 * in its place, so a fire under way keeps its own. Posts gather in _eventList, which Update swaps
 * into _currFrameEventList before delivering.
 */
#include "framework/EventManager.h"

#include "framework/LogUtility.h"

namespace tessavel {

namespace detail {
void ReportHandlerError(std::string_view eventName) {
    std::string what = "unknown error";
    try {
        // Rethrows the exception being handled to learn its type; with none being handled, this
        // would end the program.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    LogUtility::LogError("Handler of event " + std::string(eventName) + " failed: " + what);
}

void ReportTypeMismatch(std::string_view eventName) {
    LogUtility::LogError("Event " + std::string(eventName) + " already has handlers of another value type");
}
}  // namespace detail

void EventManager::RegisterEvent(std::string_view eventName, const Handler& callback) {
    using List = std::vector<Handler>;
    auto it = _eventMap.find(eventName);
    if (it == _eventMap.end()) {
        auto list = std::make_shared<List>();
        // An empty callback still creates the entry, so HasObjectEvent then reports the name.
        if (callback) list->push_back(callback);
        _eventMap.emplace(std::string(eventName), std::move(list));
        return;
    }
    if (!callback) return;
    auto list = std::make_shared<List>(*it->second);
    list->push_back(callback);
    it->second = std::move(list);
}

void EventManager::UnRegisterEvent(std::string_view eventName, const Handler& callback) {
    using List = std::vector<Handler>;
    auto it = _eventMap.find(eventName);
    if (it == _eventMap.end()) return;
    const List& old = *it->second;
    // Searched from the end, so of a handler registered twice the later registration goes first.
    for (size_t i = old.size(); i-- > 0;) {
        if (old[i] == callback) {
            auto list = std::make_shared<List>(old);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            // Either branch can free the list that `old` refers to, so it must not be read
            // afterwards.
            if (list->empty()) _eventMap.erase(it);
            else it->second = std::move(list);
            return;
        }
    }
}

void EventManager::FireNameEvent(std::string_view eventName) {
    static const EventObject none;
    FireObjectEvent(eventName, none);
}

void EventManager::FireObjectEvent(std::string_view eventName, const EventObject& data) {
    auto it = _eventMap.find(eventName);
    if (it == _eventMap.end()) return;
    // This copy of the pointer keeps the list alive if a handler unregisters or calls Destroy.
    HandlerList<EventObject> list = it->second;
    Call(eventName, list, data);
}

void EventManager::PostNameEvent(std::string_view eventName, bool keepSingle) {
    PostObjectEvent(eventName, EventObject(), keepSingle);
}

void EventManager::PostObjectEvent(std::string_view eventName, EventObject data, bool keepSingle) {
    if (keepSingle) {
        // The event already waiting wins and the new data is dropped. One being delivered by
        // Update is not in this list and does not block the post.
        for (const EventData& e : _eventList)
            if (e.EventName == eventName) return;
    }
    _eventList.push_back(EventData{std::string(eventName), std::move(data)});
}

void EventManager::Update() {
    // A handler that calls Update is turned away here, as a nested step would clear the list being
    // walked.
    if (_eventList.empty() || updating_) return;
    updating_ = true;
    _currFrameEventList.clear();
    _currFrameEventList.swap(_eventList);
    // Indexed, and the length read again: Destroy from a handler empties the list mid-delivery.
    for (size_t i = 0; i < _currFrameEventList.size(); ++i) {
        // Moved out first, since Destroy from a handler would free the name and data in use.
        EventData e = std::move(_currFrameEventList[i]);
        if (e.Data.has_value()) FireObjectEvent(e.EventName, e.Data);
        else FireNameEvent(e.EventName);
    }
    _currFrameEventList.clear();
    updating_ = false;
}

void EventManager::Destroy() {
    // updating_ is left alone: Destroy may run inside Update, which resets it at its end.
    _eventMap.clear();
    _genericEventMap.clear();
    _eventList.clear();
    _currFrameEventList.clear();
}

}  // namespace tessavel
