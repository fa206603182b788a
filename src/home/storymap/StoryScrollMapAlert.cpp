/*
 * Drives the scrolling list of chapters: it fits the layout to the safe area and the ad banner,
 * decides which card to focus, and handles unlocking and closing. Start shortens the viewport
 * before InitView fills _dataList and starts the list, whose factory hands each cell the address
 * of that shared data and of the grey material. A cell reports an unlock as a list index, and the
 * panel glides there and, in the first-lock case, dims everything around that card. Events can
 * close the panel or hide it without destroying it.
 */
#include "home/storymap/StoryScrollMapAlert.h"

#include <utility>

#include "base/const/AppConst.h"
#include "engine/assets/FieldIO.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ResU.h"
#include "framework/assets/ShaderManager.h"
#include "framework/ui/DOTweenU.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "home/storymap/StoryMapServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {

const SeamOwner kStoryMapSeams([] { StoryMapServices::Instance(); });

// Works relative to the current position, so calling it twice moves twice. An unset reference is
// ignored.
void MoveY(const engine::Ref<engine::RectTransform>& rt, float dy) {
    if (!rt) return;
    engine::Vector2 p = rt->anchoredPosition();
    rt->SetAnchoredPosition({p.x, p.y + dy});
}

}  // namespace

void StoryScrollMapAlert::Preload(void*, bool) {}

void StoryScrollMapAlert::SetData(bool isPhoto) {
    if (isPhoto) ShowByPhoto(true);
}

// Passing false does nothing; the overlay is taken down by the timer started here or by OnDestroy.
void StoryScrollMapAlert::ShowByPhoto(bool show) {
    if (!show || !photoAnimator) return;
    photoAnimator->gameObject()->SetActive(true);
    photoAnimator->SetEnabled(true);
    DelayTimeToDo(kPhotoSeconds, [this] { HidePhotoMask(); });
}

void StoryScrollMapAlert::HidePhotoMask() {
    if (!photoAnimator) return;
    photoAnimator->SetEnabled(false);
    photoAnimator->gameObject()->SetActive(false);
}

void StoryScrollMapAlert::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::NotifyCloseStroyScrollMapAlert, this,
                         &StoryScrollMapAlert::OnNotifyCloseStroyScrollMapAlert);
    events.RegisterEvent(EventName::UpdateStoryScrollMapAlertVisibleState, this,
                         &StoryScrollMapAlert::OnUpdateStoryScrollMapAlertVisibleState);
}

void StoryScrollMapAlert::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::NotifyCloseStroyScrollMapAlert, this,
                           &StoryScrollMapAlert::OnNotifyCloseStroyScrollMapAlert);
    events.UnRegisterEvent(EventName::UpdateStoryScrollMapAlertVisibleState, this,
                           &StoryScrollMapAlert::OnUpdateStoryScrollMapAlertVisibleState);
}

// Prefers the live banner, then the height saved in the settings record. A result of 0 means no
// height is known, and the callers then put in their own default.
float StoryScrollMapAlert::BannerHeight() {
    IMapAdBanner& banner = StoryMapServices::Instance().adBanner();
    if (banner.AdsShown()) return banner.BannerHeight();
    const auto& base = GameDataManager::Instance().BaseData;
    return base ? base->AdBannerHeight : 0.0f;
}

void StoryScrollMapAlert::Start() {
    // The material must exist before Init, since MakeCell gives the cells a pointer to it. If the
    // shader is not found, the engine's own grey material stands in.
    if (!_greyMaterial) {
        std::shared_ptr<Shader> shader = ShaderManager::Instance().GetShader(kGreyShader);
        engine::Material material = shader ? shader->material() : engine::Material::Grey(1.0f);
        material.SetFloat("_Grey", 1.0f);
        _greyMaterial = material;
    }
    // Runs before Init so that the list starts with its final viewport height.
    LayoutForSafeArea();
    Init();
    // Balanced by HelpScene_Show in OnDestroy.
    EventManager::Instance().FireNameEvent(QVObserver::HelpScene_Hide);
}

