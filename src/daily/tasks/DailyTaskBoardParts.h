#pragma once
// The task board's two small parts: a day tab (its name, selected look, done mark, red point with
// the day's claimable count, and a padlock from the shared pool while the day has not come) and a
// milestone chest of the star bar (unreached and reached looks, its star number and coin count, a
// short state change when it is reached).
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/widgets/AnimWidgets.h"

namespace tessavel {

class DailyTaskManager;

class DailyTaskDayBtn : public BaseMonoBehaviour {
public:
    static constexpr int kSundayKey = 4020025;
    static constexpr int kMondayKey = 4020026;

    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::GameObject> _normalTransform;
    engine::Ref<LocalizationText> _normalDayText;
    engine::Ref<engine::GameObject> _selectTransform;
    engine::Ref<LocalizationText> _selectDayText;
    engine::Ref<engine::RectTransform> _completStateTransform;
    engine::Ref<engine::GameObject> _redPointTransform;
    engine::Ref<engine::Text> _redPointText;
    engine::Ref<engine::RectTransform> _lockRootTransform;

    static int DayNameKey(int dayIndex) { return dayIndex == 6 ? kSundayKey : kMondayKey + dayIndex; }

    void SetData(int dayIndex, std::function<void(int)> callback);
    void SetSelected(bool isSelected);
    void UpdateContent();

    int dayIndex() const { return _dayIndex; }
    bool isSelected() const { return _isSelected; }
    LockAnim* lockAnim() const { return _lockAnim.get(); }

protected:
    void OnDestroy() override;

private:
    int _dayIndex = 0;
    bool _isSelected = false;
    std::function<void(int)> _callback;
    engine::Ref<LockAnim> _lockAnim;
};

class DailyTaskProgressItem : public BaseMonoBehaviour {
public:
    engine::Ref<engine::GameObject> _normalTransform;
    engine::Ref<engine::GameObject> _completeTransform;
    engine::Ref<engine::RectTransform> _particle;
    engine::Ref<engine::RectTransform> _stateChangeRootTransform;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Text> _normalCountText;
    engine::Ref<engine::Text> _starCountText;

    void SetNormalText(const std::string& text);
    void SetClickCallback(std::function<void()> callback) { _callback = std::move(callback); }
    void SetStarCount(int count);
    void SetInteractable(bool enable);
    void SetState(bool completed, bool withAnim);

    bool completed() const { return _completed; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::RectTransform> _stateChangeNromalTransform;
    engine::Ref<engine::RectTransform> _stateChangeCompleteTransform;
    std::function<void()> _callback;
    bool _completed = false;
};

}  // namespace tessavel
