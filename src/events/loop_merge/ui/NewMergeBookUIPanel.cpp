/*
 * Drives the merge event's collection book and the page shown for a first-time item. The panel
 * dresses itself for the theme, then builds a stack of blocks, one for a reward page, and each
 * block builds the cells of its items. A tap on a cell records its coin and lets the panel pay it;
 * the cell's callback then moves the block's bar and, once the page can be paid, starts the page's
 * reward. A single award is handled by the block, a gift box by the panel, and both end by
 * refreshing the state and scrolling on. What is made, collected and paid lives in the merge
 * manager, so the widgets read it again on refresh and a record has to come before the refresh
 * that shows it.
 */
#include "events/loop_merge/ui/NewMergeBookUIPanel.h"

#include <algorithm>
#include <utility>

#include "base/data/ItemType.h"
#include "base/rewards/RewardConfig.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/render/BorrowTexture.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeBookRules.h"
#include "events/loop_merge/ui/NewMergeSingleAwardUIPanel.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/Payment.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/rewards/CurrencyBars.h"
#include "level/screen/GetPropItem.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {

constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kHandGuidePanel = "SingleHandGuideUIPanel";
constexpr const char* kGalleryPreview = "ShowGalleryUIPanel";
constexpr const char* kHeadPreview = "ShowHeadAndFrameUIPanel";
constexpr const char* kBookAtlas = "SpriteAtlas/Common";
// The key that ties Invoke to CancelInvoke for the coin bar; both calls have to use this same
// string or a pending hide could not be cancelled.
constexpr const char* kHideCoinBar = "HideCoinBar";

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

int ThemeId() {
    return LoopActivityManager::Instance().GetThemeId();
}

// Gives a copy, and an empty list when the type has no rewards, so callers need no null check and
// may keep the result in callbacks that run later.
std::vector<ItemData> RewardsOf(int type) {
    const std::vector<ItemData>* list = Merge().GetRewardListWithType(type);
    return list ? *list : std::vector<ItemData>{};
}

bool HighQuality() {
    return GameDataManager::Instance().QualityType == QualityType::High;
}

// Asks whether the type's items have been made, not whether their coins were collected. The id
// list comes from the list cache and has to be handed back, which is why the answer is stored
// before the list is recycled. A type without ids counts as all made, since all_of is true on an
// empty range.
bool AllMade(int type) {
    ListCache::List<int> ids = Merge().GetIdsWithType(type);
    const bool all = std::all_of(ids->begin(), ids->end(), [](int id) { return Merge().CheckUnlock(id); });
    ListCache::RecycleList(std::move(ids));
    return all;
}

// The page's reward recorded as paid, the merge record written with the payment.
std::function<void(PaidRecords&)> MarkTypePaid(int type) {
    // Nothing is recorded when the mark is built, only when the payment runs it. The page is
    // recorded first so that the merge record added on the next line already includes it. The type
    // is captured by value, so the mark may outlive the block or panel that made it.
    return [type](PaidRecords& paid) {
        Merge().RecordGetRewardWithType(type);
        paid.Add(Merge().RecordForPayment());
    };
}

// Does nothing on an empty handle, so teardown can call it whether or not a picture was loaded.
// The key must still be the one the sprite was loaded with: release before assigning a new key.
void ReleaseSprite(const std::string& key, std::shared_ptr<engine::Asset>& handle) {
    if (!handle) return;
    engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
    handle.reset();
}

// On return the sprite and the handle are either both set or both null. An asset that loads but
// holds no sprite is released here, so a caller with a null sprite has nothing left to release.
std::shared_ptr<engine::Asset> LoadSprite(const std::string& key, engine::Sprite*& sprite) {
    sprite = nullptr;
    auto asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!sprite && asset) {
        engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
        asset.reset();
    }
    return asset;
}

const engine::Camera* UiCamera() {
    UIRoot* root = UIRoot::Instance();
    return root ? root->Camera.get() : nullptr;
}

// The rotating light turns slowly for as long as it lives.
void Spin(engine::GameObject* light) {
    if (!light) return;
    // A turn of -360 degrees ends where it began, so the beyond-360 mode is what makes it a full
    // revolution in 8 seconds instead of no movement. The linear ease keeps the speed even where
    // one loop meets the next, and the link ends the endless tween together with the light.
    engine::Tween::DOLocalRotate(light->transform(), {0, 0, -360}, 8.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetLink(light);
}

}  // namespace

// ---- Cell ---------------------------------------------------------------------------------------------

void NewMergeBookCell::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_btn", _btn);
    v.Field("_bg", _bg);
    v.Field("_arrow", _arrow);
    v.Field("_icon", _icon);
    v.Field("_coin", _coin);
    v.Field("_highest", _highest);
}

// The looks are plain sprite pointers kept alive by the panel, so a cell never releases them. Id,
// type and the last-cell flag are stored first because showsArrow and Refresh, called further
// down, read them.
void NewMergeBookCell::Init(int id, int type, bool lastOne, const Looks& looks,
                            std::function<void(NewMergeBookCell*)> callback) {
    _id = id;
    _type = type;
    _lastOne = lastOne;
    _callback = std::move(callback);
    if (_bg) {
        // Slot 0 is the look of an item not yet made and slot 1 that of a made one; Refresh picks
        // between them by the same index, so the order here must not change.
        _bg->SpriteArray.resize(2);
        _bg->SetSprite(0, looks.bg);
        _bg->SetSprite(1, looks.bgMade);
    }
    if (_arrow) {
        _arrow->SpriteArray.resize(2);
        _arrow->SetSprite(0, looks.arrow);
        _arrow->SetSprite(1, looks.arrowMade);
        _arrow->gameObject()->SetActive(showsArrow());
    }
    const int theme = ThemeId();
    const NewMergeItemData* row = Merge().GetMergeItemData(id);
    if (_highest) _highest->SetActive(row && newmergebook::ShowsHighestMark(theme, id, row->Highest));
    // The flag keeps the skeleton from being loaded twice and also tells PlayCoin whether there is
    // anything to animate; after a failed load the coin calls simply do nothing.
    if (_coin && !_coinLoaded)
        _coinLoaded = SetSkeletonFromStore(_coin.get(), newmergebook::CoinSkeletonKey(theme));
    if (_btn) AddButtonClick(_btn.get(), [this] { OnClick(); });
    Refresh();
}

bool NewMergeBookCell::showsArrow() const {
    return newmergebook::ShowsArrow(ThemeId(), _type, _lastOne);
}

// True between the moment the item is made and the moment its coin is taken. The tap guard, the
// hand guide and the search for the next block to scroll to all rest on this one test.
bool NewMergeBookCell::coinWaiting() const {
    return Merge().CheckUnlock(_id) && !Merge().CheckGetUnlockReward(_id);
}

// Reads track 0, the track PlayCoin writes to. A missing, hidden or invalid coin, or an empty
// track, gives an empty string, so the animation state is not touched before the skeleton is known
// to be valid.
std::string NewMergeBookCell::coinAnimation() const {
    if (!_coin || !_coin->gameObject()->activeSelf() || !_coin->IsValid()) return {};
    auto entry = _coin->AnimationState().GetCurrent(0);
    return entry ? entry->animationName() : std::string();
}

void NewMergeBookCell::PlayCoin(const char* name, bool loop) {
    if (!_coin || !_coinLoaded) return;
    _coin->AnimationState().SetAnimation(0, name, loop);
}

