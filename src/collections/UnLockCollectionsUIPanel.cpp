/*
 * Shows one collection level's picture, sells its group and plays the purchase celebration. The
 * panel stays empty until its event reaches OnShow, which either lays out the offer or, when the
 * group is already paid for, goes straight to BuyOver(false). On an offer, OnConfirm attempts the
 * purchase and a success runs BuyOver(true); the next press opens the difficulty choice. `_shown`,
 * `_preBuyOver`, `_buyOver` and `_inAnim` decide what a press does, and StartCloseAnim is the
 * animated way out.
 */
#include "collections/UnLockCollectionsUIPanel.h"

#include <string>

#include "base/data/ConstData.h"
#include "collections/CollectionsPurchase.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/CircleOutline.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/KeepGameData.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/services/VibrationController.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/rewards/CurrencyBars.h"
#include "level/launch/GameManager.h"
#include "persistence/FileConfig.h"

namespace tessavel {

using engine::Tween;
using engine::Vector2;

namespace {
// Picture and title are siblings until the closing, so each move of the picture needs a matching
// move of the title with this offset. A picture at 136 puts the title at 586.2.
constexpr float kTitleAbovePicture = 450.2f;
constexpr float kCelebrationDesignWidth = 1080.0f;

// A null view is skipped, so callers need not test optional parts. The view is set as the tween's
// target, which lets Tween::Kill find the tween by that view.
void MoveTo(engine::RectTransform* rt, Vector2 to, float duration, float delay) {
    if (!rt) return;
    Tween::DOAnchorPos(rt, to, duration).SetDelay(delay).SetTarget(rt);
}
void FadeTo(engine::CanvasGroup* group, float to, float duration, float delay = 0.0f) {
    if (!group) return;
    Tween::DOFade(group, to, duration).SetDelay(delay).SetTarget(group);
}
void Place(engine::RectTransform* rt, Vector2 at) {
    if (rt) rt->SetAnchoredPosition(at);
}
}  // namespace

collections::BuyDelays collections::BuyOverDelays(bool recentBuy) {
    // A panel opened in the bought state is still fading in when BuyOver runs, so its steps are
    // staggered; after a purchase made here the layout already stands and they start at once.
    return recentBuy ? BuyDelays{0, 0, 0} : BuyDelays{0.1f, 0.2f, 0.3f};
}

int collections::BoughtButtonKey(bool recentBuy) {
    // The word must match OnConfirm: after a purchase made here the button leads on to the level,
    // while in a panel opened as bought it just closes.
    return recentBuy ? kPlayKey : kOkKey;
}

// ---- The sweep ---------------------------------------------------------------------------------

void CollectionSweepLight::Start() {
    BaseMonoBehaviour::Start();
    if (!_light) {
        // With no light there is no pass to wait for, so completion is told at once and the owner
        // can still remove the object.
        if (onComplete) onComplete();
        return;
    }
    // The pass runs between the edges of this object's own width, about its centre: a width of 800
    // moves the light from -400 to 400.
    const float half = static_cast<engine::RectTransform*>(transform())->sizeDelta().x * 0.5f;
    _light->SetAnchoredPosition({-half, 0});
    engine::Ref<CollectionSweepLight> self = this;
    Tween::DOAnchorPosX(_light.get(), half, kDuration)
        .SetEase(engine::Ease::InOutQuad)
        .SetTarget(_light.get())
        .OnComplete([self] {
            if (self && self->onComplete) self->onComplete();
        });
}

void CollectionSweepLight::OnDestroy() {
    // The tween is killed first so that it cannot go on moving the light, and dropping the
    // callback releases whatever it captured.
    if (_light) Tween::Kill(_light.get());
    onComplete = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

// ---- The panel ---------------------------------------------------------------------------------

void UnLockCollectionsUIPanel::Awake() {
    UIPanel::Awake();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { StartCloseAnim(); });
    if (_confirmBtn) AddButtonClick(_confirmBtn.get(), [this] { OnConfirm(); });
    if (_unLockSkeletonGraphic) {
        // The celebration is scaled by screen width: 1080 wide gives 1.5, 720 gives 1.0 and 1440
        // gives 2.0. It stays inactive until BuyOver.
        const float scale = static_cast<float>(engine::Screen::width()) * 1.5f / kCelebrationDesignWidth;
        _unLockSkeletonGraphic->transform()->SetLocalScale(engine::Vector3::one() * scale);
        _unLockSkeletonGraphic->SetActive(false);
    }
    if (_unLockCostText) _unLockCostText->SetText(std::to_string(ConstData::CollectionsUnlockCost));
    if (_coinBar) _coinBar->UpdateAddIconShow(false);
    const bool high = GameDataManager::Instance().QualityType == QualityType::High;
    if (high && _particles) {
        _particles->SetActive(true);
        // The backdrop effect is active from the start but transparent; BuyOver fades its group
        // in.
        if (_particlesCanvasGroup) _particlesCanvasGroup->SetAlpha(0);
    } else if (_rotateLight) {
        _rotateLight->gameObject()->SetActive(true);
        if (_rotateLightCanvasGroup) _rotateLightCanvasGroup->SetAlpha(0);
        // One full turn every 6 seconds at constant speed, repeated without end. The link ends the
        // tween together with its object, as nothing else here stops it.
        Tween::DOLocalRotate(_rotateLight.get(), {0, 0, -360}, 6.0f, engine::RotateMode::FastBeyond360)
            .SetLoops(-1)
            .SetEase(engine::Ease::Linear)
            .SetLink(_rotateLight->gameObject());
    }
}

void UnLockCollectionsUIPanel::OnEnable() {
    UIPanel::OnEnable();
    auto& e = EventManager::Instance();
    // The opener has to send the level after this registration, because the panel asks for no data
    // itself. The pairs here and in OnDisable must stay the same.
    e.RegisterEvent(EventName::UnlockCollectionSingleLevelInfo, this, &UnLockCollectionsUIPanel::OnShow);
    e.RegisterEvent(EventName::TextureLoadSuccess, this, &UnLockCollectionsUIPanel::OnTextureLoadSuccess);
}

void UnLockCollectionsUIPanel::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::UnlockCollectionSingleLevelInfo, this, &UnLockCollectionsUIPanel::OnShow);
    e.UnRegisterEvent(EventName::TextureLoadSuccess, this, &UnLockCollectionsUIPanel::OnTextureLoadSuccess);
    UIPanel::OnDisable();
}