// Taking top + bottom off the height and moving the centre by half their difference lowers the
// upper edge by top and raises the lower edge by bottom. With top 60 and bottom 200, a view of
// 1770 around -75 becomes 1510 around -5, so its edges go from 810 and -960 to 750 and -760. The
// changes are relative, so this must run only once per panel.
void StoryScrollMapAlert::LayoutForSafeArea() {
    const float top = GameTools::GetSafeAreaTopHeight();
    const float banner = BannerHeight();
    // The list ends above the bottom button, so the button never covers the last card's caption.
    const float bottom = (banner == 0 ? kDefaultBannerHeight : banner) + kBottomButtonRoom;
    if (scrollView) {
        engine::Vector2 size = scrollView->sizeDelta();
        scrollView->SetSizeDelta({size.x, size.y - (top + bottom)});
        MoveY(scrollView, -top / 2 + bottom / 2);
    }
    MoveY(cameraBg, -top);
    MoveY(cameraFront, -top);
    if (closeBtn) MoveY(engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(closeBtn->transform())), -top);
    if (topBtn) MoveY(engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(topBtn->transform())), -top);
}

void StoryScrollMapAlert::OnAdBannerHeightUpdate(const EventObject&) {
    // The bottom button follows the banner; the list keeps the height it was laid out with.
    if (!bottomBtn) return;
    const float banner = BannerHeight();
    engine::Vector3 p = bottomBtn->transform()->localPosition();
    // Takes off the previous raise before adding the new one, so updates do not pile up. With a
    // raise of 104 for a banner of 100, a new height of 150 lifts the button by 154 - 104 = 50.
    // _bottomRaise must always hold what is currently applied.
    bottomBtn->transform()->SetLocalPosition({0, p.y - _bottomRaise + (banner == 0 ? kBottomRaiseNoBanner : banner + 4), 0});
    _bottomRaise = banner == 0 ? kBottomRaiseNoBanner : banner + 4;
}

void StoryScrollMapAlert::Init() {
    InitView();
    if (closeBtn) AddButtonClick(closeBtn.get(), [this] { OnCloseBtnClick(); });
}

void StoryScrollMapAlert::InitView() {
    if (bottomBtn) {
        const float banner = BannerHeight();
        _bottomRaise = banner == 0 ? kBottomRaiseNoBanner : banner + 4;
        engine::Vector3 p = bottomBtn->transform()->localPosition();
        bottomBtn->transform()->SetLocalPosition({0, p.y + _bottomRaise, 0});
    }
    if (blackMask) blackMask->gameObject()->SetActive(false);

    const HelpGameData* help = GameDataManager::Instance().HelpGameData();
    const int s = help ? help->mCurrentHelpSceneId : 1;
    const bool done = help && help->IsCurSceneHadDecoratedFinished(-1);
    int c = kLastChapter;
    // True when the current scene is still the first one and it is fully decorated. The list then
    // gets one more entry, and the player's scrolling is turned off.
    isFirstLock = s == 1 && done;
    if (isFirstLock) c = kLastChapter + 1;
    if (scrollRinglist) scrollRinglist->SetScrollRectEnable(!isFirstLock);

    _dataList.clear();
    _dataList.push_back(-1);
    // If kLastChapter were 5, the list would be -1, 5, 4, 3, 2, 1, and in the first-lock case -1,
    // 5, 4, 3, 2, 1, 0. Either way chapter n sits at index kLastChapter + 1 - n.
    for (int k = c; k >= 1; --k) _dataList.push_back(isFirstLock ? k - 1 : k);
    const int d = c - s;

    if (!scrollRinglist) return;
    // The data is complete before this call, because the factory passes the cells the address of
    // _dataList and not a copy.
    scrollRinglist->Init(static_cast<int>(_dataList.size()), [this](engine::GameObject* go) { return MakeCell(go); },
                         kTipCd);
    scrollRinglist->SetTipDisableCallback([this](engine::GameObject* icon) { SetScrollTipDisable(icon); });

    const bool played = GameDataManager::Instance().IsHadPlayedHGScrollMapUnlockAni();
    // f is kept at 1 or more, so the f - 1 below cannot go under index 0. If kLastChapter were 5
    // and scene 2 unfinished, d = 3, f = 3 and the focus is 4, the entry for chapter 2. In the
    // first-lock case d = 5 and the focus is 5, the entry for chapter 1.
    const int f = d >= 2 ? d : 1;
    int focus;
    if (f <= kLastChapter - 2 && !played)
        focus = s == kLastChapter ? f : f + 1;
    else if (done)
        focus = s != 1 ? f - 1 : f;
    else
        focus = f + 1;
    scrollRinglist->SetSeletedIndex(focus);
    scrollRinglist->SkipToIndex(focus);
    if (s == kLastChapter) EventManager::Instance().FireNameEvent(QVObserver::MainSceneUI_RefreshHelpBtn);
}

