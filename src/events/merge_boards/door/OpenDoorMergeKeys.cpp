// The door board's keys and doors: the key of the next area on the level strip (shown while its
// level is ahead, played backwards away once reached), the padlocks over the levels the next doors
// free, the key's flight into the door, the door panel with the room's items, what follows an
// opened door (the strip to its end, the first padlocks unlocked) and the room's step text.
#include <algorithm>
#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/door/OpenDoorKeyPanels.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/ImageWidgets.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

int Theme() {
    return LoopActivityManager::Instance().GetThemeId();
}

constexpr float kKeyFlightDelay = 0.5f;
// Seconds a key stays up before HideKeyAnim plays it away; ShowKeyAnim starts this timer only when
// asked to auto-hide.
constexpr float kKeyAutoHide = 2.4f;
// The time the backwards animation gets before HideAllKey switches the key objects off.
constexpr float kKeyHideAll = 0.4f;
constexpr float kStripToEnd = 0.5f;
constexpr float kLockScale = 0.8f;
constexpr float kLockRise = 17.0f;

// The board's view of the item; the slot carries its picture.
void ShowItem(MergeItemView* view, bool shown) {
    // Only the slot is switched, so the cell's view itself stays active. A null view or a view
    // without a slot is passed over.
    if (!view) return;
    if (engine::Transform* slot = view->parentTransform.get()) slot->gameObject()->SetActive(shown);
}

}  // namespace

void OpenDoorMergeViewBase::VisitFields(engine::FieldVisitor& v) {
    MergeBoardPanel::VisitFields(v);
    v.Field("_keyRectMask2d", _keyRectMask2d);
    v.Field("_lockAnimPrefab", _lockAnimPrefab);
    v.Field("_rectMask", _rectMask);
    v.Field("_shakeRoot", _shakeRoot);
    v.Field("_moveRoot", _moveRoot);
    v.Field("_moveCopyTarget", _moveCopyTarget);
    v.Field("_stepText", _stepText);
    // The three keys are separate named fields that fill one array, so the digit in the name is
    // the index GetSpineIndexFromKey has to return.
    v.Field("_keySkeletonGraphic0", _keySkeletonGraphics[0]);
    v.Field("_keySkeletonGraphic1", _keySkeletonGraphics[1]);
    v.Field("_keySkeletonGraphic2", _keySkeletonGraphics[2]);
}

void OpenDoorMergeViewBase::Start() {
    // The door's light, which the door item shows once its key level is reached.
    Merge().InitHandles();
    // The keys' skeleton travels in the theme's bundle.
    const std::string key = "Spines/NewMerge/" + std::to_string(Theme()) + "/merge_key";
    // A graphic that already carries skeleton data keeps it; only the empty ones load from the
    // store.
    for (const auto& graphic : _keySkeletonGraphics)
        if (graphic && !graphic->skeletonData()) SetSkeletonFromStore(graphic.get(), key);
    MergeBoardPanel::Start();
    UpdateKeyShow(false, {});
}

void OpenDoorMergeViewBase::OnDestroy() {
    // A sequence cut short by the board's close must not leave the touch blocker behind.
    if (_keySequenceRunning || _rowScrollRunning) UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
    // Pairs with InitHandles in Start.
    Merge().UnLoadHandles();
    MergeBoardPanel::OnDestroy();
}

bool OpenDoorMergeViewBase::CheckDoorUnlockPending() {
    if (!_checkDoorUnlock) return false;
    // The flag is cleared before the sequence starts, so one pending unlock plays once and a
    // second call returns false.
    _checkDoorUnlock = false;
    ShowUnlockNewStep();
    return true;
}

// The door is the item of type 0. Negative ids are skipped before the type lookup, the first match
// in cell order wins, and a room without a door gives null.
MergeItemView* OpenDoorMergeViewBase::DoorItem() const {
    for (const auto& view : newMergeItems)
        if (view && view->GetId() >= 0 && Merge().GetItemType(view->GetId()) == 0) return view.get();
    return nullptr;
}

// ---- The key is earned ---------------------------------------------------------------------

