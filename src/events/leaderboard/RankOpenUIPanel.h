#pragma once
// "RankOpenUIPanel": the invitation to the leaderboard while no run goes, with the cup of the
// player's tier. Its start button plays the next path level, or, once the path is done, opens the
// stage mode's board; the close button and the back key only close it. It is also the unlock
// pop-up, whose queue entry its confirm close callback removes.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"

namespace tessavel {

class RankOpenUIPanel : public UIPanel {
public:
    engine::Ref<engine::Button> _closeBtn, _startBtn;
    engine::Ref<engine::Image> _rankIconImage;
    engine::Ref<LocalizationText> _titleText;

    void ClosePanel(bool confirm);
    void OnStart();

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(false); }

private:
    engine::AssetHandle<engine::Asset> _rankIconSpriteHandle;
    BubbleAnimData _bubbleAnimData;
    bool _bubbling = false;
    bool _closing = false;
};

}  // namespace tessavel
