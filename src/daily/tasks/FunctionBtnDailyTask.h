#pragma once
// The task board's home button: unlocks the board and runs its guide, shows the claimable tasks on
// its red point (a dot until the board was opened once) and the time left in the week as its name,
// and opens the board on a tap.
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

class FunctionBtnDailyTask : public FunctionBtnBase {
public:
    static constexpr int kNameKey = 4020000;
    static constexpr int kWeekOverKey = 1000030;
    static constexpr int kDaysHoursKey = 1000031;  // "{0}" days, "{1}" hours
    static constexpr const char* kPanelName = "DailyTaskUIPanel";
    static constexpr int kGuideStep = 12;
    static constexpr engine::Color kGreyColor{0x33 / 255.0f, 0x33 / 255.0f, 0x33 / 255.0f, 1.0f};
    static constexpr engine::Color kBlueColor{0x00 / 255.0f, 0x67 / 255.0f, 0xa3 / 255.0f, 1.0f};
    static constexpr engine::Color kRedColor{0xad / 255.0f, 0x0a / 255.0f, 0x0d / 255.0f, 1.0f};

    // The countdown text and colour for `left` ms of the week.
    struct Countdown {
        std::string text;
        engine::Color color;
    };
    static Countdown CountdownFor(std::int64_t left);

    // Every second once the board was opened.
    void UpdateTime();
    void OnShowDailyTaskUnlockGuide(const EventObject& data);

protected:
    void InitFunctionType() override;
    void ButtonClick() override;
    void UpdateRedPoint() override;
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }
    void InternetShow() override;

private:
    void ShowTime();
    void RestartTime();
};

// The button's template (registered as the home's DailyTask feature button).
engine::GameObject* BuildFunctionBtnDailyTask(engine::Transform* parent);

}  // namespace tessavel