void UnLockCollectionsUIPanel::OnDestroy() {
    // The picture slot lets go of its picture while the views can still be handed to it; only then
    // are the texture and the level data cleared.
    _picture.Release(PictureViews());
    if (_icon) _icon->SetTexture(nullptr);
    if (_bgDarkCanvasGroup) Tween::Kill(_bgDarkCanvasGroup.get());
    _loaderUnlockHande.reset();
    _levelInfoBaseData = {};
    // Reached with `_bubbling` set when the panel goes away without a purchase, since BuyOver
    // otherwise stops the animation.
    if (_bubbling && _confirmBtn) GameTools::StopBubbleAnim(_confirmBtn->transform(), _bubbleAnimData, 1.0f);
    _bubbling = false;
    UIPanel::OnDestroy();
}

LevelPictureSlot::Views UnLockCollectionsUIPanel::PictureViews() const {
    return {_icon.get(), _bgDarkCanvasGroup.get(), _loadingState.get()};
}

void UnLockCollectionsUIPanel::ShowPicture(bool withFade) {
    // ID 0 means that no level has arrived yet, so there is no picture to ask for.
    if (_levelInfoBaseData.ID != 0) _picture.Update(_levelInfoBaseData.ID, withFade, PictureViews());
}

void UnLockCollectionsUIPanel::OnTextureLoadSuccess(const EventObject& data) {
    // The pointer form of any_cast yields null for another payload type instead of throwing, so a
    // foreign payload is ignored, as are pictures of other levels.
    const auto* path = std::any_cast<std::string>(&data);
    if (!path || _levelInfoBaseData.ID == 0 ||
        !LevelPictureSlot::IsLittlePicture(_levelInfoBaseData.ID, *path))
        return;
    // Fades in only a picture that was not on view yet; one already shown is updated without a
    // second fade.
    ShowPicture(!_picture.shown());
}

