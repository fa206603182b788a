#pragma once
// The dice shop "ChristmasBuyDiceUIPanel", a dialog over the board screen: a die for a rewarded
// video (one every 10 minutes, under a daily cap), a die for 150 coins, the two store packs, and a
// button that starts the player's next main level. The offers lie on two pages of a paged scroll
// view with a dot per page; every die gained here pops a "+ 1" over the offer that paid it.
//
// What it pays is written with what it paid for: the coins and the die in one payment, the video's
// die by ChristmasManager (for a ticket this panel asked for, once, whether the panel is still open
// or not), the packs by the purchase flow with their order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/widgets/Carousels.h"

namespace tessavel {

class LocalizationText;

namespace buydice {

// The page layout for a view `viewWidth` wide: pages of 950 centred by the grid's side padding.
struct Layout {
    int padding = 0;
    float contentWidth = 0;
};
Layout LayoutFor(float viewWidth);

// The next-level button's look by the level's difficulty badge.
struct LevelButtonLook {
    const char* sprite;
    const char* outline;  // "#RRGGBB"
};
LevelButtonLook LookFor(int levelDifficulty);

// What the video offer shows.
enum class VideoFace { Ready, Waiting, CoolDown, DayCap };
// `lastVideoMs` the stored time of the last video die, `nowMs` now; `ready` whether a video can
// play. The cool-down holds while now − last ≤ 600,000.
VideoFace VideoFaceFor(bool canWatchToday, std::int64_t lastVideoMs, std::int64_t nowMs, bool ready);

}  // namespace buydice

// One page of the shop's scroll view.
class ChristmasBuyDicePage : public engine::Behaviour, public IAutoAdsorptionBase {
public:
    void SetOffset(float) override {}
    engine::Vector3 GetPosition() override { return transform()->localPosition(); }
};

class ChristmasBuyDiceUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "ChristmasBuyDiceUIPanel";
    static constexpr const char* kPack1Product = "quorvane.tessavel.christmas.dice1";
    static constexpr const char* kPack2Product = "quorvane.tessavel.christmas.dice2";
    static constexpr const char* kReferenceProduct = "quorvane.tessavel.christmas.dice";
    static constexpr const char* kVideoTag = "ChristmasDice";
    static constexpr const char* kVideoPoint = "free_event";
    static constexpr const char* kShopPanel = "ShopUIPanel";
    static constexpr const char* kCoinAnalytics = "get_eventitem";
    static constexpr const char* kCountDownInvoke = "UpdateCDTime";
    static constexpr const char* kShineInvoke = "PlaySaoguangAnim";
    static constexpr const char* kDieIcon = "dice_icon_dice_01";
    static constexpr float kPageWidth = 950;
    static constexpr float kPagesWidth = 1925;
    static constexpr std::int64_t kVideoCoolDownMs = 600'000;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup, _coinBarCanvasGroup;
    engine::Ref<engine::RectTransform> _scrollViewRectTransform, _contentRectTransform;
    engine::Ref<engine::GridLayoutGroup> _gridLayoutGroup;
    engine::Ref<ScrollRect_AutoAdsorption_Inertia> _scrollRectAuto;
    std::vector<engine::Ref<engine::CanvasGroup>> _pointCanvasGroup;
    engine::Ref<engine::Button> _jumpLevelBtn;
    engine::Ref<LocalizationText> _jumpLevelText;
    engine::Ref<engine::Button> _watchAdBtn;
    engine::Ref<engine::GameObject> _watchAdNoraml, _watchAdLoading;
    engine::Ref<engine::Text> _watchAdCDText;
    engine::Ref<engine::RectTransform> _item2ChristmasDiceIcon;
    engine::Ref<engine::Button> _costGoldBtn;
    engine::Ref<engine::Text> _costGoldText;
    engine::Ref<engine::RectTransform> _item3ChristmasDiceIcon;
    engine::Ref<engine::Button> _item1Btn, _item2Btn;
    engine::Ref<engine::Text> _item1ChristmasDiceText, _item1GoldText, _item1CostText;
    engine::Ref<engine::Text> _item2ChristmasDiceText, _item2GoldText, _item2CostText, _item2PreCostText;
    engine::Ref<engine::ShineSweep> _shinyEffectForUgui;

    void ClosePanel();
    // The video offer's face and countdown from the record and the clock.
    void UpdateWatchADBtnShow();
    void UpdateCDTime();
    // The store prices; an empty one leaves its text.
    void UpdateShow();
    void UpdatePointShow();
    // The "+ count" pop-up over `parent`.
    void ShowGetItemAnim(engine::RectTransform* parent, int itemType, int count);
    void PlaySaoguangAnim();

    // The offers' taps.
    void OnClickWatchAd();
    void OnClickCostGold();

    // State, for the tests.
    buydice::VideoFace videoFace() const { return face_; }
    std::int64_t endTime() const { return EndTime; }
    bool checkRvLoading() const { return _checkRvLoading; }
    int popUps() const { return popUps_; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

private:
    void OnRefreshIapData(const EventObject&);
    void OnRefreshChristmasGetDice(const EventObject&);
    void OnCloseEvent(const EventObject&);
    void OnVideoDieGranted(const int& count);
    void SetVideoButtonGrey(bool grey);
    void LayOutPages();
    void ShowNextLevelButton();

    bool _checkRvLoading = false;
    std::int64_t EndTime = 0;
    buydice::VideoFace face_ = buydice::VideoFace::Ready;
    std::shared_ptr<engine::Template> _loaderGetPropAnimHandle;
    int popUps_ = 0;
};

}  // namespace tessavel
