/*
 * Runs the merge board screen on top of the state held by the merge manager: Start dresses and
 * fills the board once, then Update drives it frame by frame. A cell view is addressed by its
 * position in newMergeItems, and the same index selects its data in the manager. Differences
 * between board variants are settled through _strategy, with one per-frame path for Farm and
 * another for the rest. Work noticed along the way waits in _unlockIdList, _openGiftPanel and
 * _unlockNewArea until this is the single main panel. While _lock is locked, idle guidance and
 * automatic moves pause. Callbacks given to DelayTimeToDo and DelayFrameToDo test a Ref to the
 * panel first, since it may be gone when they run.
 */
#include "events/merge_boards/MergeBoardPanel.h"

#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/ImageWidgets.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/services/AudioManager.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

constexpr const char* kShinyStar = "SoundCommon/ShinyStar";

}  // namespace

// The base fields are visited first. newMergeItems is not among the fields here, so Awake fills it
// from the children of _cellsRoot when it is empty.
void MergeBoardPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_moveBgRoot", _moveBgRoot);
    v.Field("_cellsRoot", _cellsRoot);
    v.Field("_coinBarRoot", _coinBarRoot);
    v.Field("_coinBarScript", _coinBarScript);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_helpBtn", _helpBtn);
    v.Field("_giftBtn", _giftBtn);
    v.Field("_boxBtn", _boxBtn);
    v.Field("_bookBtn", _bookBtn);
    v.Field("sliderEff", sliderEff);
    v.Field("getTip", getTip);
    v.Field("_boxCountText", _boxCountText);
    v.Field("_cutdownText", _cutdownText);
    v.Field("BoxParticle", BoxParticle);
    v.Field("side", side);
    v.Field("_bgImage", _bgImage);
    v.Field("_headerImage", _headerImage);
    v.Field("_sideImage", _sideImage);
    v.Field("_boxIconImage", _boxIconImage);
    v.Field("_boxItemId", _boxItemId);
    v.Field("_boxCountTrans", _boxCountTrans);
    v.Field("_buyBoxIcon", _buyBoxIcon);
    v.Field("_boxBtnLockRoot", _boxBtnLockRoot);
    v.Field("_flyItemRoot", _flyItemRoot);
    v.Field("_saveCellBtn", _saveCellBtn);
    v.Field("_poolRoot", _poolRoot);
    v.Field("getTipCG", getTipCG);
    v.Field("getTipBg", getTipBg);
    v.Field("_goldLightBg", _goldLightBg);
    v.Field("txtDiamondNum", txtDiamondNum);
    v.Field("_getTipPopBtn", _getTipPopBtn);
    v.Field("_getTipBuyBtn", _getTipBuyBtn);
    v.Field("_getTipCloseBtn", _getTipCloseBtn);
    v.Field("_coinEffect", _coinEffect);
    v.Field("_goldLightPrefab", _goldLightPrefab);
    v.Field("slider", slider);
    v.Field("content", content);
    v.Field("contentRect", contentRect);
    v.Field("_timePointer", _timePointer);
    v.Field("_bookProgressText", _bookProgressText);
    v.Field("_bookRedPoint", _bookRedPoint);
    v.Field("_buyBoxBtn", _buyBoxBtn);
    v.Field("_tipText", _tipText);
    v.Field("_progressGiftBtn", _progressGiftBtn);
    v.Field("_giftCutdownText", _giftCutdownText);
    v.Field("_progressGiftCutdownText", _progressGiftCutdownText);
    v.Field("_progressGiftCanGetAwardCountText", _progressGiftCanGetAwardCountText);
    v.Field("_progressGiftRedPoint", _progressGiftRedPoint);
}

void MergeBoardPanel::Awake() {
    UIPanel::Awake();
    if (!newMergeItems.empty() || !_cellsRoot) return;
    // Children without a MergeItemView are skipped, so a cell index counts views rather than
    // children. Child order therefore decides which saved cell a view shows, and reordering
    // children under _cellsRoot would move items to other places.
    for (int i = 0; i < _cellsRoot->childCount(); ++i)
        if (auto* item = _cellsRoot->GetChild(i)->gameObject()->GetComponent<MergeItemView>()) newMergeItems.emplace_back(item);
}