void UnLockCollectionsUIPanel::OnShow(const EventObject& data) {
    const auto* payload = std::any_cast<UnlockCollectionData>(&data);
    // Only the first valid payload counts. A repeated event would otherwise restart the entrance
    // and could swap the level in the middle of a purchase.
    if (!payload || _shown) return;
    _shown = true;
    _levelInfoBaseData = payload->LevelInfo;
    _preBuyOver = payload->BuyOver;
    // The picture may not be loaded yet; OnTextureLoadSuccess then tries again when its file
    // arrives.
    ShowPicture(false);

    if (_bgCanvasGroup) {
        _bgCanvasGroup->SetAlpha(0);
        FadeTo(_bgCanvasGroup.get(), 1.0f, 0.3f);
    }
    // Everything starts transparent and each state fades in what it needs. The tip waits for
    // BuyOver, and in the bought state the coin bar and close button are never faded in.
    for (engine::CanvasGroup* group :
         {_tipCanvasGroup.get(), _coinBarCanvasGroup.get(), _closeBtnCanvasGroup.get(),
          _iconRootCanvasGroup.get(), _confirmBtnCanvasGroup.get()})
        if (group) group->SetAlpha(0);
    if (_titleRoot) {
        _titleRoot->SetLocalScale({0, 0, 0});
        Tween::DOScale(_titleRoot.get(), 1.0f, 0.3f).SetDelay(0.1f).SetTarget(_titleRoot.get());
    }
    FadeTo(_iconRootCanvasGroup.get(), 1.0f, 0.3f, 0.1f);
    FadeTo(_confirmBtnCanvasGroup.get(), 1.0f, 0.3f, _preBuyOver ? 0.3f : 0.2f);

    engine::RectTransform* confirm =
        _confirmBtn ? static_cast<engine::RectTransform*>(_confirmBtn->transform()) : nullptr;
    if (_preBuyOver) {
        // Start positions 100 below where BuyOver takes them: the picture rises from 97 to 197 and
        // the tip from -514 to -414. They must be placed before that call.
        Place(_iconRoot.get(), {0, 97});
        Place(_titleRoot.get(), {0, 97 + kTitleAbovePicture});
        Place(_tip.get(), {0, -514});
        MoveTo(confirm, {0, -111}, 0.5f, 0);
        BuyOver(false);
    } else {
        FadeTo(_coinBarCanvasGroup.get(), 1.0f, 0.3f);
        FadeTo(_closeBtnCanvasGroup.get(), 1.0f, 0.3f);
        // The offer slides the picture up from 36 to 136 and the title with it, from 486.2 to
        // 586.2, using the same duration and delay so that they move as one.
        Place(_iconRoot.get(), {0, 36});
        MoveTo(_iconRoot.get(), {0, 136}, 0.3f, 0.1f);
        Place(_titleRoot.get(), {0, 36 + kTitleAbovePicture});
        MoveTo(_titleRoot.get(), {0, 136 + kTitleAbovePicture}, 0.3f, 0.1f);
        if (confirm) {
            if (_bubbling) GameTools::StopBubbleAnim(confirm, _bubbleAnimData, 1.0f);
            _bubbleAnimData = GameTools::PlayBubbleAnim(confirm, 1.0f, -1, false, 1.0f);
            // Marks `_bubbleAnimData` as belonging to a running animation, which BuyOver or
            // OnDestroy has to stop.
            _bubbling = true;
        }
        MoveTo(confirm, {0, 70}, 0.3f, 0.2f);
        if (_unLockText) _unLockText->SetKey(collections::kUnlockButtonKey);
        if (_costText) _costText->SetText(std::to_string(ConstData::CollectionsUnlockCost));
    }
    if (_titleText) _titleText->SetKey(_levelInfoBaseData.LocalizationKey);
}

