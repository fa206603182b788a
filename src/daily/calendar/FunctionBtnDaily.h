#pragma once
// The calendar's home button: today's day number (new within a frame at midnight), the red dots of
// both rule sets, the first-time unlock guides, and the press that opens the calendar.
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "framework/EventManager.h"
#include "gameui/FunctionBtnBase.h"
#include "home/HomePanelServices.h"

namespace tessavel {

class FunctionBtnDaily : public FunctionBtnBase {
public:
    void AssignDaily(engine::Text* dayText, engine::GameObject* redPointStatic) {
        _dayText = dayText;
        _redPointStatic = redPointStatic;
    }
    int day() const { return _day; }
    bool inUnlockGuide() const { return _inUnlockGuide; }
    bool CanplayNewUnlockAnim() const;

    void ButtonClick() override;
    void UpdateRedPoint() override;

protected:
    static constexpr int kNameKey = 2040050;
    void InitFunctionType() override {
        _functionType = FunctionType::Daily;
        _nameKey = kNameKey;
    }
    bool CanPlayUnlockAnim() override;
    void HaveShowUnlockAnim() override;
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    void StartShow() override;
    bool NeedCheckInternet() override { return true; }
    void HideCustomRedPoint() override {
        if (_redPointStatic) _redPointStatic->SetActive(false);
    }
    void Update() override;

private:
    void WriteDay();
    void OnShowDailyUnlockGuide(const EventObject&);
    void OnShowNewDailyUnlockGuide(const EventObject&);
    void OnShowDailyUnForceGuide(const EventObject&);

    engine::Ref<engine::Text> _dayText;
    engine::Ref<engine::GameObject> _redPointStatic;
    bool _inUnlockGuide = false;
    int _day = 0;
};

// The home's seam: today's picture fetched ahead (day 1 of the month under the new rules).
class DailyHomeAnswer final : public IHomeDaily {
public:
    void CheckDownloadTodayImage() override;
};

namespace GameTools {
void CheckDownloadTodayImage();
}

}  // namespace tessavel