void OpenDoorMergeViewBase::ShowUnlockNewStep() {
    // Past the third room no key sequence starts. The return comes before the blocker goes up, so
    // nothing has to be undone.
    if (ShowAreaId() > 3) {
        LogUtility::LogWarning("Unexpected Error");
        return;
    }
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    // Marks the blocker as this sequence's own. The flag and the blocker are dropped together in
    // the delayed step, or OnDestroy removes the blocker if the board closes first.
    _keySequenceRunning = true;
    // Each later step asks this reference again and stops if the view has gone in the meantime.
    engine::Ref<OpenDoorMergeViewBase> self(this);
    JumpToKeyPosition([self] {
        OpenDoorMergeViewBase* p = self.get();
        if (!p) return;
        p->ShowKeyAnim(true);
        p->DelayTimeToDo(kKeyFlightDelay, [self] {
            OpenDoorMergeViewBase* q = self.get();
            if (!q) return;
            MergeItemView* door = q->DoorItem();
            // The board's key disappears at once, without the backwards animation, because the key
            // panel takes over from here.
            q->HideAllKey();
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            q->_keySequenceRunning = false;
            engine::Ref<MergeItemView> doorRef(door);
            UIManager::Instance().ShowPanel(doorkeys::kGetKeyPanel, {}, false, {}, [self, doorRef] {
                OpenDoorMergeViewBase* b = self.get();
                if (!b) return;
                // In area 1 the door panel follows straight after the key. In later areas only the
                // door's icon and the box button are refreshed, and the door waits on the board.
                if (Merge().HaveUnlockAreaId() == 1) {
                    b->ShowOpenDoor(doorRef.get(), false);
                    return;
                }
                if (auto* d = dynamic_cast<OpenDoorMergeItem*>(doorRef.get())) d->UpdateIconShow();
                b->UpdateBoxBtnLocked(true);
            });
            OpenDoorKeyData data;
            const int level = Merge().LevelIndex();
            // Levels count from 1 and icons from 0, so level 5 reads levelIcons[4]. A level
            // outside the strip leaves the start position at its default.
            if (level >= 1 && size_t(level) <= q->levelIcons.size() && q->levelIcons[size_t(level - 1)])
                data.StartPosition = q->levelIcons[size_t(level - 1)]->transform()->position();
            if (door) data.EndPosition = door->transform()->position();
            if (q->_mergeItemsBgContent) data.Scale = q->_mergeItemsBgContent->localScale();
            EventManager::Instance().FireValueEvent(EventName::OpenDoorGetKey, data);
        });
    });
}

// ---- The door opens --------------------------------------------------------------------------

void OpenDoorMergeViewBase::ShowOpenDoor(MergeItemView* doorItem, bool autoClick) {
    // One door panel at a time: a second call is ignored until one of the two last callbacks below
    // clears _doorOpening.
    if (!doorItem || _doorOpening) return;
    _doorOpening = true;
    SetSide(false, nullptr);
    // Keeps touches off while the panel loads. The first callback takes the blocker down before it
    // checks the view, so it goes even when the board has closed meanwhile.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    engine::Ref<OpenDoorMergeViewBase> self(this);
    engine::Ref<MergeItemView> door(doorItem);
    UIManager::Instance().ShowPanelAsync(
        doorkeys::kWaitClickPanel, {}, true, {}, {},
        [self, door, autoClick](UIPanel*) {
            OpenDoorMergeViewBase* p = self.get();
            MergeItemView* d = door.get();
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            if (!p || !d) return;
            if (auto* item = dynamic_cast<OpenDoorMergeItem*>(d)) item->UpdateIconShow();
            p->UpdateBoxBtnLocked(true);
            // The door's picture gives way to the panel. It comes back in the next callback if the
            // player does not go on, or through UpdateUI when the next room is laid out.
            ShowItem(d, false);
            OpenDoorWaitClickKeyData data;
            data.Position = d->transform()->position();
            if (p->_mergeItemsBgContent) {
                data.Scale = p->_mergeItemsBgContent->localScale();
                data.RootPosition = p->_mergeItemsBgContent->position();
            }
            data.ShowFinger = Merge().HaveUnlockAreaId() == 1;
            // A function rather than a list: the copies are made, and the board's own pictures
            // hidden, only when the receiver calls it.
            data.Items = [self] {
                OpenDoorMergeViewBase* b = self.get();
                return b ? b->GetLeftItems() : std::vector<engine::GameObject*>{};
            };
            data.AutoClick = autoClick;
            data.HaveCover = p->CheckHaveCover();
            EventManager::Instance().FireValueEvent(EventName::OpenDoorWaitClickKey, data);
        },
        [self, door](bool goNext) {
            OpenDoorMergeViewBase* p = self.get();
            if (!p) return;
            p->_doorOpening = false;
            // Without goNext the room stays as it was and only the door's picture returns.
            if (!goNext) {
                ShowItem(door.get(), true);
                return;
            }
            p->DoorOpened();
        },
        [self] {
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel);
            if (OpenDoorMergeViewBase* p = self.get()) p->_doorOpening = false;
        });
}