// An id of -1 marks a blank cell; null entries count as neither blank nor filled.
bool MergeBoardPanel::HaveBlankCell() const {
    for (const auto& item : newMergeItems)
        if (item && item->GetId() == -1) return true;
    return false;
}

void MergeBoardPanel::ClickWhenFree(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    engine::Ref<MergeBoardPanel> self(this);
    // The free check happens at click time, not at binding, so a click made while the board is
    // busy is dropped rather than queued. The Ref is tested before the action runs, which is what
    // lets the actions in BindButtons capture a bare this.
    AddButtonClick(button, [self, action = std::move(action)] {
        MergeBoardPanel* p = self.get();
        if (p && p->CanTouchAndDrag()) action();
    });
}

void MergeBoardPanel::BindButtons() {
    ClickWhenFree(_closeBtn.get(), [this] { CheckReceiveAward(); });
    ClickWhenFree(_helpBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kTipPanel); });
    ClickWhenFree(_bookBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kBookPanel); });
    ClickWhenFree(_giftBtn.get(), [] { UIManager::Instance().ShowPanelAsync(kGiftPanel); });
    ClickWhenFree(_boxBtn.get(), [this] { OnClickBox(); });
}

// Loads the pictures of the current theme through a SpriteKeeper on this object, adding one if
// none is there. Start calls this before UpdateUI, so the cover sprites are already on the views
// when their Init runs.
void MergeBoardPanel::DressThemePictures() {
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
    const std::string folder =
        std::string(MergeItemView::kPictureFolder) + std::to_string(LoopActivityManager::Instance().GetThemeId()) + "/";
    auto put = [&](engine::Image* image, const char* name) {
        if (!image) return;
        engine::Sprite* sprite = keeper->Keep(folder + name);
        image->SetSprite(sprite);
        // A picture that did not load leaves its image fully transparent, and a later success
        // restores white, which shows the sprite in its own colours.
        image->SetColor(sprite ? engine::Color::white() : engine::Color::clear());
    };
    put(_bgImage.get(), "merge_board_bg");
    put(_headerImage.get(), "merge_board_header");
    put(_sideImage.get(), "merge_select_frame");
    if (_boxIconImage) {
        // The box icon follows the item id, not the theme folder: its key comes from the manager
        // and is placed under "Assets/". An empty key skips the load and hides the icon.
        const std::string box = Merge().GetItemSpriteKey(_boxItemId);
        engine::Sprite* sprite = box.empty() ? nullptr : keeper->Keep("Assets/" + box);
        _boxIconImage->SetSprite(sprite);
        _boxIconImage->SetColor(sprite ? engine::Color::white() : engine::Color::clear());
    }
    engine::Sprite* star = keeper->Keep(folder + "merge_high_state");
    engine::Sprite* covers[2] = {keeper->Keep(folder + "merge_cover_1"), keeper->Keep(folder + "merge_cover_2")};
    std::vector<MergeItemView*> views;
    if (_cellsRoot)
        for (int i = 0; i < _cellsRoot->childCount(); ++i)
            if (auto* v = _cellsRoot->GetChild(i)->gameObject()->GetComponent<MergeItemView>()) views.push_back(v);
    for (MergeItemView* view : views) {
        view->_coverSprites[0] = covers[0];
        view->_coverSprites[1] = covers[1];
        // The covers are assigned before this test, so a view without a parentTransform still gets
        // them and only misses the star picture.
        if (!view->parentTransform) continue;
        engine::Transform* high = view->parentTransform->Find(std::string(MergeItemView::kIconName) + "/" +
                                                              MergeItemView::kHighStateName);
        if (auto* image = high ? high->gameObject()->GetComponent<engine::Image>() : nullptr) {
            image->SetSprite(star);
            image->SetColor(star ? engine::Color::white() : engine::Color::clear());
        }
    }
}

