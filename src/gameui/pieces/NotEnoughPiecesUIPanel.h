#pragma once
// The dialog shown when the player cannot afford a decoration or taps the piece counter: pieces
// come from levels and, when a price is known, how many more levels it takes; its play button
// closes it and starts the next main-path level. Opened by name; the opener then fires
// "NotifyNotEnoughPiecesState" with the pieces missing (0 from the counters).
//
// In the home tutorial it drives two steps: at step 2 it moves the tutorial to 3, blocks input
// while the home guide closes onto the play button 0.8 s later (free again 0.3 s after that), taps
// the hand on the button every 2.05 s from 0.7 s and hides the close button; at step 5 it moves the
// tutorial to 6. Both steps pulse the play button and save the tutorial at once. The blocker never
// outlives the dialog.
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

class NotEnoughPiecesUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "NotEnoughPiecesUIPanel";
    static constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
    static constexpr const char* kPopUpSound = "SoundCommon/PopUp";
    static constexpr float kContentWidth = 894.0f;
    static constexpr float kPulseWait = 1.0f;
    static constexpr float kGuideDelay = 0.8f;
    static constexpr float kUnblockDelay = 0.3f;  // after the guide opens
    static constexpr float kHandStartDelay = 0.7f;
    static constexpr float kHandRepeat = 2.05f;

    // Texts.
    static constexpr int kTitleGeneric = 3000013;
    static constexpr int kContentGeneric = 3000005;
    static constexpr int kTitleMissing = 3000004;
    static constexpr int kPlayText = 1000016;

    engine::Ref<LocalizationText> _titleText;
    engine::Ref<LocalizationText> _contentText;
    engine::Ref<LocalizationText> _playText;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _solve;
    engine::Ref<engine::CanvasGroup> _solveGuideSpine;
    engine::Ref<engine::SkeletonGraphic> _solveGuideSpineAnim;
    engine::Ref<engine::Button> _showDebugBtn;

    // The content's format for a number of levels still needed.
    static int ContentFormatKey(int levelCount);

    void OnNotifyNotEnoughPiecesState(const int& missing);
    void ClosePanel();
    // Shows the guide hand and plays its tap once.
    void PlayStartAnim();
    void StopBubbleAnim();

    // What the texts show: the keys chosen and the level count filled in (−1: generic texts).
    int titleKey() const { return _titleKey; }
    int contentKey() const { return _contentKey; }
    int levelCount() const { return _levelCount; }
    bool pulsing() const { return static_cast<bool>(_bubbleAnimData.TotalSequence); }
    bool blocking() const { return _blocking; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnExit(Action onComplete, bool withAnim) override;
    void OnDestroy() override;

private:
    void OnPlay();
    void OnDebug();
    // Steps 2 and 5 of the home tutorial; answers the step it was at.
    int AdvanceTutorial();
    void OpenGuide();
    void Unblock();
    // The dialog is going: its blocker, its hand and the guide it opened go.
    void LetGo();

    BubbleAnimData _bubbleAnimData;
    int _titleKey = 0;
    int _contentKey = 0;
    int _levelCount = -1;
    bool _blocking = false;
    bool _openedGuide = false;
    bool _letGo = false;
};

}  // namespace tessavel
