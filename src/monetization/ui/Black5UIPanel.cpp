/*
 * Fills the sale panel once in Start, then lets a one-second repeating call drive the countdown
 * and the clock hand until the sale ends. The close button, the back key, the start button and the
 * end of the countdown all lead to ClosePanel, whose body runs once. CloseCallback is not called
 * there but in OnDestroy, so the opener is told when the panel is destroyed.
 */
#include "monetization/ui/Black5UIPanel.h"

#include <optional>
#include <string>

#include "base/const/AppConst.h"
#include "engine/tween/Tween.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "monetization/ui/ShopRules.h"

namespace tessavel {

namespace {

void PlayActiveThenIdle(const engine::Ref<engine::SkeletonGraphic>& skeleton) {
    if (!skeleton || !skeleton->skeletonData()) return;
    skeleton->AnimationState().SetAnimation(0, "active", false);
    // Queued on the same track, so the looping idle takes over when the single run of active is
    // done.
    skeleton->AnimationState().AddAnimation(0, "idle", true, 0.0f);
}

}  // namespace

void Black5UIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    if (_startBtn) AddButtonClick(_startBtn.get(), [this] { OnStart(); });
    UiServices::Instance().PlaySound("SoundCommon/PopUp");
    InvokeRepeating(kCountdownInvoke, &Black5UIPanel::UpdateTime, 0.0f, 1.0f);
    PlayActiveThenIdle(_titleAnim);
    PlayActiveThenIdle(_coinAnim);

    LocalizationManager& texts = LocalizationManager::Instance();
    // When SplitHeadline gives no value, both headline lines are hidden rather than left with the
    // template's text.
    const std::optional<shop::Headline> headline =
        shop::SplitHeadline(texts.GetLocalizationString(shop::kHeadlineKey));
    for (const auto& [text, part] : {std::pair{_topText2, 0}, std::pair{_topText3, 1}}) {
        if (!text) continue;
        text->gameObject()->SetActive(headline.has_value());
        if (headline) text->SetText(part == 0 ? headline->highlight : headline->rest);
    }
    if (_bottomText1) {
        const std::string footer = texts.GetLocalizationString(shop::kFooterKey);
        _bottomText1->gameObject()->SetActive(!footer.empty());
        if (!footer.empty()) _bottomText1->SetText(footer);
    }
}

void Black5UIPanel::UpdateTime() {
    const std::int64_t remaining = AppConst::Black5EndTime - shop::NowMs();
    // At exactly the end time remaining is 0, which already counts as ended; one millisecond
    // earlier the sale still runs.
    if (remaining < 1) {
        if (_cutdownText) {
            _cutdownText->SetText(LocalizationManager::Instance().GetLocalizationString(shop::kEndedKey));
            _cutdownText->SetColor(shop::kPanelGrey);
        }
        CancelInvoke(kCountdownInvoke);
        if (_timePointer) {
            engine::Tween::Kill(_timePointer.get());
            _timePointer->SetLocalEulerAngles({0, 0, 0});
        }
        ClosePanel();
        return;
    }
    const shop::LeftTime shown = shop::LeftTimeText(remaining);
    if (_cutdownText) {
        _cutdownText->SetText(shown.text);
        _cutdownText->SetColor(shown.dayScale ? shop::kPanelGrey : shop::kPanelRed);
    }
    if (_timePointer) {
        engine::Transform* t = _timePointer.get();
        // Each tick is a quarter turn: from 0 the hand goes to -90 in 0.2 s. The kill stops an
        // unfinished turn before the next one starts from the present angle.
        engine::Tween::Kill(t);
        const engine::Vector3 e = t->localEulerAngles();
        engine::Tween::DOLocalRotate(t, {0, 0, e.z - 90}, 0.2f).SetTarget(t);
    }
}

void Black5UIPanel::OnStart() {
    UIManager::Instance().ShowPanelAsync(shop::kShopPanel);
    ClosePanel();
}

void Black5UIPanel::ClosePanel() {
    if (_closing) return;
    _closing = true;
    CancelInvoke(kCountdownInvoke);
    UIManager::Instance().RemovePanel(kPanelName);
}

void Black5UIPanel::OnDestroy() {
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
