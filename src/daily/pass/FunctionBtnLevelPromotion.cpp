/*
 * Runs the level pass's button on the home screen and builds its object. Visibility, time left and
 * red point all come from the shared LevelPromotionManager, and the button keeps no copy of them.
 * StartShow starts a one-second timer whose UpdateTime writes the name and cancels the timer once
 * the countdown stops. A saved flag in the fragment data separates the first show, which resets
 * the round, from later ones.
 */
#include "daily/pass/FunctionBtnLevelPromotion.h"

#include "daily/pass/LevelPassRules.h"
#include "daily/pass/LevelPromotionManager.h"
#include "engine/render/Screen.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel {

namespace {

LevelPromotionManager& Pass() {
    return LevelPromotionManager::Instance();
}

// The flag is read afresh on each call, so the timer notices a lost or restored connection at its
// next tick.
bool Online() {
    return GameDataManager::Instance().KeepGameData.HaveInternet();
}

}  // namespace

void FunctionBtnLevelPromotion::OnDestroy() {
    _iconHandle.reset();
    FunctionBtnBase::OnDestroy();
}

void FunctionBtnLevelPromotion::InitFunctionType() {
    _functionType = FunctionType::LevelPromotion;
    // The period is checked during initialisation because the rest of the button reads its state
    // and end time from the same manager.
    Pass().CheckData();
}

void FunctionBtnLevelPromotion::InitIconOrSkeletonGraphic() {
    // Both the base's animation and an icon from an earlier call are removed first, so running
    // this again still leaves a single icon.
    if (_spineAnim) engine::Destroy(_spineAnim->gameObject());
    if (_icon) engine::Destroy(_icon.get());
    // The handle is a member, so this button holds on to the template for as long as the icon made
    // from it is in use; OnDestroy lets it go.
    _iconHandle = engine::AssetStore::Instance().Load<engine::Template>(levelpass::kIconKey);
    engine::Template* tpl = _iconHandle.get();
    if (!tpl) return;
    engine::GameObject* go = tpl->Instantiate(transform(), false);
    if (!go) return;
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, -30, 0});
    // The first sibling draws behind the others, which puts the glow behind the ticket.
    go->transform()->SetSiblingIndex(0);
    _icon = go;
}

void FunctionBtnLevelPromotion::ButtonClick() {
    if (Online()) {
        UIManager::Instance().ShowPanelAsync(levelpass::kPanelName);
        return;
    }
    GameDataServices::Instance().tips().ShowNetworkTip(engine::Screen::width() / 2.0f,
                                                       engine::Screen::height() / 2.0f);
}

