/*
 * Plays the award dialog from entrance to removal. SetProgress fills the texts, hides the parts
 * and queues the entrance tweens; the coin's sequence ends in a callback that reveals the coin
 * bar, the texts and the button. A claim then runs OnClaim, PlayGetCoinAnim, PayOnce and
 * OnBurstEnd, while the back key goes straight to removal. Both ways out share _inAnim, which is
 * set once and not cleared, so only the first one taken has an effect. Entrance sequences are kept
 * in _totalSequenceList and the leaving tweens are found by their target, so OnDestroy can stop
 * both kinds.
 */
#include "level/screen/ProgressOverUIPanel.h"

#include <string>

#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/tray/PieceBox.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "level/screen/GameTopBarEvents.h"
#include "level/screen/ProgressOverServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

const SeamOwner kProgressOverSeams{[] { ProgressOverServices::Instance(); }};

// The template's 820-wide dialog becomes 1066 wide on long screens and 984 on others.
constexpr float kLongScreenScale = 1.3f;
constexpr float kScreenScale = 1.2f;
constexpr float kHopUp = 100.0f, kHopRest = 80.0f;
constexpr float kCoinBurstScale = 1.5f, kCoinBurstDistance = 2.0f;

void Fade(engine::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

}  // namespace

// Registration is paired with OnDisable, so the event is heard only while the panel is enabled;
// both calls must name the same event and method.
void ProgressOverUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(kAdTypeEvent, this, &ProgressOverUIPanel::OnProgressOverAdType);
}

void ProgressOverUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(kAdTypeEvent, this, &ProgressOverUIPanel::OnProgressOverAdType);
    UIPanel::OnDisable();
}

void ProgressOverUIPanel::OnProgressOverAdType(const bool& show) { _showAreaIntAd = show; }

void ProgressOverUIPanel::Start() {
    UIPanel::Start();
    if (_claimBtn) AddButtonClick(_claimBtn.get(), [this] { OnClaim(); });
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    UiServices::Instance().PlaySound(kSound);
    if (_centerTransform)
        _centerTransform->SetLocalScale(engine::Vector3::one() * (UIRoot::IsLongScreen() ? kLongScreenScale : kScreenScale));
}

// High quality shows the particles and other settings the rotating light, never both. Passing
// false turns both off.
void ProgressOverUIPanel::ShowShine(bool show) {
    const bool high = GameDataManager::Instance().QualityType == QualityType::High;
    if (_particles) _particles->SetActive(show && high);
    if (_rotateLight) _rotateLight->gameObject()->SetActive(show && !high);
}

