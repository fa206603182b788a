#pragma once
// The board screen's two guide panels: the help page "ChristmasTipView" (three steps that grow in
// one after the other, closed by its button or the back key) and the forced guide
// "ChristmasForceGuideUIPanel" (a dark overlay with a cut-out on one spot, a pointing hand and
// the guide's line; the widget it lifts above the overlay stays tappable; the board removes it
// when the player does what it asks). Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/routine/Routine.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

class ChristmasTipView final : public UIPanel {
public:
    static constexpr const char* kPanelName = "ChristmasTipView";

    // The three steps, their texts and the two arrows between them.
    std::vector<engine::Ref<engine::RectTransform>> _steps, _descriptions, _arrows;
    engine::Ref<engine::Button> _closeBtn;

    void Close();

protected:
    void Start() override;
    void DoKeyBack(int64_t) override { Close(); }
    void OnDestroy() override;

private:
    bool closed_ = false;
    std::vector<engine::Sequence> shows_;
};

class ChristmasForceGuideUIPanel final : public UIPanel {
public:
    static constexpr const char* kPanelName = "ChristmasForceGuideUIPanel";

    engine::Ref<engine::RectTransform> _circleMask, _progressMask, _topShow, _handAnim;
    engine::Ref<engine::Image> _dim;
    engine::Ref<engine::SkeletonGraphic> _handSkeletonGraphic;
    engine::Ref<engine::RectTransform> _guideNodeTransform;
    engine::Ref<engine::Text> _guideText;
    engine::Ref<engine::GameObject> _forbidTouch;
    // The board removes the panel itself: a touch closes nothing, and nothing waits to close.
    bool _canClose = false;
    bool _lateClosePanel = false;

    void OnNotifyChristmasPosition(const HelpGameGuideData& data);
    void OnNotifyChristmasShowTopWidget(engine::Transform* const& widget);
    void ClosePanel();
    int step() const { return step_; }
    bool arrived() const { return arrived_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine ShowLongPress();
    void Arrived(int step, int key);
    engine::Sequence _sequence;
    engine::RoutineHandle longPress_;
    int step_ = 0;
    bool arrived_ = false;
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>> lifted_;
};

}  // namespace tessavel