// Rebuilds the cell from the merge record and may be called at any time. There are three outcomes:
// not made (no icon, no coin, button off), made with the coin waiting (icon, looping coin, button
// on), and made with the coin taken (icon alone, button off).
void NewMergeBookCell::Refresh() {
    const bool made = Merge().CheckUnlock(_id);
    const int look = made ? 1 : 0;
    if (_bg) _bg->ChangeImageToIndex(look, false);
    if (_arrow) _arrow->ChangeImageToIndex(look, false);
    if (_icon) {
        _icon->gameObject()->SetActive(made);
        // The icon is loaded on the first refresh that finds the item made. The kept handle stops
        // later refreshes from loading it again, so the one release in OnDestroy balances the one
        // load.
        if (made && !_iconHandle) {
            _iconKey = "Assets/" + Merge().GetItemSpriteKey(_id, true);
            engine::Sprite* sprite = nullptr;
            _iconHandle = LoadSprite(_iconKey, sprite);
            if (sprite) _icon->SetSprite(sprite);
        }
    }
    if (!made) {
        if (_btn) _btn->SetInteractable(false);
        if (_coin) _coin->gameObject()->SetActive(false);
        return;
    }
    const bool waiting = !Merge().CheckGetUnlockReward(_id);
    if (_btn) _btn->SetInteractable(waiting);
    if (_coin) {
        _coin->gameObject()->SetActive(waiting);
        if (waiting) PlayCoin(newmergebook::CoinIdle(showsArrow()), true);
    }
}

void NewMergeBookCell::OnClick() {
    // Once the coin is recorded below, this test fails, so a second tap during the click animation
    // cannot pay the coin again even if it gets past the disabled button.
    if (!coinWaiting()) return;
    PlayCoin(newmergebook::CoinClick(showsArrow()), false);
    if (_btn) _btn->SetInteractable(false);
    // Recorded before the event and the callback: the panel pays the coin together with the merge
    // record, and the block counts recorded coins for its bar. Raised any earlier, both would work
    // from a record without this coin.
    Merge().RecordGetRewardWithId(_id);
    // Refresh hides a coin that has been taken, so it is put off by 0.367 seconds to leave the
    // click animation on screen.
    DelayTimeToDo(newmergebook::kCellRefreshDelay, [this] { Refresh(); });
    engine::Ref<engine::RectTransform> rect(static_cast<engine::RectTransform*>(transform()));
    EventManager::Instance().FireValueEvent(EventName::ReceiveGridGoldReward, rect);
    if (_callback) _callback(this);
}

void NewMergeBookCell::OnDestroy() {
    ReleaseSprite(_iconKey, _iconHandle);
    BaseMonoBehaviour::OnDestroy();
}

// ---- Block --------------------------------------------------------------------------------------------

void NewMergeBookGrid::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_titleText", _titleText);
    v.Field("_bgImage", _bgImage);
    v.Field("_cellRoot", _cellRoot);
    v.Field("_rewardBtn", _rewardBtn);
    v.Field("_boxReward", _boxReward);
    v.Field("_boxRewardImage", _boxRewardImage);
    v.Field("_coinReward", _coinReward);
    v.Field("_coinRewardImage", _coinRewardImage);
    v.Field("_rewardNumText", _rewardNumText);
    v.Field("_completeMark", _completeMark);
    v.Field("_progressText", _progressText);
    v.Field("_progressBar", _progressBar);
    v.Field("_waitBigRewardEffect", _waitBigRewardEffect);
    v.Field("_waitBigRewardParticle", _waitBigRewardParticle);
}

// A block hears ReceiveTypeReward as well as sending it, so its own announcement of a full page
// comes back through the handler. OnDisable has to undo the same two registrations.
void NewMergeBookGrid::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::RefreshBookRewardState, this,
                                           &NewMergeBookGrid::OnRefreshBookRewardState);
    EventManager::Instance().RegisterEvent(EventName::ReceiveTypeReward, this,
                                           &NewMergeBookGrid::OnReceiveTypeReward);
}

void NewMergeBookGrid::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::RefreshBookRewardState, this,
                                             &NewMergeBookGrid::OnRefreshBookRewardState);
    EventManager::Instance().UnRegisterEvent(EventName::ReceiveTypeReward, this,
                                             &NewMergeBookGrid::OnReceiveTypeReward);
    BaseMonoBehaviour::OnDisable();
}

// Called once by the panel for a fresh block. It sizes the block as well as filling it, and the
// panel reads that size straight afterwards to place the next one. The background sprite and the
// looks stay the panel's.
void NewMergeBookGrid::Init(const NewMergeBookTypeData& row, engine::Sprite* background,
                            engine::Color titleColour, const NewMergeBookCell::Looks& looks) {
    _type = row.Type;
    _key = row.Key;
    _count = row.Count;
    if (_titleText) {
        _titleText->SetKey(row.Key);
        _titleText->SetColor(titleColour);
    }
    if (_bgImage && background) _bgImage->SetSprite(background);
    // A list borrowed from the cache and handed back once the cells are built. The cells take
    // their ids by value, so none of them refers to the list afterwards.
    ListCache::List<int> ids = Merge().GetIdsWithType(_type);
    // A page never shows more cells than its type has items.
    _count = std::min(_count, static_cast<int>(ids->size()));
    auto cellTemplate = engine::AssetStore::Instance().Load<engine::Template>(newmergebook::kCellTemplateKey);
    if (cellTemplate && _cellRoot) {
        engine::Ref<NewMergeBookGrid> self(this);
        for (int i = 0; i < _count; ++i) {
            engine::GameObject* go = cellTemplate->Instantiate(_cellRoot.get(), false);
            auto* cell = go ? go->GetComponent<NewMergeBookCell>() : nullptr;
            if (!cell) continue;
            go->SetName("Cell_" + std::to_string(i));
            auto* rt = static_cast<engine::RectTransform*>(go->transform());
            // Anchoring to the top centre makes x count from the middle of the cell root and y run
            // downwards from its top edge, which is what the two formulas below assume.
            rt->SetAnchorMin({0.5f, 1});
            rt->SetAnchorMax({0.5f, 1});
            // Centres the columns around zero. Were kColumns 4, cells 0 to 3 would stand at -1.5,
            // -0.5, 0.5 and 1.5 pitches, and cell 4 would start the next row at -1.5 again, one
            // pitch lower.
            const float x = (float(i % kColumns) - float(kColumns - 1) / 2) * kCellPitch;
            rt->SetAnchoredPosition({x, -kCellSide / 2 - float(i / kColumns) * kCellPitch});
            // The last cell is judged by the trimmed count, so the cell that ends the visible
            // chain is the one without an arrow. The callback holds a reference that turns empty
            // with the block, so a late tap finds nothing to call.
            cell->Init((*ids)[size_t(i)], _type, i == _count - 1, looks, [self](NewMergeBookCell* c) {
                if (self) self->OnCellClick(c);
            });
            _list.emplace_back(cell);
        }
        engine::AssetStore::Instance().Release(cellTemplate);
    }
    ListCache::RecycleList(std::move(ids));
    // Rounds up, so a part-filled row still gets its full height: with 4 columns, 9 cells give (9
    // + 3) / 4 = 3 rows, and 8 cells give 11 / 4 = 2.
    const int rows = (_count + kColumns - 1) / kColumns;
    // There is one gap fewer than there are rows, so the gap after the last row (pitch minus cell
    // side) is taken off again before the bottom margin is added. The width stays as the template
    // has it.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
        rt->SetSizeDelta(
            {rt->sizeDelta().x, kHeader + float(rows) * kCellPitch - (kCellPitch - kCellSide) + kBottom});
    // The tap only asks the panel for the reward tip. The button's rectangle goes along because
    // the panel places the tip by it and later uses it to tell a tap on this button from a tap
    // elsewhere.
    if (_rewardBtn)
        AddButtonClick(_rewardBtn.get(), [this] {
            BookGridRewardData data{_type, static_cast<engine::RectTransform*>(_rewardBtn->transform())};
            EventManager::Instance().FireValueEvent(EventName::NewMergeShowGridReward, data);
        });
    // Both come after the cells are made, since the progress counts the cells in the list. The bar
    // is set without animation because the block is only now appearing.
    RefreshState();
    RefreshProgress(false);
}

