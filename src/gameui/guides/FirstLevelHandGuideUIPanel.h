#pragma once
// The first-move hand over a level: it presses on a point, drags to a second one (or back and
// forth between two), lifts and repeats until the player touches the screen. The board variants
// open it by name and send the two points: "FirstLevelHandGuidePosition" for one drag,
// "FirstLevelHandPintPangGuidePosition" for back and forth. For its first 0.5 s every touch is
// swallowed; after that touches reach the board, and the next one, or another panel opening over
// the level, closes it.
#include <functional>

#include "board/modes/TukuaiBox.h"
#include "board/tray/TrayTypes.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"
#include "gameui/guides/GameForceGuideClick.h"

namespace tessavel {

class FirstLevelHandGuideUIPanel : public UIPanel {
public:
    static constexpr const char* kHandName = "SkeletonGraphicGuide";
    static constexpr float kForbidSeconds = 0.5f;
    static constexpr float kDragSpeed = 1000.0f;      // units a second
    static constexpr float kPingPongSpeed = 200.0f;   // units a second
    static constexpr float kRest = 0.5f;
    static constexpr float kPingPongPause = 3.0f;
    // Where the hand drags to when the sender gives no end.
    static constexpr engine::Vector2 kDefaultDrag{100.0f, 300.0f};

    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<GameForceGuideClick> _gameForceGuideClick;
    engine::Ref<engine::GameObject> _forbidTouch;

    void OnFirstLevelHandGuidePosition(const FirstLevelGuidePositions& positions);
    void OnFirstLevelHandPintPangGuidePosition(const FirstLevelGuidePositions& positions);
    // Touches free from now on: the blocker goes, the next touch closes the panel.
    void HideForbidTouch();

    engine::RectTransform* hand() const { return _skeletonGraphicGuide.get(); }
    engine::SkeletonGraphic* handAnim() const { return _skeletonGraphicGuideAnim.get(); }
    bool canClose() const { return _canClose; }
    // A world point in the hand's parent, z 0.
    engine::Vector3 ToHandSpace(engine::Vector3 world) const;

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Steps 1 to 4 of both gestures, and the touches freed 0.5 s later: blocked, the hand at the
    // start; answers the press's length.
    float Begin(engine::Vector3 start);
    void Press();
    void Lift();
    // A round that starts with the press and its wait; StartLoop repeats it without end.
    engine::Sequence NewLoop(float press);
    void StartLoop(engine::Sequence loop);
    void Close();

    engine::Ref<engine::RectTransform> _skeletonGraphicGuide;
    engine::Ref<engine::SkeletonGraphic> _skeletonGraphicGuideAnim;
    engine::Sequence _sequence;
    bool _canClose = false;
    bool _closing = false;
};

// The board variants' way to the panel: opened by name with its opening effect.
class FirstLevelHandGuideOpener final : public IFirstLevelHandGuide {
public:
    void Open(std::function<void()> created, std::function<void()> closed) override;
    void Close() override;
};

}  // namespace tessavel