// Swaps the room's items for flying copies. Each copy is placed over its item, takes the icon's
// size and starts inactive, so the receiver has to activate it, while the original's slot is
// hidden. Cells with an id of 0 or less give no copy, and the list follows cell order.
std::vector<engine::GameObject*> OpenDoorMergeViewBase::GetLeftItems() {
    std::vector<engine::GameObject*> copies;
    for (const auto& ref : newMergeItems) {
        MergeItemView* view = ref.get();
        if (!view || view->GetId() <= 0) continue;
        engine::GameObject* copy = FlyingCopy(view->GetId(), view->transform()->position());
        auto* rt = static_cast<engine::RectTransform*>(copy->transform());
        if (engine::RectTransform* icon = view->childTransform()) rt->SetSizeDelta(icon->sizeDelta());
        copy->SetActive(false);
        ShowItem(view, false);
        copies.push_back(copy);
    }
    return copies;
}

// Takes the width in strip units and scales it by stripUnit; the height is kept.
void OpenDoorMergeViewBase::SetStripWidth(float width) {
    if (!content) return;
    const engine::Vector2 size = content->sizeDelta();
    content->SetSizeDelta({width * stripUnit, size.y});
}

void OpenDoorMergeViewBase::DoorOpened() {
    // The player cannot scroll while the tween moves the strip; UnlockFirstLockGroup turns
    // scrolling on again.
    if (contentRect) contentRect->SetEnabled(false);
    // -1 means there is no recent key: the strip then takes its full width and the maximum level
    // stands in as the key level.
    const int k = Merge().GetRecentKeyIndex();
    const int s = k == -1 ? -1 : GetSpineIndexFromKey(k);
    SetStripWidth(k == -1 ? kFullStripWidth : float(GetContentWidthForSpineIndex(s)));
    UpdateKeyRectMask2d(s);
    const int keyLevel = k == -1 ? Merge().GetMaxLevel() : k;
    engine::Ref<OpenDoorMergeViewBase> self(this);
    auto next = [self, keyLevel] {
        if (OpenDoorMergeViewBase* p = self.get()) p->UnlockFirstLockGroup(keyLevel);
    };
    auto* view = contentRect ? dynamic_cast<engine::RectTransform*>(contentRect->transform()) : nullptr;
    // With no strip to move, the padlocks are unlocked at once instead of after the tween.
    if (!content || !view) {
        next();
        return;
    }
    // The offset that shows the strip's far end: a viewport 900 wide and a content of 2400 give
    // -1500.
    const float endX = view->rect().width - content->sizeDelta().x;
    engine::Tween::DOAnchorPosX(content.get(), endX, kStripToEnd).OnComplete(next).SetLink(gameObject());
}

void OpenDoorMergeViewBase::UnlockFirstLockGroup(int keyLevel) {
    if (contentRect) contentRect->SetEnabled(true);
    engine::Ref<OpenDoorMergeViewBase> self(this);
    // Runs once, after the last padlock or at once when there is none. It refreshes the key
    // display and lights the icons up to the key level: keyLevel 8 covers levelIcons[0] to
    // levelIcons[7].
    auto finish = [self, keyLevel] {
        OpenDoorMergeViewBase* p = self.get();
        if (!p) return;
        p->UpdateKeyShow(true, {});
        for (int i = 0; i < keyLevel && size_t(i) < p->levelIcons.size(); ++i)
            if (ChangeSprite* icon = p->levelIcons[size_t(i)].get()) icon->SetSpriteShow(true);
    };
    if (_lockAnimList.empty()) {
        finish();
        return;
    }
    // The group leaves the list before any animation plays, so the next door's group is already in
    // front. If this was the last one, the UpdateKeyShow in finish finds the list empty and may
    // build new groups.
    std::vector<engine::Ref<LockAnim>> group = std::move(_lockAnimList.front());
    _lockAnimList.erase(_lockAnimList.begin());
    UiServices::Instance().PlaySound(kUnlockSound);
    // All padlocks are counted before the first animation starts. Counting in the same loop could
    // reach zero too early if an animation called back at once.
    auto left = std::make_shared<int>(0);
    for (const auto& lock : group)
        if (lock) ++*left;
    if (*left == 0) {
        finish();
        return;
    }
    for (const auto& lock : group) {
        if (!lock) continue;
        engine::Ref<LockAnim> held = lock;
        lock->PlayUnlockAnim([held, left, finish] {
            // Each padlock is destroyed when its own animation ends; the one that brings the count
            // to zero calls finish.
            if (LockAnim* l = held.get()) engine::Destroy(l->gameObject());
            if (--*left == 0) finish();
        });
    }
}

