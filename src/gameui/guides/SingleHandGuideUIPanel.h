#pragma once
// The hand guide every feature points with. Opened by name ("SingleHandGuideUIPanel"), optionally
// with a close callback, then fed one of its events:
//   the hand on a point     "SingleHandGuidePosition", "...AlwaysTouch", "...DonotSwallow" (a 3D
//                           world point), "HideHandAnim", "ShowFlipHand", "HelpGameGuideAnimSync"
//                           (the tap every 2.05 s), "SingleHandShowLongPress", "SingleHandGuideTipData";
//   speech over a point     "ShowLevelTypGuide" (LevelTypeGuideData), "AreaGuide" and the daily,
//                           collections and photo unlock steps (OtherGuideData);
//   a spotlight on a target "WaBaoGuide", "DailyProgressGuide", "CompAwardGuide" and the merge
//                           board's guides (GameForceGuideData), "DragNewMergeItem" (two points);
//   "NotifyNewMergeShowTopWidget" lifts a feature's element above the darkening; it goes back to
//   its parent, where it was on the screen, when the panel goes.
// Once its forced phase is over the next touch closes it (0.2 s later for late-closing guides) and
// runs the close callback; a touch on the shown confirm button is left to the button, one on the
// character's skip area skips. Removing the panel otherwise never runs the callback.
#include <functional>
#include <string>

#include "board/tray/TrayTypes.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "gameui/guides/GameForceGuideClick.h"
#include "gameui/guides/GuideNode.h"
#include "gameui/guides/GuideSpotlight.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace guides {

// What the merge board's and the dig event's guides show under a theme.
struct ThemeSpeech {
    int key = 0;
    std::string colour;  // the colour opening that formats the text, or none
    bool skip = false;
    float width = 0;  // the progress spotlight's width; 0 keeps it
};
// The dig event's book guide by dig theme (10000 to 10003).
int WaBaoBookTextKey(int themeId);
ThemeSpeech NewMergeProgressSpeech(int themeId);
// The little-gold guide: its text, the spotlight's side (0 keeps its size) and end scale
// (`payloadScale` unless the theme says otherwise).
struct LittleGoldGuide {
    ThemeSpeech speech;
    float side = 0;
    float endScale = 1;
};
LittleGoldGuide NewMergeLittleGoldSpeech(int themeId, bool longScreen, float payloadScale);
float NewMergeHDragDistance(int themeId, bool longScreen);
// A localized format with a colour: the opening in the first placeholder, "</color>" in the second.
std::string ColouredText(int key, const std::string& colour);
std::string ThemeText(const ThemeSpeech& speech);
// The daily progress guide's text for the network clock's year and month.
std::string DailyProgressText(int year, int month);

}  // namespace guides

class SingleHandGuideUIPanel : public UIPanel {
public:
    static constexpr const char* kHandName = "SkeletonGraphicGuide";
    static constexpr float kMirrorEdge = 200.0f;
    static constexpr float kForbidSeconds = 0.5f;
    static constexpr float kTipOffset = 300.0f;
    static constexpr float kTipFadeSeconds = 0.5f;
    static constexpr float kLongPressHide = 1.0f;
    static constexpr float kLongPressRestart = 2.0f;
    static constexpr float kTapStartDelay = 0.7f;
    static constexpr float kTapRepeat = 2.05f;
    static constexpr float kLateCloseSeconds = 0.2f;
    static constexpr float kUnblockDelay = 0.1f;
    static constexpr float kLightSeconds = 0.5f;
    static constexpr float kLightStartScale = 20.0f;
    static constexpr float kDragSpeed = 1000.0f;  // units a second between two points
    static constexpr float kDragRest = 0.2f;
    static constexpr float kDragPause = 1.0f;
    static constexpr float kSwipeWait = 0.6f;
    static constexpr float kSwipeMove = 0.5f;
    static constexpr float kSwipePause = 1.8f;
    static constexpr float kConfirmGrow = 0.2f;
    static constexpr float kConfirmBelow = 246.0f;
    static constexpr float kDarkLowered = 500.0f;
    static constexpr float kDarkTopKept = 250.0f;

    engine::Ref<GuideSpotlight> _circleMask;
    engine::Ref<GuideSpotlight> _waBaoGuideMask;
    engine::Ref<GuideSpotlight> _newMergeProgressGuideMask;
    engine::Ref<GuideSpotlight> _dailyProgressGuideMask;
    engine::Ref<GuideSpotlight> _compAwardGuideMask;
    engine::Ref<GuideSpotlight> _singleMask;
    engine::Ref<GuideSpotlight> _qipaoMask;
    engine::Ref<GuideSpotlight> _mergeHMask;
    engine::Ref<GuideSpotlight> _mergeVMask;
    engine::Ref<engine::RectTransform> _topShow;
    engine::Ref<engine::RectTransform> _fadeBgTransform;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<GameForceGuideClick> _gameForceGuideClick;
    engine::Ref<engine::RectTransform> _tipBg;
    engine::Ref<LocalizationText> _tipText;
    engine::Ref<engine::RectTransform> _guideNodeTransform;
    engine::Ref<GuideNode> _guideNode;
    engine::Ref<engine::GameObject> _forbidTouch;
    engine::Ref<engine::Button> _confirmBTN;