void MergeBoardPanel::Start() {
    // Kept because later steps ask the UI manager whether the panel opened under this name is the
    // single main one, and ClosePanel derives the name to remove from it.
    _panelNameOpened = panelName();
    DressThemePictures();
    DressMoveEffects();
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    if (_coinBarRoot) _coinBarRoot->gameObject()->SetActive(false);
    BindButtons();
    BindTip();
    if (getTip) getTip->SetActive(false);
    if (sliderEff) sliderEff->SetActive(false);
    StartStrip();
    InitVariant();
    RebuildBoxLists();
    UpdateBoxCount(false);
    // From here on _strategy is dereferenced without a null test, so it has to be set by this
    // point.
    UpdateBg();
    UpdateUI();
    // The egg board places its strip after its layout step.
    if (_strategy->variant() != mergeboard::Variant::Egg) SetSliderPosX(false, false, false);
    OnUpdateBookProgress();
    InvokeRepeating("UpdateTime", [this] { UpdateTime(); }, 0.0f, 1.0f);
    if (_strategy->variant() != mergeboard::Variant::Farm) {
        engine::Ref<MergeBoardPanel> me(this);
        DelayTimeToDo(0.5f, [me] {
            if (MergeBoardPanel* p = me.get()) p->OnStartDelayedCheck();
        });
    }
    // Held for the panel's lifetime; OnDestroy releases it under the same key, and only if this
    // load gave something.
    _getPropItem = engine::AssetStore::Instance().Load(kGetPropItemKey);
    if (const LoopActivityData* row = LoopActivityManager::Instance().GetLoopActivityData())
        TextureLoadManager::Instance().CheckDownloadTexture(row->PictureId, true);
    engine::Ref<MergeBoardPanel> self(this);
    // Exactly one opening is chosen, in this order: unfinished tutorial, Farm board, a door ready
    // to open, then the ordinary start. Only the last one may ask for the gift panel, so that
    // panel does not compete with a guide or a door opening.
    if (Merge().GuideStep() < kTutorialEndStep) {
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
        DelayTimeToDo(0.5f, [self] {
            // The touch blocker is removed before the board is tested, so taking it down does not
            // depend on the board still existing.
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            if (MergeBoardPanel* p = self.get()) {
                // The farm keeps its coin bar hidden through the tutorial.
                if (p->_strategy->variant() != mergeboard::Variant::Farm && p->_coinBarRoot)
                    p->_coinBarRoot->gameObject()->SetActive(true);
                p->ShowGuide(Merge().GuideStep());
            }
        });
    } else if (_strategy->variant() == mergeboard::Variant::Farm) {
        DelayTimeToDo(0.5f, [self] {
            if (MergeBoardPanel* p = self.get(); p && p->_coinBarRoot) p->_coinBarRoot->gameObject()->SetActive(true);
        });
    } else if (StartsWithOpenDoor()) {
        // A door that can open in the first room opens before anything else.
        UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
        if (_coinBarRoot) _coinBarRoot->gameObject()->SetActive(true);
        DelayTimeToDo(0.5f, [self] {
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            if (MergeBoardPanel* p = self.get()) p->ShowOpenDoor();
        });
    } else {
        if (_coinBarRoot) _coinBarRoot->gameObject()->SetActive(true);
        // The stored time is the start of the day on which the gift panel last opened by itself.
        // If it equals today's start, the comparison is false and nothing opens; once the next day
        // begins, today's start is larger and the panel is due again. Here it is only requested,
        // and StepEggDoor opens it when the board is free.
        if (!Merge().HaveBuyProgressVip() && Merge().LastShowProgressGiftTime() < TimeUtility::GetTodayStartTimestamp())
            _openGiftPanel = true;
    }
    if (_strategy->variant() != mergeboard::Variant::Farm) {
        Merge().CheckCanGetProgressAwardCount(false);
        UpdatePrigressGiftRedPoint();
    }
}

// Loads all cells again from the manager's data, so it can serve as a full refresh as well as the
// first fill. A null view is skipped without shifting the indices of those after it.
void MergeBoardPanel::UpdateUI() {
    for (size_t i = 0; i < newMergeItems.size(); ++i) {
        MergeItemView* item = newMergeItems[i].get();
        if (!item) continue;
        const NewMergeCellData cell = Merge().GetCellData(int(i));
        item->Init(this, int(i), cell.ItemId, cell.Time, cell.WaitJumpCount, cell.HaveContainInfo);
    }
    if (_strategy->variant() == mergeboard::Variant::Egg) {
        engine::Ref<MergeBoardPanel> self(this);
        // The Egg strip is positioned three frames later, once layout has had time to run; the
        // other variants are positioned directly in Start.
        DelayFrameToDo(3, [self] {
            if (MergeBoardPanel* p = self.get()) p->SetSliderPosX(false, false, false);
        });
    }
    UpdateSliderIcon(false, {});
    UpdateTipText();
    AfterUpdateUI();
}