void FunctionBtnLevelPromotion::UpdateRedPoint() {
    // Whether a point, a number or the animation shows is decided in one place from the waiting
    // awards and the purchase; the lines below only apply it.
    const levelpass::RedPoint marks =
        levelpass::RedPointFor(Pass().GetWaitGetAwardCount(), Pass().HaveCharged());
    if (_redpoint) _redpoint->SetActive(marks.point);
    if (_redpointText && marks.point) _redpointText->SetText(marks.number, false);
    if (_redPointAnim) {
        // The old state has to be read before SetActive changes it. The pulse then starts only
        // when the mark goes from hidden to shown, and a refresh while it is showing does not
        // restart it.
        const bool was = _redPointAnim->activeSelf();
        _redPointAnim->SetActive(marks.anim);
        engine::Transform* t = _redPointAnim->transform();
        if (marks.anim && !was) {
            // A tween may still be running, as HideCustomRedPoint hides the object without ending
            // it. Killing it and resetting the scale makes the pulse run from 1 to 1.25 in 0.45
            // seconds and back, endlessly.
            engine::Tween::Kill(t);
            t->SetLocalScale({1, 1, 1});
            engine::Tween::DOScale(t, 1.25f, 0.45f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
        } else if (!marks.anim) {
            engine::Tween::Kill(t);
        }
    }
}

void FunctionBtnLevelPromotion::HideCustomRedPoint() {
    // Only the object is hidden. The next UpdateRedPoint finds it inactive and, if the mark is
    // due, starts the pulse afresh.
    if (_redPointAnim) _redPointAnim->SetActive(false);
}

bool FunctionBtnLevelPromotion::CanPlayUnlockAnim() {
    return FunctionUnlcokManager::Instance().CheckCanUnlock(FunctionType::LevelPromotion) && _fragmentData &&
           !_fragmentData->HaveShowLevelPromotionIconUnlockAnim;
}

void FunctionBtnLevelPromotion::HaveShowUnlockAnim() {
    if (!_fragmentData) return;
    // Once this flag is set CanPlayUnlockAnim answers false, so later shows no longer reset the
    // round or queue the pop-up. Saving at once keeps that true after a restart.
    _fragmentData->SetHaveShowLevelPromotionIconUnlockAnim(true, true);
    GameDataManager::Instance().SaveFragmentData();
}

void FunctionBtnLevelPromotion::RegisterEvent() {
    EventManager::Instance().RegisterEvent(EventName::HideLevelPromotionFunctionBtn, this,
                                           &FunctionBtnLevelPromotion::OnHide);
}

void FunctionBtnLevelPromotion::UnRegisterEvent() {
    // Event, owner and method must be the same three as in RegisterEvent for the handler to be
    // taken off.
    EventManager::Instance().UnRegisterEvent(EventName::HideLevelPromotionFunctionBtn, this,
                                             &FunctionBtnLevelPromotion::OnHide);
}

void FunctionBtnLevelPromotion::OnHide(const EventObject&) {
    UpdateShow();
}

bool FunctionBtnLevelPromotion::CheckCanShow() {
    return Pass().CheckIsOpen() && !Pass().RoundEnd();
}

void FunctionBtnLevelPromotion::StartShow() {
    // This is asked before the unlock animation is started below, because the answer turns false
    // once HaveShowUnlockAnim has set its flag.
    if (CanPlayUnlockAnim()) {
        // The first show in a period: the round starts clean and the pass introduces itself.
        Pass().ResetData();
        PopQueueManager::Instance().AddPopType(PopType::LevelPromotion);
    }
    // Cancelling first keeps a second StartShow from leaving two timers. The direct UpdateTime
    // call fills in the name at once instead of a second later.
    CancelInvoke(kCountdownInvoke);
    UpdateTime();
    InvokeRepeating(kCountdownInvoke, &FunctionBtnLevelPromotion::UpdateTime, 1.0f, 1.0f);
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnLevelPromotion::UpdateTime() {
    if (!_nameText) return;
    // This path returns without cancelling the timer, so the countdown comes back by itself when
    // the connection does.
    if (!Online()) {
        _nameText->SetText(LocalizationManager::Instance().GetLocalizationString(levelpass::kOfflineKey),
                           true);
        _nameText->SetColor(kNetworkNameColor);
        return;
    }
    // The time left is the end time less the present, in milliseconds: an end one minute away
    // passes 60000. The text is blue while the countdown is on the scale of days and red after
    // that.
    const levelpass::Countdown shown =
        levelpass::CountdownFor(Pass().GetEndTime() - LevelPromotionManager::NowMs());
    ShowName(shown.text, shown.dayScale ? kBlueColor : kRedColor);
    if (!shown.running) CancelInvoke(kCountdownInvoke);
}

// The common frame is reshaped by looking its children up by name. Each lookup is checked, so a
// child that is not found is skipped and the rest is still built.
engine::GameObject* BuildFunctionBtnLevelPromotion(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnLevelPromotion");
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // The ticket; the icon object glows behind it.
    if (engine::Transform* icon = root->Find("ImageIcon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            // If the sprite cannot be had, the one from the frame stays.
            if (engine::Sprite* s = keeper->Keep("Sprites/LevelPass/Icon")) image->SetSprite(s);
            image->SetPreserveAspect(true);
        }
    if (engine::Transform* plate = root->Find("Image")) {
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (auto* image = plate->gameObject()->GetComponent<engine::Image>())
            image->SetColor({1, 0.97f, 0.9f, 0.95f});
        if (engine::Transform* caption = plate->Find("Text")) {
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(24);
        }
    }
    if (engine::Transform* red = root->Find("RedPoint"))
        if (auto* image = red->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc")) image->SetSprite(disc);
    // The mark hangs from the frame's top right corner; an offset of -22, half its size of 44,
    // puts it just inside both edges.
    auto* anim = RectNode("RedPointAnim", root, {44, 44}, {-22, -22}, {1, 1});
    auto* dot = anim->gameObject()->AddComponent<engine::Image>();
    if (engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc")) dot->SetSprite(disc);
    dot->SetColor({0.93f, 0.2f, 0.2f, 1});
    dot->SetRaycastTarget(false);
    auto* mark = RectNode("Mark", anim, {44, 44});
    auto* text = mark->gameObject()->AddComponent<engine::Text>();
    text->SetText("!");
    text->SetFontSize(30);
    text->SetColor(engine::Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    // It starts inactive because UpdateRedPoint takes the active state as what was shown before,
    // and so starts the pulse at the first true.
    anim->gameObject()->SetActive(false);
    auto* button = root->gameObject()->AddComponent<FunctionBtnLevelPromotion>();
    button->_redPointAnim = anim->gameObject();
    return root->gameObject();
}

}  // namespace tessavel