// Call it while the coin and title are at their resting places: both positions are read here as
// the ends of their tweens, before the nodes are moved.
void ProgressOverUIPanel::SetProgress(float progress, int getCoinCount, engine::Vector2 startScreenPosition,
                                      float startSize) {
    using engine::Tween;
    if (_content) {
        std::string number = LocalizationManager::FormatLocalized("{0}", progress);
        _content->SetText(LocalizationManager::FormatLocalized(
                              LocalizationManager::Instance().GetLocalizationString(kContentKey), number + "%"),
                          true);
    }
    // Kept for willGetAward(); PayOnce does not read it.
    _willGetAward = getCoinCount;
    if (_claimBtn) {
        // Any earlier pulse is stopped first, because _bubbleAnimData can hold only the one that
        // OnDestroy will stop.
        GameTools::StopBubbleAnim(_claimBtn->transform(), _bubbleAnimData, 1.0f);
        _bubbleAnimData = GameTools::PlayBubbleAnim(_claimBtn->transform(), kPulseWait, -1, false, 1.0f);
    }
    if (_getCoins) _getCoins->SetText("+" + std::to_string(getCoinCount), false);

    engine::RectTransform* coin = _coinIcon.get();
    // A start point within about 0.00001 of zero counts as none. The coin then grows from nothing
    // at its own place, without the hop.
    const bool fromPoint = startScreenPosition.sqrMagnitude() >= 1e-10f;
    if (coin) {
        _coinEndLocalPosition = coin->localPosition();
        if (!fromPoint) {
            coin->SetLocalScale(engine::Vector3::zero());
        } else {
            auto* parent = dynamic_cast<engine::RectTransform*>(coin->parent());
            engine::Vector2 local;
            if (parent)
                engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, startScreenPosition,
                                                                                 tray::UiCamera(), local);
            coin->SetLocalPosition({local.x, local.y, 0});
            const float width = coin->rect().width;
            // Scales the coin to 2.4 times the size it flies in from: a start size of 100 on a
            // 200-wide coin gives 100 / 200 * 2.4 = 1.2. A width near zero would break the
            // division, so it gives 1.
            const float s = width > 1e-6f ? startSize / width * kCoinStartScale : 1.0f;
            coin->SetLocalScale({s, s, s});
        }
    }

    // Everything is hidden at once, before the first tween runs. The coin bar, texts and button
    // come back only through the callback of the coin's sequence.
    Fade(_coinBarCanvasGroup.get(), 0);
    ShowShine(false);
    if (_getCoins) _getCoins->gameObject()->SetActive(false);
    Fade(_getCoinsCanvasGroup.get(), 0);
    Fade(_contentCanvasGroup.get(), 0);
    Fade(_btnGroup.get(), 0);
    Fade(_fadeBg.get(), 0);

    if (_fadeBg)
        _totalSequenceList.push_back(
            Tween::Sequence().AppendInterval(kFadeDelay).Append(Tween::DOFade(_fadeBg.get(), 1.0f, kFadeSeconds)));
    if (engine::RectTransform* title = _tittleRoot.get()) {
        const engine::Vector3 place = title->localPosition();
        Fade(_tittleCanvasGroup.get(), 0);
        // Starts 100 below its place, waits 0.6 s and rises for 0.5 s, arriving at 1.1 s, just as
        // the background finishes its fade.
        title->SetLocalPosition({place.x, place.y - kTitleDrop, place.z});
        engine::Sequence s = Tween::Sequence().AppendInterval(kTitleDelay);
        s.Append(Tween::DOLocalMove(title, place, kTitleSeconds));
        if (_tittleCanvasGroup) s.Join(Tween::DOFade(_tittleCanvasGroup.get(), 1.0f, kTitleSeconds));
        _totalSequenceList.push_back(s);
    }
    if (coin) {
        engine::Sequence s = Tween::Sequence();
        if (fromPoint) {
            const engine::Vector3 start = coin->localPosition();
            const float s0 = coin->localScale().x;
            // The hop rises 100 in 0.3 s, then sinks back to 80 above the start in another 0.3 s.
            s.Append(Tween::DOLocalMoveY(coin, start.y + kHopUp, kHopSeconds / 2));
            s.Append(Tween::DOLocalMoveY(coin, start.y + kHopRest, kHopSeconds / 2));
            engine::Sequence x = Tween::Sequence();
            // X and y stretch in opposite directions over 0.15, 0.3 and 0.15 s. Inserted at 0,
            // both run alongside the 0.6 s hop and end at s0, so the settle begins from an even
            // scale.
            x.Append(Tween::DOScaleX(coin, 0.8f * s0, kHopSeconds / 4));
            x.Append(Tween::DOScaleX(coin, 1.2f * s0, kHopSeconds / 2));
            x.Append(Tween::DOScaleX(coin, s0, kHopSeconds / 4));
            engine::Sequence y = Tween::Sequence();
            y.Append(Tween::DOScaleY(coin, 1.2f * s0, kHopSeconds / 4));
            y.Append(Tween::DOScaleY(coin, 0.8f * s0, kHopSeconds / 2));
            y.Append(Tween::DOScaleY(coin, s0, kHopSeconds / 4));
            s.Insert(0, x);
            s.Insert(0, y);
        }
        s.Append(Tween::DOScale(coin, 1.0f, kSettleSeconds));
        // Joined to the scaling, so the coin reaches full size and its resting place together: at
        // 1.1 s after a hop, at 0.5 s without one.
        s.Join(Tween::DOLocalMove(coin, _coinEndLocalPosition, kSettleSeconds));
        engine::Ref<ProgressOverUIPanel> self(this);
        s.AppendCallback([self] {
            if (!self) return;
            using engine::Tween;
            if (self->_getCoins) self->_getCoins->gameObject()->SetActive(true);
            // These fades start late but still go into the list, so that OnDestroy stops them too.
            for (engine::CanvasGroup* g : {self->_coinBarCanvasGroup.get(), self->_getCoinsCanvasGroup.get(),
                                           self->_contentCanvasGroup.get(), self->_btnGroup.get()})
                if (g) self->_totalSequenceList.push_back(Tween::Sequence().Append(Tween::DOFade(g, 1.0f, kShowSeconds)));
            self->ShowShine(true);
        });
        _totalSequenceList.push_back(s);
    }
}