void MergeBoardPanel::UpdateBg() {
    if (!_moveBgRoot) return;
    for (int k = 0; k < _moveBgRoot->childCount(); ++k)
        if (auto* image = _moveBgRoot->GetChild(k)->gameObject()->GetComponent<engine::Image>())
            image->SetColor(_strategy->TileColour(k));
}

void MergeBoardPanel::Update() {
    Step(engine::Time::deltaTime());
}

void MergeBoardPanel::Step(float dt) {
    // This is true for as long as a finger or the button is held, so OnScreenTouched runs on each
    // frame of a hold, and it runs before the variant's step.
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0)) OnScreenTouched();
    if (_strategy->variant() == mergeboard::Variant::Farm) StepFarm(dt);
    else StepEggDoor(dt);
}

// The lock is tested before _stopUpdate, so it keeps being stepped even while updates are stopped.
// Unlock entries and the gift panel are not handled on this path.
void MergeBoardPanel::StepFarm(float dt) {
    if (_lock.locked()) {
        // When Step returns true the idle count starts again from zero, so time gathered before
        // the lock does not trigger a guide straight afterwards. The frame still ends here, and
        // idle counting resumes on the next one.
        if (_lock.Step(dt)) timeDown_ = 0.0f;
        return;
    }
    if (_stopUpdate) return;
    const bool alone = UIManager::Instance().CheckIsMainSinglePanel(_panelNameOpened);
    if (mergeboard::IdleStep(timeDown_, dt, alone, _inAutoGuide)) CheckAutoGuide();
}

// The order matters: pending announcements come first, then the lock, the door check, the idle
// timer and finally automatic moves. Each early return keeps the later stages from running in that
// frame. The value of alone is taken once at the top and serves the whole step.
void MergeBoardPanel::StepEggDoor(float dt) {
    const bool alone = UIManager::Instance().CheckIsMainSinglePanel(_panelNameOpened);
    if (alone && CanTouchAndDrag()) {
        // Entries already unlocked are discarded until a new one is found, and only that one is
        // shown. With a known id followed by two new ones, the first pass drops the known id,
        // shows the second entry and leaves the third queued for a later frame when the board is
        // alone and free again.
        while (!_unlockIdList.empty()) {
            const MergeUnlockIdData entry = _unlockIdList.front();
            _unlockIdList.pop_front();
            // Tested before the already-unlocked check, so on the Egg board even an entry that is
            // then skipped can raise the new-area flag.
            if (_strategy->variant() == mergeboard::Variant::Egg && CheckUnlockNewArea(entry.Id)) _unlockNewArea = true;
            if (Merge().CheckUnlock(entry.Id)) continue;
            ShowGetNewItem(entry.Id, entry.Position);
            break;
        }
        if (_openGiftPanel) {
            _openGiftPanel = false;
            UIManager::Instance().ShowPanelAsync(kProgressGiftPanel);
            const std::int64_t today = TimeUtility::GetTodayStartTimestamp();
            Merge().SetLastAutoShowBuyBoxTime(today);
            // Storing today's start is what makes the comparison in Start fail for the rest of the
            // day.
            Merge().SetLastShowProgressGiftTime(today);
        }
    }
    if (_lock.locked()) {
        if (_lock.Step(dt)) timeDown_ = 0.0f;
        return;
    }
    // A pending door unlock ends the step, so neither the idle timer nor automatic moves advance
    // meanwhile.
    if (CheckDoorUnlockPending()) return;
    if (_stopUpdate) return;
    if (alone && !_inAutoGuide) {
        timeDown_ += dt;
        if (timeDown_ > 3.0f) {
            const float needTime = mergeboard::IdleNeedTime(Merge().GuideStep());
            // Past three seconds CheckAutoGuide is asked on each idle frame and returns the limit
            // to compare against. If it returns 5 at 3.2 seconds, counting goes on; at 5.1 the
            // count returns to zero.
            if (timeDown_ > CheckAutoGuide(timeDown_, needTime)) timeDown_ = 0.0f;
        }
    } else {
        timeDown_ = 0.0f;
    }
    if (!alone) return;
    if (_unlockNewArea) {
        // Cleared before the call, so one raised flag leads to one step into the next area. On
        // such a frame the automatic jump is left out.
        _unlockNewArea = false;
        OnEnterNextStepNow();
    } else {
        ClickAutoJumpCell();
    }
}