// Shows either the gift box or the single reward, then the paid or unpaid look of whichever it is.
// It relies on the merge record alone, so a payment has to be recorded before this is called. A
// page with an empty reward list takes the single-reward side and keeps the template's number and
// icon.
void NewMergeBookGrid::RefreshState() {
    const std::vector<ItemData> rewards = RewardsOf(_type);
    const bool box = newmergebook::WayFor(rewards) == newmergebook::TypeRewardWay::GiftBox;
    if (_boxReward) _boxReward->SetActive(box);
    if (_coinReward) _coinReward->SetActive(!box);
    if (!box && !rewards.empty() && _rewardNumText)
        _rewardNumText->SetText(std::to_string(rewards.front().itemNum), false);
    // The icon is the first child of the reward's background image, not the image itself, which
    // switches between its unpaid and paid looks below.
    if (!box && !rewards.empty() && _coinRewardImage && _coinRewardImage->transform()->childCount() > 0)
        if (auto* icon =
                _coinRewardImage->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) {
            const int id = rewards.front().itemId;
            // Gold has a named picture in the atlas; other items go by id, so item 7 would use
            // "IconProp_7". When the atlas has no such sprite, the template's icon stays.
            const std::string name =
                id == int(ItemType::Gold) ? std::string("Coin") : "IconProp_" + std::to_string(id);
            if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(kBookAtlas, name))
                icon->SetSprite(s);
        }
    const bool paid = Merge().CheckGetRewardWithType(_type);
    // The button leads to the tip with the box's contents, so it works only for a gift box that is
    // still unpaid; a single reward already shows its count on the block.
    if (_rewardBtn) _rewardBtn->SetInteractable(!paid && box);
    if (_boxRewardImage) _boxRewardImage->ChangeImageToIndex(paid ? 1 : 0, false);
    if (_coinRewardImage) _coinRewardImage->ChangeImageToIndex(paid ? 1 : 0, false);
    if (_rewardNumText) _rewardNumText->gameObject()->SetActive(!paid);
    if (_completeMark) _completeMark->SetActive(paid);
}

float NewMergeBookGrid::barWidth() const {
    return _progressBar ? _progressBar->sizeDelta().x : 0.0f;
}

// Counts the coins taken, not the items made, so an item whose coin still waits does not move the
// bar. With 3 of 5 coins taken the text is "3/5" and the width is 37 + 3 * 247 / 5 = 37 + 148 =
// 185; at 5 of 5 it is the full 284.
void NewMergeBookGrid::RefreshProgress(bool anim) {
    int collected = 0;
    for (const auto& cell : _list)
        if (cell && Merge().CheckGetUnlockReward(cell->id())) ++collected;
    if (_progressText)
        _progressText->SetText(std::to_string(collected) + "/" + std::to_string(_count), false);
    const float width = float(newmergebook::BarWidth(collected, _count));
    if (!anim) {
        if (_progressBar) {
            // A tween still running would overwrite the width set on the next line, so it is
            // stopped first.
            engine::Tween::Kill(_progressBar.get());
            _progressBar->SetSizeDelta({width, _progressBar->sizeDelta().y});
        }
        if (_waitBigRewardEffect) _waitBigRewardEffect->SetActive(false);
        return;
    }
    if (_progressBar) {
        engine::Ref<engine::RectTransform> bar = _progressBar;
        engine::Tween::Kill(bar.get());
        // Starts from the width the bar has at that moment, so a second coin taken while the bar
        // is still moving carries on from there without a jump back. The getter and setter check
        // the reference because the bar may be gone before the tween ends.
        engine::Tween::To([bar]() { return bar ? bar->sizeDelta().x : 0.0f; },
                          [bar](float w) {
                              if (bar) bar->SetSizeDelta({w, bar->sizeDelta().y});
                          },
                          width, newmergebook::kBarSeconds)
            .SetTarget(bar.get())
            .SetLink(bar->gameObject());
    }
    // The waiting effect belongs to a full page that is not yet paid. The test for a count above
    // zero matters because an empty block would otherwise pass as full, 0 being at least 0.
    if (collected >= _count && _count > 0 && !Merge().CheckGetRewardWithType(_type) && _waitBigRewardEffect) {
        _waitBigRewardEffect->SetActive(true);
        if (_waitBigRewardParticle)
            if (auto* ui = _waitBigRewardParticle->gameObject()->GetComponent<engine::UIParticleSystem>()) {
                engine::Ref<engine::UIParticleSystem> fx(ui);
                ui->SetScale(0);
                engine::Tween::To(
                    [fx](float s) {
                        if (fx) fx->SetScale(s);
                    },
                    0.0f, newmergebook::kWaitingParticleScale, newmergebook::kBarSeconds)
                    .SetLink(fx->gameObject());
            }
    }
}

bool NewMergeBookGrid::HasWaitingCoin() const {
    return FirstWaitingCell() != nullptr;
}

// Cells are kept in the order they were built, so this is the earliest waiting item of the chain,
// or null when no coin waits.
NewMergeBookCell* NewMergeBookGrid::FirstWaitingCell() const {
    for (const auto& cell : _list)
        if (cell && cell->coinWaiting()) return cell.get();
    return nullptr;
}

// Points a hand at the block's first waiting coin, the first time there is one. Everything happens
// after half a second, so the block and the cell are looked up again at that point and not trusted
// from the time of the call.
void NewMergeBookGrid::ShowHandGuide() {
    engine::Ref<NewMergeBookGrid> self(this);
    DelayTimeToDo(newmergebook::kGuideDelay, [self] {
        if (!self) return;
        // Set before the cell is looked for, so the guide counts as given even when the coin was
        // taken during the delay and no hand appears. JumpToNextReward reads this flag to decide
        // whether to call here.
        Merge().SetTuJiangClickGuide(true);
        NewMergeBookCell* cell = self->FirstWaitingCell();
        if (!cell) return;
        engine::Ref<NewMergeBookCell> target(cell);
        UIManager::Instance().ShowPanelAsync(kHandGuidePanel, {}, false, {}, {}, [target](UIPanel*) {
            // The guide panel learns the position through an event, which is sent one frame after
            // the panel is shown. The cell may vanish within that frame, hence the second check.
            DelayTaskManager::Instance().DoNextFrame([target] {
                if (target)
                    EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition,
                                                            target->transform()->position());
            });
        });
    });
}

// The cell has recorded its coin by now, so the progress and the page check both include it. Three
// things can follow: the page is paid, the player stays for other coins in this block, or the list
// moves on.
void NewMergeBookGrid::OnCellClick(NewMergeBookCell* cell) {
    RefreshProgress(true);
    // A page that can be paid takes over from here. Its reward ends with a scroll of its own, so
    // asking for one now would move the list away while the reward is still to be shown.
    if (Merge().CheckCanGetTypeReward(_type)) {
        EventManager::Instance().FireValueEvent<int>(EventName::ReceiveTypeReward, _type);
        return;
    }
    // While another coin waits in this block the list stays where it is; the tapped cell is left
    // out of the search because its coin is already taken.
    for (const auto& other : _list)
        if (other && other.get() != cell && other->coinWaiting()) return;
    EventManager::Instance().FireNameEvent(EventName::CheckJumpToNextRewardPosition);
}

