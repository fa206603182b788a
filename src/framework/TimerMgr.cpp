/*
 * Counts timers and a clock down once per frame and runs their callbacks. Finished and killed
 * timers are first noted in m_pOverList, which Update checks, and leave the map in LateUpdate, so
 * the map loses no entry while callbacks run.
 */
#include "framework/TimerMgr.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/DueTime.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {
// Logs what a callback throws, so one failure does not stop the remaining callbacks.
void RunGuarded(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogUtility::LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        LogUtility::LogError(std::string(what) + " failed");
    }
}
}  // namespace

void ActionEvent::RemoveListener(const Callback<>& listener) {
    for (size_t i = listeners_.size(); i-- > 0;) {
        if (listeners_[i] == listener) {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void ActionEvent::Invoke() const {
    // The copy lets listeners add or remove entries while running; changes count from the next
    // Invoke.
    const std::vector<Callback<>> snapshot = listeners_;
    for (const auto& l : snapshot) RunGuarded("Clock listener", [&l] { l(); });
}

int TimerMgr::AddTimer(const std::shared_ptr<TimerUnit>& timerUnit) {
    // A null unit still uses up a token.
    ++tokenNum;
    if (timerUnit) {
        timerUnit->Token = tokenNum;
        m_pTimerDic[tokenNum] = timerUnit;
    }
    return tokenNum;
}

void TimerMgr::KillTimer(int token) {
    if (!IsOver(token)) m_pOverList.push_back(token);
}

bool TimerMgr::IsOver(int token) const {
    return std::find(m_pOverList.begin(), m_pOverList.end(), token) != m_pOverList.end();
}

void TimerMgr::Update() {
    const double dt = engine::Time::deltaTimeAsDouble();
    clockTime += dt;
    if (Reached(clockTime, clockInterval)) {
        // Reset rather than reduced by the interval: a three-second frame gives one tick.
        clockTime = 0.0;
        m_pClockTimer.Invoke();
    }
    if (m_pTimerDic.empty()) return;
    // Iterating over copied keys lets callbacks add timers, which start counting next frame.
    m_pDicKeys.clear();
    for (const auto& [token, unit] : m_pTimerDic) m_pDicKeys.push_back(token);
    for (int token : m_pDicKeys) {
        // Checked here so that a timer killed by an earlier callback does not fire in this frame.
        if (IsOver(token)) continue;
        auto it = m_pTimerDic.find(token);
        if (it == m_pTimerDic.end()) continue;
        std::shared_ptr<TimerUnit> unit = it->second;
        if (!CountDown(unit->Interval, dt)) continue;
        if (unit->CallBack) RunGuarded("Timer", unit->CallBack);
        KillTimer(token);
    }
}

void TimerMgr::LateUpdate() {
    for (int token : m_pOverList) m_pTimerDic.erase(token);
    m_pOverList.clear();
}

}  // namespace tessavel