// ---- The key display -------------------------------------------------------------------------

void OpenDoorMergeViewBase::UpdateKeyShow(bool, std::function<void()>) {
    // Picks the key display from K, the level of the next area's key. Below K with a recent key,
    // that key is shown; from K on with a previous key, the shown key is played away; in the
    // remaining cases there is no key and the strip has its full width.
    const int area = Merge().HaveUnlockAreaId();
    // From area 3 the lookup skips 4 and asks for area 5; elsewhere it asks for the next one, so
    // area 1 asks for 2.
    const int next = area == 3 ? area + 2 : area + 1;
    const int K = Merge().GetIdWithUnlockArea(next);
    const int level = Merge().LevelIndex();
    _currKeyIndex = -1;
    if (K == -1) {
        // HideKeyAnim does not cancel its own timer, so a pending auto-hide would play the key
        // away a second time.
        CancelInvoke(kHideKeyAnim);
        HideKeyAnim();
        SetStripWidth(kFullStripWidth);
        UpdateKeyRectMask2d(-1);
        UpdateBoxBtnLocked(false);
        return;
    }
    const int recent = Merge().GetRecentKeyIndex();
    const int previous = Merge().GetPreKeyIndex();
    if (level < K && recent >= 1) {
        const int s = GetSpineIndexFromKey(recent);
        for (int i = 0; i < 3; ++i)
            if (i != s && _keySkeletonGraphics[size_t(i)]) _keySkeletonGraphics[size_t(i)]->gameObject()->SetActive(false);
        engine::SkeletonGraphic* key = _keySkeletonGraphics[size_t(s)].get();
        // A key that is already up is left alone, so repeated refreshes do not restart its
        // animation.
        if (key && !key->gameObject()->activeSelf()) {
            _currKeyIndex = s;
            // The key stands over its level's icon.
            if (size_t(recent) <= levelIcons.size() && levelIcons[size_t(recent - 1)])
                key->transform()->SetPosition(levelIcons[size_t(recent - 1)]->transform()->position());
            SetStripWidth(float(GetContentWidthForSpineIndex(s)));
            ShowKeyAnim(true);
        }
        UpdateKeyRectMask2d(_currKeyIndex);
        UpdateLockAnimPosition(recent);
        UpdateBoxBtnLocked(false);
    } else if (level >= K && previous >= 1) {
        SetStripWidth(float(GetContentWidthForSpineIndex(GetSpineIndexFromKey(previous))));
        CancelInvoke(kHideKeyAnim);
        HideKeyAnim();
        UpdateKeyRectMask2d(-1);
        UpdateLockAnimPosition(previous);
        UpdateBoxBtnLocked(true);
    } else {
        CancelInvoke(kHideKeyAnim);
        HideKeyAnim();
        SetStripWidth(kFullStripWidth);
        UpdateKeyRectMask2d(-1);
        // The padlock loop starts one past the level it is given, so the maximum level adds no
        // padlocks.
        UpdateLockAnimPosition(Merge().GetMaxLevel());
        UpdateBoxBtnLocked(false);
    }
}

void OpenDoorMergeViewBase::UpdateKeyRectMask2d(int keyIndex) {
    float width = 0;
    switch (keyIndex) {
        case -1: width = kNoKeyMaskWidth; break;
        case 0: width = float(KeyRectMaskWidth0()); break;
        case 1: width = float(KeyRectMaskWidth1()); break;
        case 2: width = float(KeyRectMaskWidth2()); break;
        // An index outside -1 to 2 leaves the mask as it is.
        default: return;
    }
    if (!_keyRectMask2d) return;
    _keyRectMask2d->SetSizeDelta({width, _keyRectMask2d->sizeDelta().y});
}