// The event reaches all enabled blocks, and the type picks out the one it is meant for. A page
// already paid is dropped here, so a repeated event pays nothing twice.
void NewMergeBookGrid::OnReceiveTypeReward(const int& type) {
    if (type != _type || Merge().CheckGetRewardWithType(_type)) return;
    // Holds off touches while the reward panel loads. Each way out of this method has to take the
    // blocker down again: the empty page at once, the gift box in the panel's handler, the single
    // award when its panel opens or fails to.
    UIManager::Instance().ShowPanelAsync(kIgnoreTouchPanel, {}, false);
    engine::Ref<NewMergeBookGrid> self(this);
    DelayTimeToDo(0.5f, [self] {
        if (self && self->_waitBigRewardEffect) self->_waitBigRewardEffect->SetActive(false);
    });
    const std::vector<ItemData> rewards = RewardsOf(_type);
    switch (newmergebook::WayFor(rewards)) {
        // With nothing to pay there is no payment to carry the mark, so the page is recorded as
        // paid directly.
        case newmergebook::TypeRewardWay::Nothing:
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            Merge().RecordGetRewardWithType(_type);
            RefreshState();
            return;
        // The panel owns the chest and the gift box, so the block passes on only its type and the
        // button's rectangle. Payment and record follow in OnGetBookGridReward.
        case newmergebook::TypeRewardWay::GiftBox: {
            BookGridRewardData data{
                _type, _rewardBtn ? static_cast<engine::RectTransform*>(_rewardBtn->transform()) : nullptr};
            EventManager::Instance().FireValueEvent(EventName::GetBookGridReward, data);
            return;
        }
        case newmergebook::TypeRewardWay::SingleAward:
            break;
    }
    // Reward and type are copied for the callbacks, which may run after this block has gone. Only
    // the closing step needs the block, and it checks its reference first.
    const ItemData reward = rewards.front();
    const int pageType = _type;
    auto closed = [self] {
        if (self) self->OnSingleAwardClosed();
    };
    UIManager::Instance().ShowPanelAsync(
        newmergebook::kSingleAwardPanelName, {}, true, {}, closed,
        [reward, pageType](UIPanel* p) {
            if (auto* award = dynamic_cast<NewMergeSingleAwardUIPanel*>(p)) {
                // Handed over ahead of the reward, so the award panel already has the page's mark
                // when it receives something to pay.
                award->PaidMark = MarkTypePaid(pageType);
                award->SetData(reward.itemId, reward.itemNum);
            }
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        },
        {},
        [reward, pageType, closed] {
            // Paid all the same when the panel cannot show it.
            Payment payment;
            payment.what = "merge book page";
            payment.items = {reward};
            payment.mark = MarkTypePaid(pageType);
            GameDataManager::Instance().Pay(std::move(payment));
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            closed();
        });
}

// Runs when the award panel closes and also after the fallback payment, so both paths end alike.
// The record comes before the refresh that reads it, and the scroll comes last because the next
// block is only of interest once this page is done.
void NewMergeBookGrid::OnSingleAwardClosed() {
    Merge().RecordGetRewardWithType(_type);
    RefreshState();
    EventManager::Instance().FireNameEvent(EventName::CheckJumpToNextRewardPosition);
}

void NewMergeBookGrid::OnRefreshBookRewardState(const int& type) {
    if (type == _type) RefreshState();
}

// ---- Panel --------------------------------------------------------------------------------------------

void NewMergeBookUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_bgRect", _bgRect);
    v.Field("_bgImage", _bgImage);
    v.Field("_closeBtn", _closeBtn);
    // The four titles bind as "_title_20000" to "_title_20003". Their place in the array is the
    // dressing's titleSlot, so slot 2 means "_title_20002".
    for (int i = 0; i < 4; ++i) v.Field("_title_" + std::to_string(20000 + i), _titleObjects[size_t(i)]);
    v.Field("_boxBgImage", _boxBgImage);
    v.Field("_topBgImage", _topBgImage);
    v.Field("_topTitleText", _topTitleText);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        v.Field("_rewardBtn_" + n, _rewardBtns[size_t(i)]);
        v.Field("_rewardParticles_" + n, _rewardParticles[size_t(i)]);
        v.Field("_rewardRotateLights_" + n, _rewardRotateLights[size_t(i)]);
        v.Field("_rewardGetOver_" + n, _rewardGetOver[size_t(i)]);
        v.Field("_rewardCanvasGroup_" + n, _rewardCanvasGroup[size_t(i)]);
    }
    v.Field("_firstRewardImage", _firstRewardImage);
    v.Field("_secondRewardImage", _secondRewardImage);
    v.Field("_secondRewardBgImage", _secondRewardBgImage);
    v.Field("_secondFramePieceImage", _secondFramePieceImage);
    v.Field("_thirdRewardImage", _thirdRewardImage);
    v.Field("_scrollRect", _scrollRect);
    v.Field("_scrollContent", _scrollContent);
    v.Field("_rewardBoxRoot", _rewardBoxRoot);
    v.Field("_coinBar", _coinBar);
    v.Field("_coinBarScript", _coinBarScript);
    v.Field("_rewardTip", _rewardTip);
}

void NewMergeBookUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::NewMergeShowGridReward, this, &NewMergeBookUIPanel::OnShowGridReward);
    events.RegisterEvent(EventName::ReceiveGridGoldReward, this,
                         &NewMergeBookUIPanel::OnReceiveGridGoldReward);
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &NewMergeBookUIPanel::OnTextureLoaded);
    events.RegisterEvent(EventName::GetBookGridReward, this, &NewMergeBookUIPanel::OnGetBookGridReward);
    events.RegisterEvent(EventName::CheckJumpToNextRewardPosition, this, &NewMergeBookUIPanel::OnCheckJump);
}

void NewMergeBookUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::NewMergeShowGridReward, this, &NewMergeBookUIPanel::OnShowGridReward);
    events.UnRegisterEvent(EventName::ReceiveGridGoldReward, this,
                           &NewMergeBookUIPanel::OnReceiveGridGoldReward);
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this, &NewMergeBookUIPanel::OnTextureLoaded);
    events.UnRegisterEvent(EventName::GetBookGridReward, this, &NewMergeBookUIPanel::OnGetBookGridReward);
    events.UnRegisterEvent(EventName::CheckJumpToNextRewardPosition, this, &NewMergeBookUIPanel::OnCheckJump);
    UIPanel::OnDisable();
}

// Cuts a nine-slice version of a picture, with the border in the order the sprite takes it, so
// that blocks of different heights can share one background without stretched corners. The cut
// uses the original's texture, which is why the original stays among the kept handles too. When no
// cut can be made, the uncut picture is returned.
engine::Sprite* NewMergeBookUIPanel::KeepSliced(const std::string& key, engine::Vector4 border) {
    engine::Sprite* picture = KeepSprite(key);
    if (!picture) return nullptr;
    std::shared_ptr<engine::Sprite> cut =
        engine::Sprite::Create(picture->sharedTexture(), picture->rect(), picture->normalizedPivot(),
                               picture->pixelsPerUnit(), border);
    if (!cut) return picture;
    _slicedSprites.push_back(cut);
    return cut.get();
}

// The pointer returned stays valid until OnDestroy, which releases every kept handle. A missing
// picture logs a warning and gives null, and the callers then leave the template's picture in
// place. Asking twice for the same key keeps two handles and releases both.
engine::Sprite* NewMergeBookUIPanel::KeepSprite(const std::string& key) {
    engine::Sprite* sprite = nullptr;
    auto asset = LoadSprite(key, sprite);
    if (!sprite) {
        LogUtility::LogWarning("NewMergeBook: missing picture " + key);
        return nullptr;
    }
    _handles.emplace_back(key, std::move(asset));
    return sprite;
}

