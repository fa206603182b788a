/*
 * Drives the sale's home button: StartShow introduces the sale and restarts the one-second
 * countdown, and UpdateTime keeps the name line current until the end. Two flags in the fragment
 * data, one for the unlock animation and one for the ShowBlack5Anim event, are saved so that
 * neither introduction repeats on later starts. The connection is looked up afresh at each tick
 * and each tap.
 */
#include "monetization/ui/FunctionBtnBlack5.h"

#include "base/const/AppConst.h"
#include "engine/render/Screen.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/HomeFeatureButtons.h"
#include "monetization/ui/ShopRules.h"

namespace tessavel {

namespace {

bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

}  // namespace

void FunctionBtnBlack5::ButtonClick() {
    if (Online()) {
        UIManager::Instance().ShowPanelAsync(shop::kBlack5Panel);
        return;
    }
    GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f,
                                                       engine::Screen::height() / 2.0f);
}

void FunctionBtnBlack5::UpdateRedPoint() {
    if (_redpoint) _redpoint->SetActive(false);
}

// Without fragment data the answer is no, since there would be nowhere to record that the
// animation was shown.
bool FunctionBtnBlack5::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowBlack5IconUnlockAnim;
}

void FunctionBtnBlack5::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    _fragmentData->HaveShowBlack5IconUnlockAnim = true;
    GameDataManager::Instance().SaveFragmentData();
}

bool FunctionBtnBlack5::CheckCanShow() {
    return GameTools::CheckBlack5Open();
}

void FunctionBtnBlack5::StartShow() {
    // One call gives at most one introduction: while the unlock animation is pending only the
    // pop-up is queued, and the event waits for a later StartShow.
    if (CanPlayUnlockAnim()) {
        PopQueueManager::Instance().AddPopType(PopType::Black5);
    } else if (_fragmentData && !_fragmentData->CanShowBlack5Anim) {
        _fragmentData->CanShowBlack5Anim = true;
        GameDataManager::Instance().SaveFragmentData();
        EventManager::Instance().PostNameEvent(EventName::ShowBlack5Anim);
    }
    // Cancelling first keeps a single timer if StartShow runs again while the countdown is going.
    CancelInvoke(kCountdownInvoke);
    InvokeRepeating(kCountdownInvoke, &FunctionBtnBlack5::UpdateTime, 0.0f, 1.0f);
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnBlack5::UpdateTime() {
    if (!_nameText) return;
    LocalizationManager& texts = LocalizationManager::Instance();
    // Offline the timer is left running, so the countdown returns by itself on the first tick
    // after the connection does. RemoveBlack5 is posted on each offline tick.
    if (!Online()) {
        _nameText->SetText(texts.GetLocalizationString(shop::kOfflineKey), true);
        _nameText->SetColor(kNetworkNameColor);
        EventManager::Instance().PostNameEvent(EventName::RemoveBlack5);
        return;
    }
    _nameKey = 0;
    const std::int64_t remaining = AppConst::Black5EndTime - shop::NowMs();
    if (remaining < 1) {
        _nameText->SetText(texts.GetLocalizationString(shop::kEndedKey), true);
        _nameText->SetColor(shop::kButtonBlue);
        CancelInvoke(kCountdownInvoke);
        UpdateShow();
        return;
    }
    const shop::LeftTime shown = shop::Black5ButtonText(remaining);
    _nameText->SetText(shown.text, true);
    _nameText->SetColor(shown.dayScale ? shop::kButtonBlue : shop::kButtonRed);
}

engine::GameObject* BuildFunctionBtnBlack5(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnBlack5");
    DressFunctionBtnFrame(root, "Sprites/Shop/SaleIcon");
    // Plate and caption are looked up by name; if either is missing the button is still built,
    // only without that widening.
    if (engine::Transform* plate = root->Find("Image")) {
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(24);
        }
    }
    root->gameObject()->AddComponent<FunctionBtnBlack5>();
    return root->gameObject();
}

}  // namespace tessavel
