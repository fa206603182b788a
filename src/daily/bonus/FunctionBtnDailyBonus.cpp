/*
 * Keeps the home button's click, unlock pop-up and marks in step with the saved fragment record.
 * StartShow queues the pop-up while the saved flag is unset, then starts the refresh that reaches
 * UpdateRedPoint through RefreshTime. HaveShowUnlockAnim sets and saves that flag, after which
 * CanPlayUnlockAnim answers false.
 */
#include "daily/bonus/FunctionBtnDailyBonus.h"

#include "daily/bonus/DailyBonusRules.h"
#include "engine/render/Screen.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/TipsManager.h"

namespace tessavel {

void FunctionBtnDailyBonus::InitFunctionType() {
    _functionType = FunctionType::DailyBonus;
    _nameKey = kNameKey;
}

void FunctionBtnDailyBonus::ButtonClick() {
    if (GameDataManager::Instance().KeepGameData.HaveInternet()) {
        UIManager::Instance().ShowPanelAsync(dailybonus::kPanelName);
        return;
    }
    TipsManager::Instance().ShowNetworkTip(
        engine::Vector2{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
}

// A missing record counts as nothing to play, so the pop-up is not queued without a place to note
// that it was shown.
bool FunctionBtnDailyBonus::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowDailyBonusIconUnlockAnim;
}

void FunctionBtnDailyBonus::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowDailyBonusIconUnlockAnim = true;
    GameDataManager::Instance().SaveFragmentData();
}

void FunctionBtnDailyBonus::StartShow() {
    if (CanPlayUnlockAnim()) {
        PopQueueManager::Instance().AddPopType(PopType::DailyBonusUnlock);
        GameTools::LogNameEvent("daily_unlock", false);
    }
    if (CheckUnlcok()) {
        // Cancelling first keeps a repeated StartShow from stacking a second timer. The direct
        // call fills the second before the first repeat.
        CancelInvoke(kRefreshInvoke);
        RefreshTime();
        InvokeRepeating(kRefreshInvoke, &FunctionBtnDailyBonus::RefreshTime, 1.0f, 1.0f);
    }
    // The padlock goes, and the flag is set, at the home's unlock moment
    // ("CheckFunctionBtnPlayUnlockAnim", handled by the base).
}

void FunctionBtnDailyBonus::UpdateRedPoint() {
    // Starting from None turns both marks off when the bonus is locked or the record is missing.
    // One value drives both marks, so they cannot show together.
    dailybonus::RedPoint mark = dailybonus::RedPoint::None;
    if (_fragmentData && CheckUnlcok())
        mark = dailybonus::RedPointFor(*_fragmentData, GameTools::DailyBonusNow(),
                                       AppServices::Instance().rewardedVideos().CheckRvAdReady(false));
    if (_redpoint) _redpoint->SetActive(mark == dailybonus::RedPoint::Coins);
    if (_redpointText) _redpointText->gameObject()->SetActive(false);
    if (_redPointImage) _redPointImage->gameObject()->SetActive(mark == dailybonus::RedPoint::Video);
}

void FunctionBtnDailyBonus::HideCustomRedPoint() {
    if (_redPointImage) _redPointImage->gameObject()->SetActive(false);
}

}  // namespace tessavel