// The order matters here. The event row supplies the picture, frame and avatar ids before their
// pictures are loaded; Dress sets the theme that the later steps use; and the blocks must exist
// before the list can be scrolled to one of them.
void NewMergeBookUIPanel::Start() {
    UIPanel::Start();
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    for (int i = 0; i < 3; ++i)
        if (_rewardBtns[size_t(i)])
            AddButtonClick(_rewardBtns[size_t(i)].get(), [this, i] { OpenPreview(i); });
    if (UIRoot::IsLongScreen()) {
        if (_bgRect) {
            const engine::Vector2 size = _bgRect->sizeDelta();
            _bgRect->SetSizeDelta({size.x, size.y + newmergebook::kLongScreenGrowth});
        }
        if (_closeBtn) {
            engine::Transform* close = _closeBtn->transform();
            const engine::Vector3 at = close->localPosition();
            close->SetLocalPosition({at.x, at.y + newmergebook::kLongScreenGrowth, at.z});
        }
    }
    UiServices::Instance().PlaySound(kPopUpSound);
    if (const LoopActivityData* row = LoopActivityManager::Instance().GetLoopActivityData()) {
        _rewardLevelId = row->PictureId;
        _rewardHeadId = row->HeadId;
        _rewardHeadFrameId = row->HeadFrameId;
    }
    // Without a dressing there is no book to show, so the panel closes before any picture, block
    // or template is loaded.
    if (!Dress()) {
        LogUtility::LogWarning("NewMergeBook: no book for theme " + std::to_string(_themeId));
        ClosePanel();
        return;
    }
    engine::Color bg{1, 1, 1, 1}, piece{1, 1, 1, 1};
    LoopActivityThemeAssets::GetMergeHeadFrameColors(_themeId, bg, piece);
    if (_secondRewardImage)
        if (engine::Sprite* s = KeepSprite("Head/headFrame_" + std::to_string(_rewardHeadFrameId)))
            _secondRewardImage->SetSprite(s);
    if (_secondRewardBgImage) _secondRewardBgImage->SetColor(bg);
    if (_secondFramePieceImage) _secondFramePieceImage->SetColor(piece);
    if (_thirdRewardImage)
        if (engine::Sprite* s = KeepSprite("Head/head_" + std::to_string(_rewardHeadId)))
            _thirdRewardImage->SetSprite(s);
    BuildGrids();
    if (_scrollRect) {
        // For the first 0.55 seconds the player cannot drag the list away from the block that
        // JumpToNextReward places below.
        _scrollRect->SetEnabled(false);
        engine::Ref<engine::ScrollRect> scroll = _scrollRect;
        DelayTimeToDo(newmergebook::kScrollEnableDelay, [scroll] {
            if (scroll) scroll->SetEnabled(true);
        });
    }
    JumpToNextReward(false);
    RefreshTopRewards();
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    // The picture may not be on the device yet, in which case the image stays switched off until
    // OnTextureLoaded brings it in.
    _texture2D = pictures.LoadCommonTexture(_rewardLevelId, true);
    if (_themeId == 20006) {
        _fixedPicture = true;
        _fixedTexture = engine::AssetStore::Instance().Load(newmergebook::kFixedPicture20006,
                                                            AssetTypeOf<engine::Texture2D>::type);
        ShowPicture(_fixedTexture ? dynamic_cast<engine::Texture2D*>(_fixedTexture->object()) : nullptr);
    } else {
        ShowPicture(_texture2D.get());
    }
    LoadBox();
    _propItemTemplate = engine::AssetStore::Instance().Load<engine::Template>(GetPropItem::kTemplateKey);
}

bool NewMergeBookUIPanel::Dress() {
    _themeId = ThemeId();
    const std::optional<newmergebook::Dressing> d = newmergebook::DressingFor(_themeId);
    // Runs before the missing-dressing check on purpose: with no dressing the condition is false
    // for all four, so none of the titles is left showing.
    for (size_t i = 0; i < _titleObjects.size(); ++i)
        if (_titleObjects[i]) _titleObjects[i]->gameObject()->SetActive(d && int(i) == d->titleSlot);
    if (!d) return false;
    if (_bgImage)
        if (engine::Sprite* s = KeepSprite(newmergebook::SpriteKey(*d, "frame"))) _bgImage->SetSprite(s);
    if (engine::Image* title = _titleObjects[size_t(d->titleSlot)].get()) {
        if (engine::Sprite* s = KeepSprite(newmergebook::SpriteKey(*d, "title"))) title->SetSprite(s);
        // The title's words are a localized text on the image's first child. A key of 0 leaves
        // that text alone, and an empty shadow colour leaves its shadows alone.
        if (title->transform()->childCount() > 0)
            if (auto* text =
                    title->transform()->GetChild(0)->gameObject()->GetComponent<LocalizationText>()) {
                if (d->titleKey) text->SetKey(d->titleKey);
                if (!d->titleShadow.empty())
                    for (auto* shadow : text->gameObject()->GetComponents<engine::Shadow>())
                        shadow->SetEffectColor(LoopActivityThemeAssets::Hex(d->titleShadow));
            }
    }
    if (_boxBgImage) _boxBgImage->SetColor(LoopActivityThemeAssets::Hex(d->boxColour));
    if (_topBgImage)
        if (engine::Sprite* s = KeepSprite(newmergebook::SpriteKey(*d, "01"))) _topBgImage->SetSprite(s);
    if (_topTitleText) {
        _topTitleText->SetColor(LoopActivityThemeAssets::Hex(d->topTitle));
        _topTitleText->SetOutLineColor(LoopActivityThemeAssets::Hex(d->topTitleOutline));
    }
    return true;
}

void NewMergeBookUIPanel::BuildGrids() {
    const NewMergeManager::BookTable* pages = Merge().GetBookTypeList();
    const std::optional<newmergebook::Dressing> d = newmergebook::DressingFor(_themeId);
    if (!pages || !d || !_scrollContent) return;
    // The background and the four looks are loaded once here and shared by all the blocks and
    // cells, which hold bare pointers. The panel keeps the handles until it is destroyed, so they
    // must not be released while blocks exist.
    engine::Sprite* blockBg = KeepSliced(newmergebook::SpriteKey(*d, "02"), {60, 60, 60, 60});
    NewMergeBookCell::Looks looks;
    looks.bg = KeepSprite(newmergebook::SpriteKey(*d, "box_03"));
    looks.arrow = KeepSprite(newmergebook::SpriteKey(*d, "box_04"));
    looks.bgMade = KeepSprite(newmergebook::SpriteKey(*d, "box_03_get"));
    looks.arrowMade = KeepSprite(newmergebook::SpriteKey(*d, "box_04_get"));
    const engine::Color titleColour = LoopActivityThemeAssets::Hex(d->blockTitle);
    _gridTemplate = engine::AssetStore::Instance().Load<engine::Template>(newmergebook::kGridTemplateKey);
    if (!_gridTemplate) return;
    float height = 0;
    for (const NewMergeBookTypeData& row : *pages) {
        engine::GameObject* go = _gridTemplate->Instantiate(_scrollContent.get(), false);
        auto* grid = go ? go->GetComponent<NewMergeBookGrid>() : nullptr;
        // A page that cannot be built is passed over before the height is added, so it leaves no
        // hole in the list.
        if (!grid) continue;
        go->SetName("Grid_" + std::to_string(_grids.size()));
        go->transform()->SetAsLastSibling();
        // Init has to run before the block is placed, because it sets the height that the running
        // total needs. With blocks of 500 and 700 and a spacing s, the first sits at 0, the second
        // at -(500 + s), and the content ends up 1200 + 2s high.
        grid->Init(row, blockBg, titleColour, looks);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetAnchoredPosition({0, -height});
        height += rt->sizeDelta().y + NewMergeBookGrid::kSpacing;
        _grids.emplace_back(grid);
    }
    _scrollContent->SetSizeDelta({_scrollContent->sizeDelta().x, height});
}

// The three places at the top stand for the event's picture, frame and avatar in that order, and
// GetRewardType gives the page behind each. A place glows when all its items are made but the page
// is unpaid, and fades to 0.7 with a mark over it once paid.
void NewMergeBookUIPanel::RefreshTopRewards() {
    const bool high = HighQuality();
    for (int i = 0; i < 3; ++i) {
        const int type = Merge().GetRewardType(i);
        const bool paid = Merge().CheckGetRewardWithType(type);
        const bool glow = !paid && AllMade(type);
        // High quality uses the particles and other settings use the rotating light, so at most
        // one of the two is on at a time.
        if (_rewardParticles[size_t(i)]) _rewardParticles[size_t(i)]->SetActive(glow && high);
        if (_rewardRotateLights[size_t(i)]) _rewardRotateLights[size_t(i)]->SetActive(glow && !high);
        if (_rewardGetOver[size_t(i)]) _rewardGetOver[size_t(i)]->SetActive(paid);
        if (_rewardCanvasGroup[size_t(i)]) _rewardCanvasGroup[size_t(i)]->SetAlpha(paid ? 0.7f : 1.0f);
    }
}