void UnLockCollectionsUIPanel::OnConfirm() {
    // Presses are ignored before the level has arrived, when there is nothing to buy, and once
    // closing has begun.
    if (_inAnim || !_shown) return;
    // Has to be tested before `_buyOver`, because BuyOver(false) sets that flag as well and the
    // press would open the difficulty choice instead of closing.
    if (_preBuyOver) {
        StartCloseAnim();
        return;
    }
    if (_buyOver) {
        // Copied for the callback, since this panel is removed right after the request and its own
        // data may be gone when the difficulty panel is ready.
        const LevelInfoBaseData level = _levelInfoBaseData;
        UIManager::Instance().ShowPanelAsync(
            collections::kDifficultyPanelName, {}, true, {}, {},
            [level](UIPanel*) { EventManager::Instance().FireObjectEvent(EventName::SelectLevelId, level); });
        UIManager::Instance().RemovePanel(collections::kUnlockPanelName, {}, false);
        return;
    }
    const int type = _levelInfoBaseData.CollectionType;
    switch (collections::BuyCollection(type)) {
        case collections::BuyResult::Bought:
            // The panel stays open to celebrate; the player leaves with a second press.
            BuyOver(true);
            return;
        case collections::BuyResult::AlreadyOwned:
            // Bought elsewhere meanwhile: nothing to pay, the level is open.
            _buyOver = true;
            // The second pass stops at the `_buyOver` branch above, so it opens the difficulty
            // choice without another purchase attempt and without the celebration.
            OnConfirm();
            return;
        case collections::BuyResult::NotEnoughGold:
            // The purchase state is left untouched, so the button can be pressed again after the
            // shop.
            collections::OpenShopForCollection(type);
            return;
        case collections::BuyResult::NotListed:
        case collections::BuyResult::NotPaid:
            return;
    }
}

void UnLockCollectionsUIPanel::BuyOver(bool recentBuy) {
    // Reached from OnShow for a group paid for beforehand and from OnConfirm after a purchase
    // here. `_buyOver` is set first, so any further press counts as made in the bought state.
    _buyOver = true;
    const collections::BuyDelays d = collections::BuyOverDelays(recentBuy);
    FadeTo(_coinBarCanvasGroup.get(), 0.0f, 0.3f);
    // The close button gives way to the confirm button, so it stops taking input at once instead
    // of remaining pressable during its fade. The back key still closes the panel.
    if (_closeBtn) _closeBtn->SetInteractable(false);
    if (_closeBtnCanvasGroup) {
        _closeBtnCanvasGroup->SetInteractable(false);
        _closeBtnCanvasGroup->SetBlocksRaycasts(false);
        FadeTo(_closeBtnCanvasGroup.get(), 0.0f, 0.3f);
    }
    engine::RectTransform* confirm =
        _confirmBtn ? static_cast<engine::RectTransform*>(_confirmBtn->transform()) : nullptr;
    if (_bubbling && confirm) GameTools::StopBubbleAnim(confirm, _bubbleAnimData, 1.0f);
    _bubbling = false;
    // Both ways in end at 197, with the title at 647.2: from 136 without delay after a purchase
    // here, from 97 after 0.1 s otherwise.
    MoveTo(_iconRoot.get(), {0, 197}, 0.5f, d.d1);
    MoveTo(_titleRoot.get(), {0, 197 + kTitleAbovePicture}, 0.5f, d.d1);
    const bool high = GameDataManager::Instance().QualityType == QualityType::High;
    FadeTo(high ? _particlesCanvasGroup.get() : _rotateLightCanvasGroup.get(), 1.0f, 0.5f, d.d1);
    FadeTo(_tipCanvasGroup.get(), 1.0f, 0.5f, d.d2);
    MoveTo(_tip.get(), {0, -414}, 0.3f, d.d2);
    MoveTo(confirm, {0, -11}, 0.5f, d.d3);
    if (_unLockCostText) _unLockCostText->gameObject()->SetActive(false);
    if (_unLockCostRoot) _unLockCostRoot->SetActive(false);
    if (_costText) _costText->gameObject()->SetActive(false);
    if (_goldIcon) _goldIcon->gameObject()->SetActive(false);
    if (_unLockText) {
        _unLockText->SetKey(collections::BoughtButtonKey(recentBuy));
        auto* word = static_cast<engine::RectTransform*>(_unLockText->transform());
        // With the price and coin hidden, the word is centred across the button; its height is
        // kept.
        word->SetAnchoredPosition({0, word->anchoredPosition().y});
    }

    // The gold and the unlock were written together by whoever took the gold; this celebrates.
    if (_unLockSkeletonGraphic) _unLockSkeletonGraphic->SetActive(true);
    UiServices::Instance().PlaySound(collections::kFinishSound);
    PlaySweep();

    const int type = _levelInfoBaseData.CollectionType;
    EventManager& events = EventManager::Instance();
    events.PostNameEvent(EventName::RefreshSingleCollectionsList);
    GameDataManager& data = GameDataManager::Instance();
    // Written and saved the first time only; later purchases find the flag set and skip the save.
    if (data.FragmentData && !data.FragmentData->HaveGetNewCollection) {
        data.FragmentData->HaveGetNewCollection = true;
        data.SaveFragmentData();
    }
    // Deferred by a frame, after the flag above is stored. The lambda captures nothing of the
    // panel, so it does not matter whether the panel still exists then.
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint, FunctionType::MyPuzzle);
    });
    events.FireValueEvent(EventName::RefreshPuzzleList, PuzzleType::Collections);
    const std::string num = std::to_string(type);
    IAnalytics& analytics = AppServices::Instance().analytics();
    analytics.LogEvent("get_collection", {{"collection_num", num}}, false);
    // With no fragment data or no list, the event is still sent, with a count of 0.
    const size_t owned = data.FragmentData && data.FragmentData->UnlockCollectionIdList
                             ? data.FragmentData->UnlockCollectionIdList->size()
                             : 0;
    analytics.LogEvent("collection_buy_success", {{"collection_num", num}, {"count", std::to_string(owned)}},
                       false);
    TextureLoadManager::Instance().CheckDownloadTexture(FileConfig::GetCollectionFaceImageId(type), true);
    VibrationController::Instance().PlayVibrationComplete();
}

