#pragma once
// "Black5UIPanel": the seasonal sale's announcement. Its headline and footer, the sale's countdown
// with a ticking clock hand, and a start button that opens the shop. It closes itself when the
// sale ends.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class Black5UIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "Black5UIPanel";
    static constexpr const char* kCountdownInvoke = "UpdateTime";

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::SkeletonGraphic> _titleAnim;
    engine::Ref<engine::SkeletonGraphic> _coinAnim;
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<engine::Text> _cutdownText;
    engine::Ref<engine::RectTransform> _timePointer;
    engine::Ref<engine::Text> _topText2;
    engine::Ref<engine::Text> _topText3;
    engine::Ref<engine::Text> _bottomText1;

    void UpdateTime();
    void ClosePanel();

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnStart();
    bool _closing = false;
};

}  // namespace tessavel