// Looks for the first block from the top with a coin to take. With none the list stays put. Blocks
// count from 0, and that index is what ScrollOffset turns into a position.
void NewMergeBookUIPanel::JumpToNextReward(bool anim) {
    int block = -1;
    for (size_t i = 0; i < _grids.size(); ++i)
        if (_grids[i] && _grids[i]->HasWaitingCoin()) {
            block = int(i);
            break;
        }
    if (block < 0) return;
    // Asked before the scroll position is known, so the hand also appears for a block that needs
    // no scrolling.
    if (!Merge().TuJiangClickGuide()) _grids[size_t(block)]->ShowHandGuide();
    const std::optional<float> y = newmergebook::ScrollOffset(_themeId, block, UIRoot::IsLongScreen());
    if (!y || !_scrollContent) return;
    engine::Ref<engine::RectTransform> content = _scrollContent;
    // An earlier jump may still be running or waiting out its delay; left alone, it would pull the
    // list to its own target as well.
    _scrollTween.Kill();
    if (!anim) {
        content->SetAnchoredPosition({content->anchoredPosition().x, *y});
        return;
    }
    // The move waits 0.5 seconds and then takes 0.2. It reads the list's position through the
    // getter and keeps x as it is at each step, changing y alone.
    _scrollTween = engine::Tween::To([content]() { return content ? content->anchoredPosition().y : 0.0f; },
                                     [content](float v) {
                                         if (content)
                                             content->SetAnchoredPosition({content->anchoredPosition().x, v});
                                     },
                                     *y, newmergebook::kJumpSeconds)
                       .SetDelay(newmergebook::kJumpDelay)
                       .SetEase(engine::Ease::Linear)
                       .SetTarget(content.get())
                       .SetLink(gameObject());
}

void NewMergeBookUIPanel::OnCheckJump(const EventObject&) {
    JumpToNextReward(true);
}

// The image only borrows the texture; loading and unloading stay with the panel, so a texture must
// not be unloaded while it is still the one shown here for long. Null is allowed and simply turns
// the image off.
void NewMergeBookUIPanel::ShowPicture(engine::Texture2D* texture) {
    if (!_firstRewardImage) return;
    _firstRewardImage->SetTexture(engine::BorrowTexture(texture));
    // Nothing drawn until the picture is there.
    _firstRewardImage->SetEnabled(texture != nullptr);
}

const engine::Texture2D* NewMergeBookUIPanel::pictureShown() const {
    return _firstRewardImage ? dynamic_cast<const engine::Texture2D*>(_firstRewardImage->texture()) : nullptr;
}

void NewMergeBookUIPanel::OnTextureLoaded(const std::string& path) {
    // The event tells of any picture that has finished loading, so the path is compared with this
    // event's own. The flag has to match the one given to LoadCommonTexture.
    if (path != FileConfig::GetLevelImagePersistentPath(_rewardLevelId, true)) return;
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    if (_texture2D) pictures.UnloadTexture(_texture2D);
    _texture2D = pictures.LoadCommonTexture(_rewardLevelId, true);
    ShowPicture(_texture2D.get());
}

// Place 0 opens the picture preview, 1 the frame and 2 the avatar. The ids are sent as an event
// from the callback of the shown panel, because before that there is no panel to receive them;
// they are copied so the callback does not need the book.
void NewMergeBookUIPanel::OpenPreview(int position) {
    if (position == 0) {
        const int id = _rewardLevelId;
        UIManager::Instance().ShowPanelAsync(kGalleryPreview, {}, true, {}, {}, [id](UIPanel*) {
            EventManager::Instance().FireValueEvent(EventName::ShowGalleryLevelId, id);
        });
        return;
    }
    const ItemType type = position == 1 ? ItemType::HeadFrame : ItemType::Head;
    const int id = position == 1 ? _rewardHeadFrameId : _rewardHeadId;
    UIManager::Instance().ShowPanelAsync(kHeadPreview, {}, true, {}, {}, [type, id](UIPanel*) {
        GetHeadAndFrameData data;
        data.itemType = type;
        data.Id = id;
        EventManager::Instance().FireValueEvent(EventName::ShowHeadAndFrameId, data);
    });
}

// Builds a chest from code under the given parent. It takes no raycasts, so taps pass through it.
// If the skeleton cannot be set, the half-made object is destroyed at once and null is returned,
// which the callers have to check.
engine::GameObject* NewMergeBookUIPanel::MakeBox(engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("MergeBox4", parent);
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({300, 300});
    auto* skeleton = go->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    if (!SetSkeletonFromStore(skeleton, newmergebook::kBoxKey)) {
        engine::DestroyImmediate(go);
        return nullptr;
    }
    return go;
}

void NewMergeBookUIPanel::LoadBox() {
    if (!_rewardBoxRoot) return;
    engine::GameObject* go = MakeBox(_rewardBoxRoot.get());
    if (!go) return;
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale(
        {newmergebook::kBoxScale, newmergebook::kBoxScale, newmergebook::kBoxScale});
    // Kept hidden as a pattern: OnGetBookGridReward copies its parent, position and scale onto the
    // chest it builds for a gift box.
    go->SetActive(false);
    _boxOpen = go;
}

// Pays one gold for the tapped cell and then shows it, first as a "+ 1" above the cell and then on
// the coin bar. The payment comes first, so a missing template or a vanished cell costs the pop-up
// and not the coin.
void NewMergeBookUIPanel::OnReceiveGridGoldReward(const engine::Ref<engine::RectTransform>& cell) {
    Payment payment;
    payment.what = "merge book coin";
    payment.items = {ItemData{int(ItemType::Gold), 1, 0}};
    payment.delayNotifyTime = newmergebook::kCoinNotifyDelay;
    // The cell has recorded its coin; the record is written with the coin.
    payment.mark = [](PaidRecords& paid) { paid.Add(Merge().RecordForPayment()); };
    GameDataManager::Instance().Pay(std::move(payment));
    if (_propItemTemplate && cell)
        if (engine::GameObject* pop = _propItemTemplate->Instantiate(transform(), false)) {
            auto* rt = dynamic_cast<engine::RectTransform*>(pop->transform());
            auto* parent = dynamic_cast<engine::RectTransform*>(transform());
            // The pop-up is a child of the panel while the cell sits deep in the scrolled list, so
            // the cell's world position is turned into the panel's own space before the rise of
            // 100 is added.
            engine::Vector3 at = parent ? parent->InverseTransformPoint(cell->position()) : cell->position();
            if (rt) rt->SetLocalPosition({at.x, at.y + newmergebook::kCoinPopUpRise, 0});
            if (engine::Transform* icon = pop->transform()->Find(GetPropItem::kIconName)) {
                if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(kBookAtlas, "Coin"))
                        image->SetSprite(s);
                icon->SetLocalScale({0.8f, 0.8f, 0.8f});
                if (engine::Transform* unLimit = icon->Find(GetPropItem::kUnLimitName))
                    unLimit->gameObject()->SetActive(false);
            }
            if (engine::Transform* text = pop->transform()->Find(GetPropItem::kCountName)) {
                if (auto* t = text->gameObject()->GetComponent<engine::Text>()) t->SetText("+ 1");
                if (auto* lt = text->gameObject()->GetComponent<LocalizationText>())
                    lt->SetText("+ 1", false);
            }
        }
    SlideCoinBar(true);
    // A further coin restarts the stay: with coins at 0 and 1 seconds the first hide, due at 2, is
    // cancelled and the bar leaves at 3.
    CancelInvoke(kHideCoinBar);
    Invoke(
        kHideCoinBar, [this] { SlideCoinBar(false); }, newmergebook::kCoinBarStay);
}