void UnLockCollectionsUIPanel::PlaySweep() {
    if (!_maskBg) return;
    // Loaded on first use and kept until OnDestroy. If loading fails, only the light is lost: the
    // purchase and the rest of the celebration stand.
    if (!_loaderUnlockHande)
        _loaderUnlockHande = engine::AssetStore::Instance().Load<engine::Template>(collections::kSweepKey);
    if (!_loaderUnlockHande) {
        LogUtility::LogWarning(
            "collections: the sweep \"Spines/SkeletonGraphicSaoguang\" could not be loaded");
        return;
    }
    engine::GameObject* sweep = _loaderUnlockHande->Instantiate(_maskBg.get(), false);
    if (!sweep) return;
    sweep->transform()->SetLocalPosition({0, 0, 0});
    sweep->transform()->SetLocalScale(engine::Vector3::one() * collections::kSweepScale);
    _sweep = sweep;
    if (auto* light = sweep->GetComponent<CollectionSweepLight>()) {
        engine::Ref<engine::GameObject> self = sweep;
        // The sweep removes itself after its pass. The callback holds the sweep and not the panel,
        // so it touches no panel state.
        light->onComplete = [self] {
            if (self) engine::Destroy(self.get());
        };
    }
}

void UnLockCollectionsUIPanel::StartCloseAnim() {
    if (_inAnim) return;
    // Stays set, so a second close request is dropped and OnConfirm ignores presses during the
    // shrink.
    _inAnim = true;
    // The title becomes a child of the picture, keeping its place on screen, so that the single
    // scale tween shrinks both. This has to happen before the tween starts.
    if (_titleRoot && _iconRoot) _titleRoot->SetParent(_iconRoot.get(), true);
    if (_iconRoot) {
        Tween::DOScale(_iconRoot.get(), 0.0f, 0.3f)
            .SetEase(engine::Ease::InBack)
            .SetTarget(_iconRoot.get())
            .OnComplete([] { UIManager::Instance().RemovePanel(collections::kUnlockPanelName); });
    } else {
        // Without a picture there is no tween whose end could trigger the removal, so it is
        // requested directly.
        UIManager::Instance().RemovePanel(collections::kUnlockPanelName);
    }
    // These fades take 0.2 s and so are over before the 0.3 s shrink ends and removes the panel.
    // The button's outlines get fades of their own, inactive ones included.
    FadeTo(_confirmBtnCanvasGroup.get(), 0.0f, 0.2f);
    if (_confirmBtn)
        for (CircleOutline* shadow : _confirmBtn->gameObject()->GetComponentsInChildren<CircleOutline>(true))
            Tween::DOFade(shadow, 0.0f, 0.2f).SetTarget(shadow);
    FadeTo(_tipCanvasGroup.get(), 0.0f, 0.2f);
}

}  // namespace tessavel
