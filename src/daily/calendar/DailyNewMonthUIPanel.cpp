/*
 * Takes the panel from its start to its single exit. Start fills the picture and texts and sets
 * the timer for the close button, and both buttons end in ClosePanel, which answers the caller
 * before the panel is removed. The picture's store reference is held from LoadPicture until
 * OnDestroy.
 */
#include "daily/calendar/DailyNewMonthUIPanel.h"

#include <utility>

#include "daily/calendar/CalendarRules.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"

namespace tessavel {

void DailyNewMonthUIPanel::Start() {
    if (_v.closeBtn) AddButtonClick(_v.closeBtn, [this] { ClosePanel(false); });
    if (_v.confirmBtn) AddButtonClick(_v.confirmBtn, [this] { ClosePanel(true); });
    UiServices::Instance().PlaySound(kPopSound);
    // One clock reading serves both picture and texts, so they cannot name different months if
    // midnight passes in between.
    const DateTime now = NetClock::Instance().Now();
    LoadPicture(now.Year(), now.Month());
    const calendar::NewMonthTexts texts = calendar::NewMonthTextsOf(now.Year(), now.Month());
    LocalizationManager& words = LocalizationManager::Instance();
    if (_v.titleText) _v.titleText->SetText(texts.title ? words.GetLocalizationString(texts.title) : "");
    if (_v.tipText) _v.tipText->SetText(texts.tip ? words.GetLocalizationString(texts.tip) : "");
    engine::Ref<DailyNewMonthUIPanel> self = this;
    _moveClose = DelayToDo(kCloseMoveAt, [self] {
        // The delay can end after the panel is gone or already closing, so both are tested before
        // the button is touched.
        if (!self || self->_closing || !self->_v.closeBtn || !self->_v.closePositionTarget) return;
        self->_v.closeBtn->transform()->SetPosition(self->_v.closePositionTarget->position());
        self->_closeMoved = true;
    });
}

void DailyNewMonthUIPanel::LoadPicture(int year, int month) {
    _bgImageKey = calendar::NewMonthPictureKey(year, month);
    engine::AssetStore& store = engine::AssetStore::Instance();
    const engine::AssetType type = AssetTypeOf<engine::Sprite>::type;
    if (!store.Exists(_bgImageKey, type)) {
        LogUtility::LogWarning("DailyNewMonthUIPanel: no picture " + _bgImageKey + "; the frame stays");
        return;
    }
    std::shared_ptr<engine::Asset> asset = store.Load(_bgImageKey, type);
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite) {
        // The load succeeded but gave no sprite. OnDestroy releases only what _bgImageHandle
        // holds, so this reference has to be given back here.
        if (asset) store.Release(_bgImageKey, type);
        return;
    }
    _bgImageHandle = std::move(asset);
    if (_v.bgImage) _v.bgImage->SetSprite(sprite);
}

void DailyNewMonthUIPanel::ClosePanel(bool confirm) {
    if (_closing) return;
    _closing = true;
    if (_moveClose) StopCoroutine(_moveClose);
    // Moved out before the call, and _closing is already set, so a callback that closes the panel
    // again cannot trigger a second answer.
    BoolAction answer = std::move(BoolCloseCallback);
    BoolCloseCallback = nullptr;
    if (answer) answer(confirm);
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

void DailyNewMonthUIPanel::OnDestroy() {
    if (_moveClose) StopCoroutine(_moveClose);
    if (_bgImageHandle) {
        // The image lets go of the sprite first, so it never points at a released asset.
        if (_v.bgImage) _v.bgImage->SetSprite(nullptr);
        _bgImageHandle.reset();
        engine::AssetStore::Instance().Release(_bgImageKey, AssetTypeOf<engine::Sprite>::type);
    }
    UIPanel::OnDestroy();
}

}  // namespace tessavel
