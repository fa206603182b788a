/*
 * Runs a string-named event bus whose tables are separate from those of EventManager, though it
 * shares that bus's event type, name hash and error logging. The static methods work on one State,
 * made on the first call of S(). Posts wait in _eventList until Update swaps them out and passes
 * them to FireEvent in order.
 */
#include "framework/EventMgr.h"

#include <unordered_map>
#include <vector>

namespace tessavel {

namespace {
struct State {
    std::unordered_map<std::string, std::vector<EventMgr::Handler>, detail::NameHash, std::equal_to<>> _eventMap;
    std::vector<EventData> _eventList;
    std::vector<EventData> _currFrameEventList;
    bool updating = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void EventMgr::RegisterEvent(std::string_view eventName, const Handler& callback) {
    auto& map = S()._eventMap;
    auto it = map.find(eventName);
    if (it == map.end()) it = map.emplace(std::string(eventName), std::vector<Handler>{}).first;
    if (callback) it->second.push_back(callback);
}

void EventMgr::UnRegisterEvent(std::string_view eventName, const Handler& callback) {
    auto& map = S()._eventMap;
    auto it = map.find(eventName);
    if (it == map.end()) return;
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i] == callback) {
            // The name stays in the map after its last handler goes, so HasEvent remains true
            // until Destroy; EventManager drops the entry instead.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void EventMgr::FireEvent(std::string_view eventName, const EventObject& data) {
    auto& map = S()._eventMap;
    auto it = map.find(eventName);
    if (it == map.end()) return;
    // Handlers may register or unregister while this loop runs, which would invalidate iterators
    // into the stored vector. A handler removed during the fire is therefore still called in it.
    const std::vector<Handler> snapshot = it->second;
    for (const Handler& h : snapshot) {
        try {
            h(data);
        } catch (...) {
            detail::ReportHandlerError(eventName);
        }
    }
}

void EventMgr::PostEvent(std::string_view eventName, EventObject data, bool keepSingle) {
    auto& list = S()._eventList;
    if (keepSingle) {
        // Unlike EventManager, the new post wins and goes to the end: with A and B waiting, a
        // single post of A leaves B, A. Just the first match is removed, so two A posted without
        // keepSingle remain two.
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->EventName == eventName) {
                list.erase(it);
                break;
            }
        }
    }
    list.push_back(EventData{std::string(eventName), std::move(data)});
}

void EventMgr::Update() {
    State& s = S();
    if (s._eventList.empty() || s.updating) return;
    s.updating = true;
    s._currFrameEventList.clear();
    s._currFrameEventList.swap(s._eventList);
    for (size_t i = 0; i < s._currFrameEventList.size(); ++i) {
        // Taken out of the list because a handler may call Destroy, which clears it during the
        // delivery.
        EventData e = std::move(s._currFrameEventList[i]);
        FireEvent(e.EventName, e.Data);
    }
    s._currFrameEventList.clear();
    s.updating = false;
}

void EventMgr::Destroy() {
    State& s = S();
    s._eventMap.clear();
    s._eventList.clear();
    s._currFrameEventList.clear();
}

bool EventMgr::HasEvent(std::string_view eventName) {
    auto& map = S()._eventMap;
    return map.find(eventName) != map.end();
}

size_t EventMgr::PendingCount() { return S()._eventList.size(); }

}  // namespace tessavel