void OpenDoorMergeViewBase::UpdateLockAnimPosition(int keyIndex) {
    // Builds only into an empty list, so repeated refreshes never stack a second padlock on a
    // level. UnlockFirstLockGroup uses the groups up from the front.
    if (!_lockAnimList.empty()) return;
    const int maxLevel = Merge().GetMaxLevel();
    bool startGroup = true;
    for (int L = keyIndex + 1; L <= maxLevel; ++L) {
        if (L < 1 || size_t(L) > levelIcons.size() || !levelIcons[size_t(L - 1)]) continue;
        ChangeSprite* icon = levelIcons[size_t(L - 1)].get();
        // Over the level's slot, on the strip's content (so it scrolls with the strip).
        engine::Transform* holder = icon->transform()->parent();
        // Climbs from the icon's slot to the slot's parent when there is one.
        if (holder && holder->parent()) holder = holder->parent();
        auto* target = dynamic_cast<engine::RectTransform*>(holder);
        LockAnim* lock = nullptr;
        // The view's own prefab comes first, GameTools second. If neither gives a padlock, the
        // level is skipped and its icon keeps its sprite.
        if (_lockAnimPrefab) {
            engine::GameObject* copy = engine::Instantiate(_lockAnimPrefab.get(), holder, false);
            copy->SetActive(true);
            lock = copy->GetComponent<LockAnim>();
        } else if (target) {
            lock = GameTools::GetLockAnim(nullptr, target);
        }
        if (!lock) continue;
        if (startGroup || _lockAnimList.empty()) _lockAnimList.emplace_back();
        startGroup = false;
        engine::Transform* t = lock->transform();
        t->SetLocalScale({kLockScale, kLockScale, 1});
        // The icon's world position is turned into the holder's space before the rise is added, so
        // the rise scales with the strip.
        engine::Vector3 at = holder ? holder->InverseTransformPoint(icon->transform()->position())
                                    : icon->transform()->position();
        at.y += kLockRise;
        t->SetLocalPosition(at);
        lock->gameObject()->SetName("Lock_" + std::to_string(L));
        lock->Init();
        // The icon's sprite is off while the padlock covers it; finish in UnlockFirstLockGroup
        // turns it on again.
        icon->SetSpriteShow(false);
        _lockAnimList.back().emplace_back(lock);
        // A group ends on a key level or at the last offset. With a key at 8, a maximum of 12, an
        // offset of 2 and a start after level 5, the groups are 6 to 8, 9 to 10 and 11 to 12.
        if (Merge().checkIsKeyIndex(L) || L == maxLevel - LastKeyIndexOffset()) startGroup = true;
    }
}

void OpenDoorMergeViewBase::ShowKeyAnim(bool autoHide) {
    // Needs _currKeyIndex set by UpdateKeyShow. With no current key it returns before touching the
    // timers, so a hide already under way still finishes.
    if (_currKeyIndex < 0 || _currKeyIndex > 2) return;
    engine::SkeletonGraphic* key = _keySkeletonGraphics[size_t(_currKeyIndex)].get();
    if (key) {
        key->gameObject()->SetActive(true);
        key->AnimationState().SetAnimation(0, kKeyAnimation, false);
    }
    CancelInvoke(kHideKeyAnim);
    // A HideAllKey left over from an earlier hide would switch off the key that has just been
    // shown.
    CancelInvoke(kHideAllKey);
    if (autoHide) Invoke(kHideKeyAnim, [this] { HideKeyAnim(); }, kKeyAutoHide);
}

void OpenDoorMergeViewBase::HideKeyAnim() {
    for (const auto& key : _keySkeletonGraphics) {
        if (!key || !key->gameObject()->activeSelf()) continue;
        auto entry = key->AnimationState().SetAnimation(0, kKeyAnimation, false);
        entry->SetTimeScale(-1.0f);
        // Starting at the end of the track with a time scale of -1 runs the same animation from
        // its last frame to its first.
        entry->SetTrackTime(entry->trackEnd());
    }
    // The timer starts afresh, so an earlier hide cannot cut this one short.
    CancelInvoke(kHideAllKey);
    Invoke(kHideAllKey, [this] { HideAllKey(); }, kKeyHideAll);
}

void OpenDoorMergeViewBase::HideAllKey() {
    for (const auto& key : _keySkeletonGraphics)
        if (key) key->gameObject()->SetActive(false);
}

void OpenDoorMergeViewBase::OnRotateKey() {
    if (_keyRotateSequence.IsActive()) _keyRotateSequence.Kill();
    engine::Ref<OpenDoorMergeViewBase> self(this);
    JumpToKeyPosition([self] {
        if (OpenDoorMergeViewBase* p = self.get()) p->ShowKeyAnim(true);
    });
}

// ---- Step text -------------------------------------------------------------------------------

std::string doorboard::StepText(std::string_view pattern, int room, bool arabic) {
    // The Arabic pattern takes the total first: room 2 fills it with 4, 2 and the other languages
    // with 2, 4.
    return arabic ? LocalizationManager::FormatLocalized(pattern, 4, room)
                  : LocalizationManager::FormatLocalized(pattern, room, 4);
}

void OpenDoorMergeViewBase::UpdateStepText() {
    if (!_stepText) return;
    LocalizationManager& texts = LocalizationManager::Instance();
    _stepText->SetText(doorboard::StepText(texts.GetLocalizationString(kStepTextKey), ShowAreaId(),
                                           texts.GetCurrLanguage() == LanguageCode::Arabic));
}

}  // namespace tessavel
