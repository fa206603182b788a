#pragma once
// The four small dialogs around the board-game event's dates: the notice before the start (a
// countdown to the start; its start button takes a player below the unlock level into the next
// path level), the open dialog while the feature is still locked (the unlock level, a countdown to
// the end), the gift panel (the two store dice packs, a countdown to the end) and the end panel
// (a last chance to throw the dice left, or the real end). They only show and answer: their
// openers decide when they open and keep the flags that stop them repeating.
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineSweep.h"
#include "events/board_game/ChristmasButtonRules.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

// What the three dated dialogs share: the close button, the countdown ticking every second with
// its clock hand, and the opener's close callback run when the panel goes.
class ChristmasTimedPanel : public UIPanel {
public:
    static constexpr const char* kTickInvoke = "UpdateTime";
    static constexpr float kHandTurnSeconds = 0.2f;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<LocalizationText> _cutdownText;
    engine::Ref<engine::RectTransform> _timePointer;

    void ClosePanel();
    // One tick (tests call it on a pinned clock).
    void UpdateTime();
    bool ticking() const { return _ticking; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(); }

    virtual christmas::Dialog Kind() const = 0;
    virtual std::int64_t Target() const = 0;
    // The countdown has run out.
    virtual void TimeUp() { ClosePanel(); }
    void StartTick();

private:
    bool _ticking = false;
    bool _closing = false;
};

// The start button of the notice and the open dialog: into the next path level when it can.
class ChristmasStartPanel : public ChristmasTimedPanel {
public:
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<LocalizationText> _startText;
    engine::Ref<LocalizationText> _tipText;

    virtual void OnStartBtnClick();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    // The tip with the 1-based unlock level, and the start label naming the next path level.
    void ShowLockedTexts();
};

class ChristmasNoticeUIPanel : public ChristmasStartPanel {
public:
    static constexpr const char* kPanelName = "ChristmasNoticeUIPanel";
    void OnStartBtnClick() override;

protected:
    void Start() override;
    christmas::Dialog Kind() const override { return christmas::Dialog::Notice; }
    std::int64_t Target() const override;
    void TimeUp() override { OnStartBtnClick(); }
};

class ChristmasOpenUIPanel : public ChristmasStartPanel {
public:
    static constexpr const char* kPanelName = "ChristmasOpenUIPanel";

protected:
    void Start() override;
    christmas::Dialog Kind() const override { return christmas::Dialog::Open; }
    std::int64_t Target() const override;
};

class ChristmasGiftUIPanel : public ChristmasTimedPanel {
public:
    static constexpr const char* kPanelName = "ChristmasGiftUIPanel";
    static constexpr const char* kPack1Product = "quorvane.tessavel.christmas.dice1";
    static constexpr const char* kPack2Product = "quorvane.tessavel.christmas.dice2";
    static constexpr const char* kReferenceProduct = "quorvane.tessavel.christmas.dice";
    static constexpr const char* kShineInvoke = "PlaySaoguangAnim";

    engine::Ref<engine::CanvasGroup> _closeBtnCanvasGroup;
    engine::Ref<engine::Button> _item1Btn, _item2Btn;
    engine::Ref<engine::Text> _item1ChristmasDiceText, _item1GoldText, _item1CostText;
    engine::Ref<engine::Text> _item2ChristmasDiceText, _item2GoldText, _item2CostText, _item2PreCostText;
    engine::Ref<engine::ShineSweep> _shinyEffectForUgui;

    // The three store prices; a price the store has not reported leaves the text as it is.
    void RefreshPrices();
    void PlaySaoguangAnim();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    christmas::Dialog Kind() const override { return christmas::Dialog::Gift; }
    std::int64_t Target() const override;

private:
    void OnRefreshIapData(const EventObject&);
    void OnCloseGift(const EventObject&);
};

class ChristmasEndUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "ChristmasEndUIPanel";
    static constexpr const char* kLastChanceBg = "Christmas/christmas_frame_img_01";
    static constexpr const char* kRealEndBg = "Christmas/christmas_frame_img_02";

    engine::Ref<engine::Image> _bgImage;
    engine::Ref<engine::Button> _closeBtn, _startBtn;
    engine::Ref<LocalizationText> _startText;
    engine::Ref<LocalizationText> _lastChanceTip;

    void ClosePanel(bool confirm);
    void CheckReceiveReward(bool confirm) { ClosePanel(confirm); }
    void OnStartBtnClick() { ClosePanel(true); }
    void OnChristmasEndShowState(const bool& lastChance);
    bool lastChance() const { return _lastChance; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void DoKeyBack(int64_t) override { ClosePanel(false); }

private:
    bool _confirm = false;
    bool _closing = false;
    bool _lastChance = false;
    engine::AssetHandle<engine::Asset> _spriteHandle;
};


}  // namespace tessavel
