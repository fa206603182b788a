#pragma once
// The handlers of one integer event code. A handler is registered at most once; removals wait
// until the next Add or Call, so a handler can remove itself (or another) while being called.
#include <vector>

#include "framework/Callback.h"
#include "framework/EventManager.h"

namespace tessavel {

template <class T>
class EventActionList {
public:
    using Action = Callback<const T&>;

    explicit EventActionList(int eventCode) : EventCode(eventCode) { _removeCalls.reserve(64); }

    const int EventCode;

    void Add(const Action& action) {
        ApplyRemovals();
        for (const Action& a : _addCalls)
            if (a == action) return;
        _addCalls.push_back(action);
        m_NeedsUpdate = true;
    }

    void Remove(const Action& action) {
        _removeCalls.push_back(action);
        m_NeedsUpdate = true;
    }

    void Call(const T& param) {
        if (m_NeedsUpdate) {
            ApplyRemovals();
            _executingCalls = _addCalls;
            m_NeedsUpdate = false;
        }
        // A copy: a handler that adds or clears must not move the list under the loop.
        const std::vector<Action> calls = _executingCalls;
        for (const Action& a : calls) {
            try {
                a(param);
            } catch (...) {
                detail::ReportHandlerError("code " + std::to_string(EventCode));
            }
        }
    }

    void Clear() {
        _removeCalls.clear();
        _addCalls.clear();
        m_NeedsUpdate = true;
    }

    size_t Count() const { return _addCalls.size(); }

private:
    void ApplyRemovals() {
        for (const Action& r : _removeCalls) {
            for (auto it = _addCalls.begin(); it != _addCalls.end(); ++it) {
                if (*it == r) {
                    _addCalls.erase(it);
                    break;
                }
            }
        }
        _removeCalls.clear();
    }

    std::vector<Action> _addCalls;
    std::vector<Action> _removeCalls;
    std::vector<Action> _executingCalls;
    bool m_NeedsUpdate = true;
};

}  // namespace tessavel
