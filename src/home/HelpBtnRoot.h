#pragma once
// The home screen's decoration entrance: decides what a tap does (open the story map once every
// chapter is finished, start the next chapter or enter the current one when its scene is on the
// device, else download the scene first), shows the two entrance guides (the decoration story's
// and the stage mode's, on the home level button) and runs the entrance's bubble animation.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

class MainBtn_Level;
class MainBtn_Help;

class HelpBtnRoot : public BaseMonoBehaviour {
public:
    static constexpr const char* kForceGuidePanel = "GameForceGuideUIPanel";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr float kStageGuideDelay = 0.5f;
    static constexpr float kDownloadFailDelay = 0.05f;
    static constexpr float kBubbleWait = 1.0f;
    static constexpr float kTappedScale = 1.05f;

    engine::Ref<engine::Button> _helpButton;
    engine::Ref<MainBtn_Help> mainBtn_Help;
    // Set by the home panel that places both buttons; null until then.
    engine::Ref<MainBtn_Level> mainBtn_Level;

    // The tap decision (without the click sound).
    void ClickButton();
    void EnterHelpModule(bool flag = false);
    void ShowEntranceGuide();
    void ShowCompAllLevelEntranceGuide();
    void PlayBubbleAnim(engine::Transform* target, float baseScale);
    void StopBubbleAnim(engine::Transform* target, float baseScale);
    bool bubbling() const { return static_cast<bool>(_bubbleAnimData.TotalSequence); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTap();
    void Download(int chapterId);
    engine::Transform* Entrance() const;

    void OnShowEntranceGuide(const EventObject&) { ShowEntranceGuide(); }
    void OnShowStageGuide(const EventObject&) { ShowCompAllLevelEntranceGuide(); }
    void OnEnterDecoration(const EventObject&) { ClickButton(); }
    void OnCheckChat(const EventObject&);
    void OnRefreshLoading(const EventObject&);
    void OnBubbleState(const bool& play);
    void OnGuideAnimSync(const EventObject&);
    void OnStopStageBubble(const EventObject&);

    BubbleAnimData _bubbleAnimData;
};

}  // namespace tessavel