void ProgressOverUIPanel::OnClaim() {
    if (_inAnim) return;
    using engine::Tween;
    // The text and button leave downwards and the title upwards. SetTarget ties each tween to its
    // transform, which is how OnDestroy finds them if the panel goes before the 2 s are over.
    for (engine::Transform* t : {_content ? _content->transform() : nullptr, _btnGroup ? _btnGroup->transform() : nullptr})
        if (t) Tween::DOLocalMoveY(t, -kLeaveDistance, kLeaveSeconds).SetTarget(t);
    if (_tittleRoot) Tween::DOLocalMoveY(_tittleRoot.get(), kLeaveDistance, kLeaveSeconds).SetTarget(_tittleRoot.get());
    PlayGetCoinAnim();
}

void ProgressOverUIPanel::PlayGetCoinAnim() {
    // Set before anything else, so a second tap or the back key during the burst is ignored.
    _inAnim = true;
    ShowShine(false);
    if (_coinIcon) _coinIcon->gameObject()->SetActive(false);
    if (_getCoins) _getCoins->gameObject()->SetActive(false);
    engine::Ref<ProgressOverUIPanel> self(this);
    if (!_coinEffect) {
        // Without the burst the coins still arrive once and the panel still closes.
        PayOnce();
        OnBurstEnd();
        return;
    }
    _coinEffect->CoinEffectShow(
        [self] {
            if (self) self->PayOnce();
        },
        [self] {
            if (self) self->OnBurstEnd();
        },
        kCoinBurstScale, kCoinBurstDistance);
}

void ProgressOverUIPanel::PayOnce() {
    if (_paid) return;
    // Set before the event is fired, so a listener that leads back here cannot repeat it.
    _paid = true;
    // The award was paid as its milestone (or area band) was marked; the claim shows it arriving.
    EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
    LevelGameData* level = CurrentLevelGameData();
    // Only the analytics event depends on the level; the gold display has already been told to
    // refresh.
    if (!level || level->ActivityLevelType != ActivityLevelType::Normal) return;
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        GameTools::AddPuzzleParams(params, *level);
        GameTools::LogNameValueEvent(kCoinsEvent, params, false);
    });
}

void ProgressOverUIPanel::OnBurstEnd() {
    // Covers a burst that ends without having reported a landing; otherwise _paid makes this do
    // nothing.
    PayOnce();
    // Emptied before the removal, so the callback is handed over only once.
    Action callback = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIManager::Instance().RemovePanel(kPanelName, callback);
    const UserData* user = GameDataManager::Instance().UserData.get();
    IClaimInterstitial& ads = ProgressOverServices::Instance().interstitial();
    if (user && user->ShowAd && ads.CanPlayIntAd(true)) {
        // The delayed call captures nothing and looks the service up again, so it does not depend
        // on the panel still existing.
        engine::Tween::DelayedCall(kAdDelay, [] {
            ProgressOverServices::Instance().interstitial().ShowIntAd(kAdPlacement, kAdEvent);
        });
    }
}

// This way out runs neither PayOnce nor the interstitial request.
void ProgressOverUIPanel::DoKeyBack(int64_t) {
    if (_inAnim) return;
    // The back key closes the panel; its coins were paid as the milestone was reached.
    _inAnim = true;
    Action callback = std::move(CloseCallback);
    CloseCallback = nullptr;
    UIManager::Instance().RemovePanel(kPanelName, callback);
}

void ProgressOverUIPanel::OnDestroy() {
    if (_claimBtn) GameTools::StopBubbleAnim(_claimBtn->transform(), _bubbleAnimData, 1.0f);
    for (engine::Sequence& s : _totalSequenceList) s.Kill();
    _totalSequenceList.clear();
    if (_content) engine::Tween::Kill(_content->transform());
    if (_btnGroup) engine::Tween::Kill(_btnGroup->transform());
    if (_tittleRoot) engine::Tween::Kill(_tittleRoot.get());
    // Dropped without being run: a panel destroyed by other means does not report a close.
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

}  // namespace tessavel