void NewMergeBookUIPanel::SlideCoinBar(bool in) {
    if (!_coinBar) return;
    const float top = GameTools::GetSafeAreaTopHeight();
    // The safe area counts in both directions so that the bar clears a notch when shown and still
    // moves far enough when hidden. With a top inset of 44 it rests at -94 and leaves to 144.
    const float y = in ? -50.0f - top : top + 100.0f;
    engine::Ref<engine::RectTransform> bar = _coinBar;
    _coinBarTween.Kill();
    _coinBarTween = engine::Tween::To([bar]() { return bar ? bar->anchoredPosition().y : 0.0f; },
                                      [bar](float v) {
                                          if (bar) bar->SetAnchoredPosition({bar->anchoredPosition().x, v});
                                      },
                                      y, newmergebook::kCoinBarSlideSeconds)
                        .SetTarget(bar.get())
                        .SetLink(bar->gameObject());
}

// Pays a gift-box page. The box itself normally pays when it shows the rewards, and a shared flag
// lets every other way out pay in its place without paying twice. The callbacks hold copies and a
// checked reference, so payment and record go through even if the book is closed meanwhile.
void NewMergeBookUIPanel::OnGetBookGridReward(const BookGridRewardData& data) {
    const int type = data.Type;
    const std::vector<ItemData> rewards = newmergebook::WithEventRewards(
        RewardsOf(type), LoopActivityManager::Instance().GetLoopActivityData());
    const RewardConfigSet set = RewardConfigSet::ParseStr(newmergebook::RewardText(rewards));
    engine::Ref<NewMergeBookUIPanel> self(this);
    auto paid = std::make_shared<bool>(false);
    // Paid all the same when the gift box cannot show it: the player's counts, with the page's mark.
    auto payNow = [paid, rewards, type] {
        // Several callbacks may call this for the same page; the flag, set before paying, lets the
        // first one through and makes the rest do nothing.
        if (*paid) return;
        *paid = true;
        Payment payment;
        payment.what = "merge book page";
        // For a picture, frame or avatar the count is the event's id and not an amount, so adding
        // it to the player's items would grant a number that means nothing. The page's mark stands
        // for those rewards.
        for (const ItemData& r : rewards)
            if (!giftbox::IsSpecialReward(r.itemId)) payment.items.push_back(r);
        payment.mark = MarkTypePaid(type);
        GameDataManager::Instance().Pay(std::move(payment));
    };
    auto closed = [self, type, payNow] {
        // Does nothing when the gift box has already paid, and catches the cases where it has not.
        // It stands ahead of the check on the panel, as do the blocker's removal and the record,
        // because those must happen without the panel too.
        payNow();
        UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
        Merge().RecordGetRewardWithType(type);
        if (!self) return;
        if (type >= 1 && type <= 3) self->RefreshTopRewards();
        // The block's own look is refreshed through an event one frame later. The page is recorded
        // by then, so RefreshState finds it paid.
        self->DelayFrameToDo(1, [type] {
            EventManager::Instance().FireValueEvent<int>(EventName::RefreshBookRewardState, type);
        });
        self->JumpToNextReward(true);
    };
    engine::GameObject* chest = nullptr;
    if (_boxOpen) {
        // The gift box gets a chest of its own, set exactly where the hidden pattern is, and the
        // pattern stays behind for the next page.
        chest = MakeBox(_boxOpen->transform()->parent());
        if (chest) {
            chest->transform()->SetLocalPosition(_boxOpen->transform()->localPosition());
            chest->transform()->SetLocalScale(_boxOpen->transform()->localScale());
            chest->SetActive(true);
        }
        _boxOpen->SetActive(false);
    }
    // Without a chest there is nothing for the gift box to open, so the page is paid and finished
    // on the spot.
    if (!chest) {
        closed();
        return;
    }
    engine::Ref<engine::GameObject> chestRef(chest);
    const int themeId = _themeId;
    UIManager::Instance().ShowPanelAsync(
        giftbox::kPanelName, {}, false, {}, closed,
        [chestRef, set, paid, payNow, type, themeId](UIPanel* p) {
            auto* giftBox = dynamic_cast<FlyRewardGiftBoxAndOpen*>(p);
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            // The panel is of another kind, or the chest was destroyed while it loaded. The page
            // is paid now and the gift-box panel is taken away again.
            if (!giftBox || !chestRef) {
                payNow();
                UIManager::Instance().RemovePanel(giftbox::kPanelName, {}, false);
                return;
            }
            engine::Color bg{1, 1, 1, 1}, piece{1, 1, 1, 1};
            LoopActivityThemeAssets::GetMergeHeadFrameColors(themeId, bg, piece);
            giftBox->SetFrameColor(bg, piece);
            auto mark = MarkTypePaid(type);
            // Setting the flag inside the mark ties it to the box's own payment: once that has
            // run, the payNow in the closing step has nothing to do.
            giftBox->ShowRewardLayer(false, false, chestRef.get(), set, [paid, mark](PaidRecords& records) {
                *paid = true;
                mark(records);
            });
            LocalizationManager& texts = LocalizationManager::Instance();
            if (themeId == 20000)
                giftBox->SetTitle(texts.GetLocalizationString(newmergebook::kGiftBoxTitleKey), false);
            giftBox->SetTip(texts.GetLocalizationString(newmergebook::kGiftBoxTipKey), false);
        },
        {}, closed);
}

// Every tap raises the generation number, and the delayed steps it starts carry their own copy. A
// step whose number is out of date gives up, so of several quick taps only the last can bring up a
// tip. A tap while a tip is showing just hides it.
void NewMergeBookUIPanel::OnShowGridReward(const BookGridRewardData& data) {
    _BookGridRewardData = data;
    _checkTouch = false;
    ++_tipGeneration;
    if (!_rewardTip) return;
    if (_rewardTip->IsOnShow()) {
        HideTip();
        return;
    }
    StartCoroutine(ShowTip(data, _tipGeneration));
    const int generation = _tipGeneration;
    // Update ignores touches until this sets the flag, so the tap that asked for the tip is not
    // also taken as one that dismisses it.
    DelayTimeToDo(newmergebook::kTipTouchDelay, [this, generation] {
        if (generation == _tipGeneration) _checkTouch = true;
    });
}

// Takes its data by value because it goes on over several frames, long after the event's own data
// may be gone. After each wait it checks that the tip still exists and that no later tap has
// replaced this one.
engine::Routine NewMergeBookUIPanel::ShowTip(BookGridRewardData data, int generation) {
    if (_rewardTip) _rewardTip->Hide();
    co_await engine::Wait::Frames(1);
    if (!_rewardTip || generation != _tipGeneration) co_return;
    // Goes through the same replacement of placeholder counts as the payment, so the tip names the
    // rewards that the page will really give.
    const std::vector<ItemData> rewards = newmergebook::WithEventRewards(
        RewardsOf(data.Type), LoopActivityManager::Instance().GetLoopActivityData());
    engine::Color bg{1, 1, 1, 1}, piece{1, 1, 1, 1};
    LoopActivityThemeAssets::GetMergeHeadFrameColors(_themeId, bg, piece);
    _rewardTip->SetFrameColor(bg, piece);
    _rewardTip->Init(RewardConfigSet::ParseStr(newmergebook::RewardText(rewards)), false, false);
    while (_rewardTip && !_rewardTip->IsPreLoadEnd()) co_await engine::Wait::Frames(1);
    // Loading the icons may take several frames, in which the button can disappear or another tap
    // can come; the tip is then left unshown.
    if (!_rewardTip || generation != _tipGeneration || !data.Target) co_return;
    _rewardTip->Show(data.Target->position(), {0, newmergebook::kTipOffsetY, 0});
}

