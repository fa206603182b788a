#pragma once
// One row of the weekly task board: the kind's icon, the sentence of the task, a progress bar with
// the count over the target, and by the task's state a claim button, a star, a dark cover with a
// padlock or a done stamp. The board binds its rows to the selected day's tasks; the banner of
// finished tasks borrows a row to run a task's progress to its end. A row changes no task data but
// the claimed flag of its own task.
#include <functional>

#include "daily/tasks/TaskRecords.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/widgets/AnimWidgets.h"

namespace engine {
class AssetStore;
}

namespace tessavel {

class DailyTaskItem : public BaseMonoBehaviour {
public:
    static constexpr const char* kTemplateKey = "Prefabs/DailyTaskItem";
    static constexpr const char* kIconAtlas = "SpriteAtlas/Common";
    static constexpr int ProgressMinLength = 37;
    static constexpr int ProgressMaxLength = 406;
    static constexpr float kRowHeight = 170.0f;

    // The sentence key of a task kind and target; 0 for a kind without a sentence.
    static int SentenceKey(int taskType, int targetCount);
    // The bar's width for a count: 0 for none, else 37 + count x 369 / target.
    static int BarWidth(int count, int targetCount);

    void SetData(TaskShowData* taskShowData, int dayIndex, bool canShowCompelteDark, bool canShowCliamAnim,
                 bool showRealWaitClaim, bool ignoreDarkCover);
    void GetAward();
    void StopWaitClaimAnim();
    void PlayWaitClaimAnim();
    void CheckShowClaimAnim();
    void PlayEndAnim(float delayTime);
    void PlayFadeInAnim(int frameCount, float delayTime);
    void ForceCanShowStar();
    void DoProgressAnim(int endValue, std::function<void()> callback);
    void ForbidTouch();
    engine::Vector3 GetStarPosition() const;
    void HideStar();

    // What the row shows: the bound record, its day and the count the bar last showed.
    const TaskShowData* taskShowData() const { return _taskShowData; }
    int dayIndex() const { return _dayIndex; }
    int pregressValue() const { return _pregressValue; }
    // A copy the row owns, for a caller that shows a task as it was (the banner).
    TaskShowData& ownCopy() { return _ownCopy; }

    // Test and template access to the row's parts.
    struct Parts {
        engine::Ref<engine::CanvasGroup> bgCanvasGroup;
        engine::Ref<engine::GameObject> normalBg, completeBg;
        engine::Ref<engine::RectTransform> claimAnimRoot, animContentRoot, contentTransform;
        engine::Ref<engine::Button> claimBtn;
        engine::Ref<engine::Image> iconImage;
        engine::Ref<engine::GameObject> waitGetAwardTransform;
        engine::Ref<LocalizationText> waitGetAwardContentText;
        // The waiting look's full bar and its count.
        engine::Ref<LocalizationText> waitGetAwardProgressText;
        engine::Ref<engine::GameObject> inProgressTransform;
        engine::Ref<LocalizationText> inProgressContentText;
        engine::Ref<engine::RectTransform> inProgressProgressTransform;
        engine::Ref<LocalizationText> inProgressProgressText;
        engine::Ref<engine::GameObject> completeTransform;
        engine::Ref<LocalizationText> completeContentText;
        engine::Ref<engine::GameObject> overProgressTransform;
        engine::Ref<LocalizationText> overProgressProgressText;
        engine::Ref<engine::RectTransform> starTransform, completeStateTransform, darkTransform;
        engine::Ref<engine::CanvasGroup> darkCanvasGroup;
        engine::Ref<engine::Button> darkBtn;
        engine::Ref<engine::RectTransform> lockTransform;
        engine::Ref<engine::GameObject> progressOverTransForm;
    };
    Parts& parts() { return _parts; }
    LockAnim* lockAnim() const { return _lockAnim.get(); }
    bool claimAnimShown() const { return _parts.claimAnimRoot && _parts.claimAnimRoot->gameObject()->activeSelf(); }

    static void RegisterTemplate(engine::AssetStore& store);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Finished() const;
    bool Claimed() const;
    void ShowLock(bool shown);
    void ShowCount(int count);
    void SetBar(float width);
    void OnUpdateGetCoinTaskProgress(const EventObject&);
    void OnDailyTaskAutoGetAward(const int& id);

    Parts _parts;
    TaskShowData* _taskShowData = nullptr;
    TaskShowData _ownCopy;
    int _dayIndex = 0;
    int _pregressValue = 0;
    engine::Ref<LockAnim> _lockAnim;
    engine::Tween _barTween;
    engine::Tween _countTween;
    engine::Tween _claimLoop;
};

}  // namespace tessavel