RingCell* StoryScrollMapAlert::MakeCell(engine::GameObject* go) {
    auto* cell = go ? go->GetComponent<StoryScrollMapCell>() : nullptr;
    if (!cell) return nullptr;
    cell->SetUnLockCallback(UnLockCallback());
    cell->loadSprite = loadSprite;
    // The cell receives pointers into this panel and does not own them; the material is null if
    // Start made none.
    cell->SetDataList(&_dataList, isFirstLock, _greyMaterial ? &*_greyMaterial : nullptr);
    return cell;
}

// Created on first use and then shared by all cells. It holds a Ref and checks it, so a call that
// arrives after the panel is gone does nothing.
const std::function<void(int)>& StoryScrollMapAlert::UnLockCallback() {
    if (!unLockCallback) unLockCallback = [self = engine::Ref<StoryScrollMapAlert>(this)](int idx) {
        if (self) self->MoveToIndex(idx);
    };
    return unLockCallback;
}

void StoryScrollMapAlert::MoveToIndex(int idx) {
    DelayTimeToDo(kGlideDelay, [this, idx] {
        if (scrollRinglist) scrollRinglist->MoveToIndex(idx, true);
        // The second delay starts when the glide starts, so the dimming comes kGlideDelay +
        // kDimDelay after the unlock.
        DelayTimeToDo(kDimDelay, [this, idx] {
            if (isFirstLock) DimTo(idx);
        });
    });
}

void StoryScrollMapAlert::DimTo(int idx) {
    if (!blackMask) return;
    _dimming = true;
    blackMask->gameObject()->SetActive(true);
    // Reset to transparent before the fade, so the mask does not flash at an earlier alpha.
    blackMask->SetColor({0, 0, 0, 0});
    DOTweenUEx::DOColorU(blackMask.get(), {0, 0, 0, kDimAlpha}, kDimFade);
    RingCell* cell = scrollRinglist ? scrollRinglist->GetItemAt(idx) : nullptr;
    // As a child of the mask the card is drawn over the darkness while everything else is under
    // it. Keeping the world position stops it from jumping when its parent changes.
    if (cell) cell->transform()->SetParent(blackMask->transform(), true);
}

void StoryScrollMapAlert::SetScrollTipDisable(engine::GameObject* icon) {
    if (!icon) return;
    auto* group = icon->GetOrAddComponent<engine::CanvasGroup>();
    DOTweenUEx::DOFadeU(group, 0, 0.3f).OnComplete([icon = engine::Ref<engine::GameObject>(icon)] {
        if (!icon) return;
        // Hidden first and only then set back to full alpha, so the tip does not flash up, yet is
        // visible the next time it is activated.
        icon->SetActive(false);
        if (auto* g = icon->GetComponent<engine::CanvasGroup>()) g->SetAlpha(1);
    });
}

void StoryScrollMapAlert::SaveSprites(const std::string& path, engine::Sprite* sprite) {
    if (!sprite) {
        if (AppConst::LogOpen) LogUtility::LogError("加载装修场景插图出错 “" + path + "”");
        ResU::UnloadAsset(path);
        return;
    }
    spriteDic[path] = sprite;
    auto waiting = loadActionDic.find(path);
    if (waiting == loadActionDic.end()) return;
    // The callback is moved out and its entry erased before it runs, so it may register a new wait
    // for the same path without disturbing this one.
    auto callback = std::move(waiting->second);
    loadActionDic.erase(waiting);
    if (callback) callback(path, sprite);
}