    // The hand on a point.
    void OnSingleHandGuidePosition(const engine::Vector3& world);
    void OnSingleHandGuidePositionAlwaysTouch(const engine::Vector3& world);
    void OnSingleHandGuidePositionDonotSwallow(const engine::Vector3& world);
    void OnHideHandAnim(const EventObject& data);
    void OnShowFlipHand(const EventObject& data);
    void OnSingleHandGuideTipData(const SingleHandTipData& data);
    void OnSingleHandShowLongPress(const EventObject& data);
    void OnHelpGameGuideAnimSync(const EventObject& data);
    // Speech.
    void OnShowLevelTypGuide(const LevelTypeGuideData& data);
    void OnRealShowDailyUnlockStep2(const OtherGuideData& data);
    void OnRealShowDailyUnlockStep3(const OtherGuideData& data);
    void OnRealShowCollectionsUnlockStep2(const OtherGuideData& data);
    void OnRealShowPhotoUnlockStep2(const OtherGuideData& data);
    void OnAreaGuide(const OtherGuideData& data);
    // Spotlights.
    void OnWaBaoGuide(const GameForceGuideData& data);
    void OnNewMergeProgressGuide(const GameForceGuideData& data);
    void OnDailyProgressGuide(const GameForceGuideData& data);
    void OnNewMergeEarthGuide(const GameForceGuideData& data);
    void OnNewMergeLittleGoldGuide(const GameForceGuideData& data);
    void OnNewMergeQipaoGuide(const GameForceGuideData& data);
    void OnNewMergeHMerge(const GameForceGuideData& data);
    void OnNewMergeVMerge(const GameForceGuideData& data);
    void OnCompAwardGuide(const GameForceGuideData& data);
    void OnDragNewMergeItem(const FirstLevelGuidePositions& positions);
    void OnNotifyNewMergeShowTopWidget(const EventObject& data);

    // Closes the panel (0.2 s later with late close), with the close callback when `canCallback`.
    void ClosePanel(bool canCallback);
    // The forced phase over, touches reach the screen beneath; the next one closes the guide.
    void HideForbidTouch();
    // The forced phase over; the closing touch is kept from the screen beneath.
    void HideForbidTouchAndLaterClose();
    void PlayStartAnim();
    void ShowLoopLongPressAnim();
    void HideAnimi();
    void ShowClickAndDragH(engine::Vector3 centerPos, float distance);
    void ShowClickAndDragV(engine::Vector3 centerPos, float distance);

    engine::RectTransform* hand() const { return _skeletonGraphicGuide.get(); }
    engine::SkeletonGraphic* handAnim() const { return _handSpineAnim.get(); }
    bool canClose() const { return _canClose; }
    bool lateClose() const { return _lateClosePanel; }
    bool forbidShown() const { return _forbidTouch && _forbidTouch->activeSelf(); }
    engine::Transform* lifted() const { return _lifted.get(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A world point in the local space of `element`'s parent, through the UI camera.
    engine::Vector3 WorldToParent(const engine::Transform* element, engine::Vector3 world) const;
    engine::Vector2 ScreenToParent(const engine::Transform* element, engine::Vector2 screen) const;
    void PlaceHand(engine::Vector3 world, bool mirrorNearEdge);
    void ShowForbid(bool shown);
    void ShowHand(bool shown);
    void ShowHolder(bool shown);
    void MirrorHand();
    // Shows the hand and plays its press once.
    void Press();
    void NewSequence();
    void LaterDo(float seconds, void (SingleHandGuideUIPanel::*step)());
    // The speech guides' common steps; `arrived` runs once the bubble is in place.
    void Speak(engine::Vector3 world, float dy, const std::string& text, bool moveDown,
               std::function<void()> arrived);
    void LowerDark(float offset);
    void LevelTypeExtras();
    // The spotlight guides' common steps. With `holderDy` unset the holder stays hidden.
    struct LightStep {
        GuideSpotlight* light = nullptr;
        float startScale = kLightStartScale;
        float endScale = 1;
        bool lateClose = false;
        bool holderShown = true;
        float dy = 0;
        bool mirrorNearEdge = false;
        bool forceCentreX = false;
        float raise = 0;  // the spotlight's point moved up by this
    };
    void Spotlight(const GameForceGuideData& data, const LightStep& step, std::function<void()> atEnd);
    // GuideNode.Play with happy true; its callback hides the blocker, then `unblock` after 0.1 s.
    void PlaySpeech(const std::string& text, bool moveDown, void (SingleHandGuideUIPanel::*unblock)(),
                    std::function<void()> skip = {});
    // The merge pair guides: the tap-and-drag over the pair, horizontal or vertical.
    void MergePairGuide(const GameForceGuideData& data, GuideSpotlight* light, float distance, bool vertical);
    engine::Routine ClickAndDrag(engine::Vector3 centre, float distance, bool vertical);
    void ReturnLifted();

    engine::Ref<engine::RectTransform> _skeletonGraphicGuide;
    engine::Ref<engine::SkeletonGraphic> _handSpineAnim;
    engine::Ref<engine::Transform> _lifted;
    engine::Ref<engine::Transform> _liftedParent;
    engine::Sequence _sequence;
    engine::Sequence _longPress;
    engine::Tweener _tipFade;
    engine::Tweener _confirmGrow;
    bool _canClose = false;
    bool _lateClosePanel = false;
    bool _closing = false;
};

}  // namespace tessavel
