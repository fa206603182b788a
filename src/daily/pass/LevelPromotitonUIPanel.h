#pragma once
// "LevelPromotitonUIPanel" (so named): the level pass's screen. The period's countdown, the
// round's five milestone rows, the purchase button with the store's price and a tip line. It sells
// the round's purchase, claims reached milestones after it (coins, and the running event's item in
// rounds that pay one, each claim paid with its record in one payment) and, once the period is
// over, collects one waiting paid milestone per close press before it lets itself close.
#include <string>
#include <vector>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class CoinBar;
class LevelPromotionItem;

class LevelPromotitonUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "LevelPromotitonUIPanel";
    static constexpr const char* kRowTemplate1 = "Widgets/LevelPromotionItem1";
    static constexpr const char* kRowTemplate2 = "Widgets/LevelPromotionItem2";
    static constexpr const char* kTouchBlocker = "IgnoreTouchPanel";
    static constexpr const char* kCountdownInvoke = "UpdateTime";
    static constexpr int kRows = 5;

    engine::Ref<engine::RectTransform> _coinBarRoot;
    engine::Ref<CoinBar> _coinBar;
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Text> _discountText;
    engine::Ref<engine::Image> _titleImage;
    engine::Ref<engine::Text> _countdownText;
    engine::Ref<engine::RectTransform> _pointer;
    std::vector<engine::Ref<engine::Text>> _topTexts;
    engine::Ref<engine::GameObject> _topTextsParent;
    engine::Ref<engine::CanvasGroup> _tipGroup;
    engine::Ref<engine::Text> _bottomText1;
    engine::Ref<engine::Text> _bottomText2;
    engine::Ref<engine::Button> _chargeBtn;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::GameObject> _activeTicket;
    engine::Ref<engine::GameObject> _changeAnim;
    engine::Ref<engine::RectTransform> _rowsRoot;
    std::vector<engine::Ref<engine::RectTransform>> _unlockEffects;
    std::string pfLevelPromotion1 = kRowTemplate1;
    std::string pfLevelPromotion2 = kRowTemplate2;

    void ClosePanel();
    void UpdateTime();
    void UpdateState(bool withAnim);
    void UpdateTip(bool withAnim);
    // The store's price of the pass, where it has one.
    void WritePrice();

    bool hasExtraAward() const { return _hasExtraAward; }
    const std::vector<engine::Ref<LevelPromotionItem>>& rows() const { return _rows; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnBuyClick();
    void OnRefreshUI(const EventObject&);
    void OnRefreshIapData(const EventObject&);
    void OnCompleteTask(const int& index);
    void OnChargeBtnAnim(const EventObject&);
    void ShowGetItemAnim(engine::RectTransform* anchor, int itemType, int count, float scale);
    void SendEvent(const char* name, int stage = 0);
    void RunCloseCallbackOnce();

    std::vector<engine::Ref<LevelPromotionItem>> _rows;
    std::shared_ptr<engine::Template> _widgetHandle;
    engine::AssetHandle<engine::Asset> _titleHandle;
    bool _hasExtraAward = false;
    bool _autoGetAward = false;
    bool _closing = false;
    bool _refreshing = false;
};

}  // namespace tessavel