void StoryScrollMapAlert::OnCloseBtnClick() {
    EventManager& events = EventManager::Instance();
    events.FireNameEvent(QVObserver::StoryScrollMap_ClickCloseBtn);
    const HelpGameData* help = GameDataManager::Instance().HelpGameData();
    if (help && help->mHelpModule) events.FireNameEvent(QVObserver::HelpGame_ShowMaxUnlockSceneDecorateBtns);
    if (onCloseCall) {
        // Cleared before the call, so a callback that leads back to closing cannot run a second
        // time.
        auto call = std::move(onCloseCall);
        onCloseCall = nullptr;
        call();
    }
    UIManager& ui = UIManager::Instance();
    if (!DelayClose) {
        ui.RemovePanel(kPanelName);
        return;
    }
    // The blocker swallows touches during the delay, so nothing on the closing map can be pressed.
    ui.ShowPanel(kIgnoreTouchPanel, {}, false);
    // Not owned by the panel: the blocker goes even if the map is destroyed meanwhile.
    DelayTaskManager::Instance().DelayToDo(kCloseDelay, [] {
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        UIManager::Instance().RemovePanel(kPanelName);
    });
}

void StoryScrollMapAlert::DoKeyBack(int64_t) {
    OnCloseBtnClick();
}

// Closes at once: neither the close callback nor the click events are triggered on this route.
void StoryScrollMapAlert::OnNotifyCloseStroyScrollMapAlert(const EventObject&) {
    UIManager::Instance().RemovePanel(kPanelName);
}

void StoryScrollMapAlert::OnUpdateStoryScrollMapAlertVisibleState(const bool& visible) {
    // Only the content and the backdrop are switched off, never the panel's own object.
    // Deactivating that would run OnDisable, and the event that shows the map again would no
    // longer be heard.
    if (rootObj) rootObj->SetActive(visible);
    if (_bg) _bg->gameObject()->SetActive(visible);
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) {
        group->SetInteractable(visible);
        group->SetBlocksRaycasts(visible);
    }
    if (visible)
        UIManager::Instance().RegisterOnKeyBack(this);
    else
        UIManager::Instance().UnRegisterOnKeyBack(this);
}

// The sprite entries are dropped together with the assets they came from, and so are callbacks
// still waiting for a load.
void StoryScrollMapAlert::UnloadAssets() {
    for (const std::string& key : resPaths) ResU::UnloadAsset(key);
    resPaths.clear();
    loadActionDic.clear();
    spriteDic.clear();
}

// The callbacks are released without being called, and the base class goes last, after the panel
// has finished with its own state.
void StoryScrollMapAlert::OnDestroy() {
    _greyMaterial.reset();
    UnloadAssets();
    HidePhotoMask();
    onCloseCall = nullptr;
    unLockCallback = nullptr;
    EventManager::Instance().FireNameEvent(QVObserver::HelpScene_Show);
    UIPanel::OnDestroy();
}

// Names each reference that BuildStoryMapPanel wires, so a new one added there belongs here too.
// The chapter list, the callbacks and the grey material are left out because they are made again
// at run time.
void StoryScrollMapAlert::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("rootObj", rootObj);
    v.Field("_bg", _bg);
    v.Field("cameraBg", cameraBg);
    v.Field("scrollView", scrollView);
    v.Field("cameraFront", cameraFront);
    v.Field("scrollRinglist", scrollRinglist);
    v.Field("closeBtn", closeBtn);
    v.Field("topBtn", topBtn);
    v.Field("bottomBtn", bottomBtn);
    v.Field("photoAnimator", photoAnimator);
    v.Field("blackMask", blackMask);
    v.Field("isFirstLock", isFirstLock);
    v.Field("DelayClose", DelayClose);
}

}  // namespace tessavel
