#pragma once
// "DailyTaskSingleAwardUIPanel": the coin milestones of the task board's star bar. The board has
// already paid the coins, in the same payment as the claim that reached the milestone; this panel
// shows "+N" with its line of text, and on the claim button (or the back key) flies the coins to
// its coin bar, which counts up at the first landing, when the coins also count for the week's
// coin tasks. It then removes itself and runs its close callback.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

class DailyTaskSingleAwardUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "DailyTaskSingleAwardUIPanel";
    static constexpr const char* kSound = "SoundCommon/FinishGetCoin";

    engine::Ref<engine::CanvasGroup> _fadeBg;
    engine::Ref<engine::CanvasGroup> _titleCanvasGroup;
    engine::Ref<engine::RectTransform> _btnGroup;
    engine::Ref<engine::Button> _claimBtn;
    engine::Ref<engine::Text> _content;
    engine::Ref<engine::CanvasGroup> _contentGroup;
    engine::Ref<engine::Text> _itemCountText;
    engine::Ref<engine::CanvasGroup> _itemCountGroup;
    engine::Ref<engine::GameObject> _itemParticle;
    engine::Ref<engine::RectTransform> _itemRotateLight;
    engine::Ref<engine::RectTransform> _itemIcon;
    engine::Ref<CoinBar> _coinBarScript;
    engine::Ref<engine::CanvasGroup> _coinBar;
    engine::Ref<CoinEffect> _coinEffect;
    engine::Ref<engine::RectTransform> _centerTransform;

    void SetData(int count, const std::string& tip);
    void PlayGetCoinAnim();
    void ClosePanel();

    int awardCount() const { return _awardCount; }
    bool inAnim() const { return _inAnim; }

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { PlayGetCoinAnim(); }

private:
    void WaitHideClaimBtn();
    void CoinsLanded();

    bool _inAnim = false;
    bool _landed = false;
    bool _closed = false;
    int _awardCount = 0;
    std::vector<engine::Sequence> _totalSequenceList;
};

}  // namespace tessavel
