#pragma once
// The home screen's forced guide: a spotlight closes onto one button, the hand points at it and the
// guide character explains the feature. Opened by name, then fed "NotifyHelpGuidePosition" with a
// HelpGameGuideData whose Step picks the guide:
//   1        the decoration to buy first;           2   (sent by nobody);
//   3        the not-enough-pieces dialog's play button, the dark made clear;
//   4 to 8, 12 to 16, 17   home feature buttons on unlock;
//   9, 10    two parts of the leaderboard screen, under a rectangle that swallows every touch;
//   11       the settings button's new avatars.
// Steps 4, 9 and 10 end with the next touch once their text is in place; every other guide stays
// until its opener removes the panel. "ShowFlipHand" mirrors the hand.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "gameui/guides/GameForceGuideClick.h"
#include "gameui/guides/GuideNode.h"
#include "gameui/guides/GuideSpotlight.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace guides {

enum class HelpGuideLight { None, Circle, Button, Rectangle };

// What one guide step shows. Offsets and the holder's dy are in the spotlights' parent's units.
struct HelpGuideStep {
    HelpGuideLight light = HelpGuideLight::None;
    float targetDy = 0;              // the spotlight's target below the hand's point
    float endScale = 1;              // the spotlight's scale once it has arrived (from 20)
    engine::Vector2 rectSize{0, 0};  // the rectangle's size (steps 9 and 10)
    bool clearDark = false;          // the darkening made fully transparent
    bool holderShown = false;
    float holderDy = 0;   // the character holder's y: the hand's y + this
    bool speaks = false;  // the character plays, with textKey
    int textKey = 0;
    bool moveDown = false;      // the character's move-down check
    bool showHand = false;      // at the end of the spotlight's move
    bool lateClose = false;     // closing waits 0.2 s
    bool endsByTouch = false;   // the next touch closes it once the text is in place
    bool liftLongText = false;  // a text taller than 200 lifts the holder by the excess
    bool known = false;         // a step this panel has a guide for
};

// The step of the dig event's unlock guide, themed by the dig event's theme.
inline constexpr int kDigUnlockStep = 13;

// The guide of a step under the running event theme.
HelpGuideStep HelpGuideStepFor(int step, int themeId);

}  // namespace guides

class HelpGameForceGuideUIPanel : public UIPanel {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kStartScale = 20.0f;
    static constexpr float kLateCloseSeconds = 0.2f;
    static constexpr float kTouchFreeDelay = 0.1f;
    // A guide text taller than this lifts the character by the difference (step 15).
    static constexpr float kTallText = 200.0f;

    engine::Ref<GuideSpotlight> _circleMask;
    engine::Ref<GuideSpotlight> _buttonMask;
    engine::Ref<GuideSpotlight> _rectTangleMask;
    engine::Ref<engine::RectTransform> _handAnim;
    engine::Ref<engine::SkeletonGraphic> _handSpineAnim;
    engine::Ref<engine::RectTransform> _helpGameGuideNodeTransform;
    engine::Ref<GuideNode> _helpGameGuideNode;
    engine::Ref<engine::GameObject> _forbidTouch;

    void OnNotifyHelpGuidePosition(const HelpGameGuideData& data);
    void OnShowFlipHand(const EventObject& data);
    // Removes the panel without its exit effect; 0.2 s later when the guide closes late.
    void ClosePanel();
    // Touches free: the blocker goes and the next touch closes the panel.
    void HideForbidTouchAndLaterClose();

    bool canClose() const { return _canClose; }
    bool lateClose() const { return _lateClosePanel; }
    GameForceGuideClick* touchFilter() const { return _gameForceGuideClick.get(); }
    const HelpGameGuideData& guideData() const { return _data; }
    // The text key the character speaks in the current step; 0 for none.
    int textKey() const { return _textKey; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector2 LocalPoint(engine::Vector2 screenPoint) const;
    GuideSpotlight* Light(guides::HelpGuideLight light) const;
    void ShowForbid(bool shown);
    void ShowHand(bool shown);
    // What the step does once its spotlight has arrived.
    void Arrive(const guides::HelpGuideStep& step);
    void LiftTallText();

    HelpGameGuideData _data;
    engine::Ref<GameForceGuideClick> _gameForceGuideClick;
    engine::Sequence _sequence;
    bool _canClose = false;
    bool _lateClosePanel = false;
    int _textKey = 0;
    bool _closing = false;
};

}  // namespace tessavel
