#pragma once
// The win's butterflies until the in-level screen's win animation lands: on the first "CheckWin"
// that finds the board solved (every tile or ring complete on those boards), and only while the
// leaderboard is shown and unlocked, the screen's butterflies fly once the animation would have
// faded the combo display; a touch meanwhile is the tap to continue. Lives on the screen's object.
// Main thread only.
#include "engine/core/Behaviour.h"
#include "framework/EventManager.h"

namespace tessavel {

class GameScreenPanel;

class WinFlightStandIn : public engine::Behaviour {
public:
    // From the win to the flight (the win animation fades the combo display meanwhile).
    static constexpr float kFlightStart = 2.1f;

    static WinFlightStandIn* Add(GameScreenPanel& panel);

    void OnCheckWin(const EventObject& data);

    bool won() const { return won_; }
    bool flightOver() const { return flightOver_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<GameScreenPanel> panel_;
    bool won_ = false;
    bool flying_ = false;
    bool flightOver_ = false;
};

}  // namespace tessavel
