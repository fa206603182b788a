#pragma once
// One-shot timers by token, and a clock event that ticks about once a second. A behaviour placed
// in a scene; the first one created registers itself. Both count the scaled frame steps and are
// due within engine::kTimeTolerance, as the engine's waits are.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/Callback.h"
#include "framework/Singleton.h"

namespace tessavel {

class TimerUnit {
public:
    TimerUnit(float time, std::function<void()> action) : Interval(time), CallBack(std::move(action)) {}

    int Token = 0;
    double Interval;  // seconds left
    std::function<void()> CallBack;
};

// A list of listeners without arguments; a listener added twice runs twice.
class ActionEvent {
public:
    void AddListener(const Callback<>& listener) {
        if (listener) listeners_.push_back(listener);
    }
    // Removes the last entry equal to `listener`.
    void RemoveListener(const Callback<>& listener);
    void Invoke() const;
    size_t Count() const { return listeners_.size(); }

private:
    std::vector<Callback<>> listeners_;
};

class TimerMgr : public BehaviourSingleton<TimerMgr> {
public:
    // Gives the unit the next token (the first is 101) and starts it. Adding a unit again gives it
    // a new token and a second entry.
    int AddTimer(const std::shared_ptr<TimerUnit>& timerUnit);
    // Stops the timer at once; it leaves the map at the end of the frame. Unknown tokens are fine.
    void KillTimer(int token);

    ActionEvent m_pClockTimer;

    bool HasTimer(int token) const { return m_pTimerDic.count(token) != 0; }

protected:
    void Awake() override { AwakeInitSingleton(this); }
    void Update() override;
    void LateUpdate() override;

private:
    bool IsOver(int token) const;

    int tokenNum = 100;
    std::map<int, std::shared_ptr<TimerUnit>> m_pTimerDic;
    std::vector<int> m_pOverList;
    double clockTime = 0.0;
    double clockInterval = 1.0;
    std::vector<int> m_pDicKeys;
};

}  // namespace tessavel