void MergeBoardPanel::OnStartDelayedCheck() {
    EventManager::Instance().PostNameEvent(EventName::CheckShowGetProgressAward);
}

void MergeBoardPanel::OnEnable() {
    // The flag keeps registration and removal paired: repeated enables do not register the
    // handlers twice, and a disable without an enable does nothing.
    if (_listening) return;
    _listening = true;
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateNewMergeItemCount, this, &MergeBoardPanel::OnUpdateNewMergeItemCount);
    events.RegisterEvent(EventName::UpdateBookProgress, this, &MergeBoardPanel::OnUpdateBookProgressEvent);
    events.RegisterEvent(EventName::NewMergeReceiveBox, this, &MergeBoardPanel::OnNewMergeReceiveBox);
    // The developer panel's items reach only a developer build.
    _forceAddHeard = AppConst::DebugMode;
    if (_forceAddHeard) events.RegisterEvent(EventName::ForceAddItem, this, &MergeBoardPanel::OnForceAddItem);
    RegisterVariantEvents();
}

void MergeBoardPanel::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateNewMergeItemCount, this, &MergeBoardPanel::OnUpdateNewMergeItemCount);
    events.UnRegisterEvent(EventName::UpdateBookProgress, this, &MergeBoardPanel::OnUpdateBookProgressEvent);
    events.UnRegisterEvent(EventName::NewMergeReceiveBox, this, &MergeBoardPanel::OnNewMergeReceiveBox);
    if (_forceAddHeard) events.UnRegisterEvent(EventName::ForceAddItem, this, &MergeBoardPanel::OnForceAddItem);
    _forceAddHeard = false;
    UnRegisterVariantEvents();
}

// Places the requested item in a randomly chosen blank cell, and does nothing when the board is
// full.
void MergeBoardPanel::OnForceAddItem(const int& id) {
    std::vector<MergeItemView*> empty;
    for (const auto& item : newMergeItems)
        if (item && item->GetId() == -1) empty.push_back(item.get());
    if (empty.empty()) return;
    MergeItemView* chosen = empty[size_t(RandomU::randomInt(int(empty.size()) - 1))];
    chosen->ChangeIcon(id, 0, false, 0, false);
    // The new item flies in from the box button, or from the panel's own position when there is no
    // such button.
    const engine::Vector3 from = _boxBtn ? _boxBtn->transform()->position() : transform()->position();
    chosen->CreateInit(from, true);
}

void MergeBoardPanel::ShowCoinBar(std::function<void()> callback) {
    if (!_coinBarRoot) return;
    // Show and hide drive the same y value through one tween member, so the running slide is
    // stopped first; otherwise two tweens would pull the bar in different directions.
    _coinBarTween.Kill();
    engine::RectTransform* bar = _coinBarRoot.get();
    const float y = mergeboard::CoinBarShownY(GameTools::GetSafeAreaTopHeight());
    _coinBarTween = engine::Tween::To([bar] { return bar->anchoredPosition().y; },
                                      [bar](float v) { bar->SetAnchoredPosition({bar->anchoredPosition().x, v}); }, y,
                                      mergeboard::kCoinBarSlide);
    // The tween's functions hold a bare pointer to the bar, so the tween is tied to the bar's
    // object; OnDestroy kills it as well.
    _coinBarTween.SetLink(bar->gameObject());
    if (callback) _coinBarTween.OnComplete(std::move(callback));
}

void MergeBoardPanel::HideCoinBar() {
    if (!_coinBarRoot) return;
    _coinBarTween.Kill();
    // Measured from the top edge like the shown place, so the bar leaves the screen rather than
    // parking over the board.
    engine::RectTransform* bar = _coinBarRoot.get();
    _coinBarTween = engine::Tween::To([bar] { return bar->anchoredPosition().y; },
                                      [bar](float v) { bar->SetAnchoredPosition({bar->anchoredPosition().x, v}); },
                                      mergeboard::CoinBarHiddenY(GameTools::GetSafeAreaTopHeight()), mergeboard::kCoinBarSlide);
    _coinBarTween.SetLink(bar->gameObject());
}