void NewMergeBookUIPanel::HideTip() {
    _checkTouch = false;
    if (_rewardTip) _rewardTip->Hide();
}

// Closes the tip on a touch outside the button that opened it. Touch input is read first and the
// mouse only when no finger is down; a frame with neither does nothing.
void NewMergeBookUIPanel::Update() {
    UIPanel::Update();
    if (!_checkTouch || !_rewardTip || !_rewardTip->IsOnShow()) return;
    engine::Vector2 point;
    if (engine::Input::touchCount() > 0)
        point = engine::Input::GetTouch(0).position;
    else if (engine::Input::GetMouseButtonDown(0))
        point = engine::Input::mousePosition();
    else
        return;
    engine::RectTransform* target = _BookGridRewardData.Target.get();
    // A tap on the button itself is left to the button's handler, which hides the tip. Hiding it
    // here as well would make that handler find no tip and open it again.
    if (target && engine::RectTransformUtility::RectangleContainsScreenPoint(target, point, UiCamera()))
        return;
    // Puts any delayed step of the last request out of date, so the flag is not set again after
    // the tip has gone.
    ++_tipGeneration;
    HideTip();
}

void NewMergeBookUIPanel::ClosePanel() {
    // Start and the close button can both end up here, and the removal and the event should happen
    // once.
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
    EventManager::Instance().PostNameEvent(EventName::UpdateBookProgress);
}

// Gives back what Start and its helpers loaded, each load matched by one release with the same key
// and type. Cells and blocks may still hold bare pointers to these sprites, so nothing may draw
// with them after this.
void NewMergeBookUIPanel::OnDestroy() {
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (auto& [key, asset] : _handles) store.Release(key, AssetTypeOf<engine::Sprite>::type);
    _handles.clear();
    _slicedSprites.clear();
    if (_fixedTexture) store.Release(newmergebook::kFixedPicture20006, AssetTypeOf<engine::Texture2D>::type);
    _fixedTexture.reset();
    if (_texture2D) TextureLoadManager::Instance().UnloadTexture(_texture2D);
    _texture2D = nullptr;
    if (_gridTemplate) store.Release(_gridTemplate);
    _gridTemplate.reset();
    if (_propItemTemplate) store.Release(_propItemTemplate);
    _propItemTemplate.reset();
    if (_rewardTip) _rewardTip->UnloadAssets();
    // The callback is moved out before it is called, so it cannot run a second time if it leads
    // back here.
    if (auto close = std::move(CloseCallback)) close();
    CloseCallback = nullptr;
    UIPanel::OnDestroy();
}

// ---- First-time item ----------------------------------------------------------------------------------

void NewMergeNewItem::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_continueBtn", _continueBtn);
    v.Field("_particle", _particle);
    v.Field("_rotateLight", _rotateLight);
    v.Field("_highest", _highest);
    v.Field("_icon", _icon);
    v.Field("_title", _title);
    v.Field("_coinGroup", _coinGroup);
    v.Field("_tipText", _tipText);
}

// The page is told its item through this event and not by Start, so it shows the template's
// content until the event arrives.
void NewMergeNewItem::OnEnable() {
    UIPanel::OnEnable();
    EventManager::Instance().RegisterEvent(EventName::UpdateNewMergeItem, this,
                                           &NewMergeNewItem::OnUpdateNewMergeItem);
}

void NewMergeNewItem::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::UpdateNewMergeItem, this,
                                             &NewMergeNewItem::OnUpdateNewMergeItem);
    UIPanel::OnDisable();
}

void NewMergeNewItem::Start() {
    UIPanel::Start();
    if (_continueBtn) AddButtonClick(_continueBtn.get(), [this] { OnContinue(); });
    UiServices::Instance().PlaySound(kSound);
    const bool high = HighQuality();
    if (_particle) _particle->SetActive(high);
    if (_rotateLight) _rotateLight->SetActive(!high);
    Spin(_rotateLight.get());
}

// Fills the page for one item and plays its entrance. The continue button is locked at the start
// and freed when the entrance ends. A missing table row is treated as an item of type -1 that is
// not the highest.
void NewMergeNewItem::OnUpdateNewMergeItem(const int& id) {
    _id = id;
    if (_continueBtn) _continueBtn->SetInteractable(false);
    const int theme = ThemeId();
    const NewMergeItemData* row = Merge().GetMergeItemData(id);
    const bool highest = row && row->Highest;
    if (_highest) _highest->SetActive(newmergebook::NewItemShowsHighest(theme, id, highest));
    if (_icon) {
        // A second item may arrive on the same page. The old sprite is released before the key
        // changes, because the release needs the old key.
        if (_iconHandle) ReleaseSprite(_iconKey, _iconHandle);
        _iconKey = "Assets/" + Merge().GetItemSpriteKey(id, true);
        engine::Sprite* sprite = nullptr;
        _iconHandle = LoadSprite(_iconKey, sprite);
        if (sprite) {
            _icon->SetSprite(sprite);
            _icon->SetNativeSize();
        }
    }
    // An empty answer from the rule means the tip stays as the template has it, which is different
    // from hiding it.
    if (_tipText)
        if (const std::optional<bool> show = newmergebook::NewItemTipShows(theme, id, row ? row->Type : -1,
                                                                           highest, Merge().GetMaxLevel()))
            _tipText->gameObject()->SetActive(*show);
    engine::GameObject* link = gameObject();
    // Sets the part to nothing and lets it grow to its size in 0.2 seconds. The link to the page's
    // object ends the tween when the page goes away first.
    auto grow = [link](engine::Transform* t, float to) {
        if (!t) return;
        t->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(t, to, 0.2f).SetLink(link);
    };
    grow(_title.get(), 1.0f);
    grow(_coinGroup.get(), 1.5f);
    engine::Ref<NewMergeNewItem> self(this);
    // The end of the tip's growth is what unlocks the page. Without a tip that moment never comes,
    // so the page is unlocked here or it could not be closed.
    if (!_tipText) {
        _canClose = true;
        if (_continueBtn) _continueBtn->SetInteractable(true);
        return;
    }
    _tipText->SetLocalScale({0, 0, 0});
    // Started whether or not the tip is visible, since its completion also serves as the timer
    // that lets the player continue after 0.2 seconds.
    engine::Tween::DOScale(_tipText.get(), 1.0f, 0.2f).SetLink(link).OnComplete([self] {
        if (!self) return;
        self->_canClose = true;
        if (self->_continueBtn) self->_continueBtn->SetInteractable(true);
    });
}

void NewMergeNewItem::OnContinue() {
    if (_canClose) ClosePanel();
}

void NewMergeNewItem::ClosePanel() {
    if (_closing) return;
    _closing = true;
    UIManager::Instance().RemovePanel(kPanelName);
}

void NewMergeNewItem::OnDestroy() {
    if (auto close = std::move(CloseCallback)) close();
    CloseCallback = nullptr;
    ReleaseSprite(_iconKey, _iconHandle);
    UIPanel::OnDestroy();
}

void RegisterNewMergeBookComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The panel's name stands for the whole group: once it is registered the rest is taken as
    // registered too, so calling this again changes nothing. The group has to be registered before
    // a template with these components is used.
    if (registry.Find(NewMergeBookUIPanel::kPanelName)) return;
    registry.Register<NewMergeBookUIPanel>(NewMergeBookUIPanel::kPanelName);
    registry.Register<NewMergeBookGrid>("NewMergeBookGrid");
    registry.Register<NewMergeBookCell>("NewMergeBookCell");
    registry.Register<NewMergeNewItem>(NewMergeNewItem::kPanelName);
    RegisterNewMergeSingleAwardComponents();
}

}  // namespace tessavel