void MergeBoardPanel::OpenNewPage(int itemId, engine::Vector3 position, std::function<void()> callback) {
    StartCoroutine(OpenNewPageRoutine(itemId, position, std::move(callback)));
}

// The parameters are taken by value because the coroutine outlives its caller's statement:
// references could dangle after the wait. Whether or not a page is shown, the flow ends in
// OnClickNewContinue, either directly or when the page closes.
engine::Routine MergeBoardPanel::OpenNewPageRoutine(int itemId, engine::Vector3 position,
                                                    std::function<void()> callback) {
    co_await engine::Wait::Seconds(mergeboard::NewPageWait(isNeedCreateAniReward));
    // Recorded before asking whether a page opens, so an item without a page is registered as
    // unlocked too.
    Merge().AddNewUnlockId(itemId);
    AudioManager::Instance().PlaySound(kShinyStar);
    if (!_strategy->NewPageOpens(itemId)) {
        OnClickNewContinue(itemId, position, std::move(callback));
        co_return;
    }
    UIManager& panels = UIManager::Instance();
    panels.RemovePanel(kSingleHandGuide);
    engine::Ref<MergeBoardPanel> self(this);
    // The callback is copied into the close handler rather than moved, because the branch for a
    // missing page below still needs it.
    UIPanel* page = panels.ShowPanel(kNewItemPanel, {}, true, {}, [self, itemId, position, callback] {
        if (MergeBoardPanel* p = self.get()) p->OnClickNewContinue(itemId, position, callback);
    });
    if (!page) {
        // Without its page the board must not wait for a close that never comes.
        OnClickNewContinue(itemId, position, std::move(callback));
        co_return;
    }
    // Sent only once a page exists; both paths that continue without one have already returned.
    EventManager::Instance().FireValueEvent(EventName::UpdateNewMergeItem, itemId);
    if (_strategy->variant() == mergeboard::Variant::Farm && itemId == mergeboard::kFarmPageLeavingId) {
        DelayTimeToDo(mergeboard::kPageLeavingDelay, [self] {
            MergeBoardPanel* p = self.get();
            if (!p) return;
            for (const auto& item : p->newMergeItems) {
                if (!item || item->GetId() != mergeboard::kFarmPageLeavingId) continue;
                const NewMergeCellData cell = Merge().GetCellData(item->gridID());
                // Covered cells and cells in areas not yet unlocked are passed over: with area 2
                // as the highest unlocked, an item in area 3 stays. The first reachable match is
                // removed and the search ends, so one page takes away at most one item.
                if (cell.CoverCount > 0 || cell.AreaId > Merge().HaveUnlockAreaId()) continue;
                // Taken off the board with its leaving animation.
                item->Die();
                break;
            }
        });
    }
}

void MergeBoardPanel::CheckReceiveAward() {
    // A true result means the end of the activity has been dealt with there, so the ordinary close
    // is skipped.
    if (CheckActivityEnd(true)) return;
    ClosePanel();
}

void MergeBoardPanel::DoKeyBack(std::int64_t) {
    // The back key obeys the same free-board condition as the close button.
    if (CanTouchAndDrag()) CheckReceiveAward();
}

void MergeBoardPanel::ClosePanel() {
    if (_coinBarRoot) _coinBarRoot->gameObject()->SetActive(false);
    EventManager::Instance().FireValueEvent(EventName::UpdateHelpGameVisibleState, true);
    // The strategy may answer with an empty name; the coin bar is then hidden and the event sent,
    // but no panel is removed here.
    const std::string name = _strategy->CloseName(_panelNameOpened);
    if (!name.empty()) UIManager::Instance().RemovePanel(name);
}

void MergeBoardPanel::OnDestroy() {
    if (_getPropItem) engine::AssetStore::Instance().Release(kGetPropItemKey);
    _getPropItem.reset();
    _coinBarTween.Kill();
    AudioManager::Instance().ClearSound();
    if (CloseCallback) {
        // Moved out and cleared before it is called, so the callback runs once even if it leads
        // back to this panel.
        Action close = std::move(CloseCallback);
        CloseCallback = nullptr;
        close();
    }
    // Comes after the prop asset is released and the close callback has run, so whatever they let
    // go of can be unloaded in the same pass.
    engine::AssetStore::Instance().UnloadUnusedAssets();
    EventManager::Instance().PostNameEvent(EventName::BackToMain);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
