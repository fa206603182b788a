// The farm's clouds and keys: every cell of an area beyond the open ones lies under a cloud (the
// next area's bright and flashing, farther ones plain), the lock marker stands over the next area
// with the picture of the level that opens it, a tap on one of its clouds blinks them all, the key
// of a key level flies into the lock, and the area opens cell by cell. A level that jumped over a
// key level opens every area up to the highest key level reached.
#include <algorithm>

#include "engine/ui/Canvas.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/EventName.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

constexpr engine::Color kCloudFlash{0xD6 / 255.0f, 0xD6 / 255.0f, 0xD6 / 255.0f, 1};
// The blink's grey is about 0.90 of white, weaker than the flash's 0.84.
constexpr engine::Color kBlinkGrey{230 / 255.0f, 230 / 255.0f, 230 / 255.0f, 1};
constexpr float kLockPop = 0.2f;
constexpr float kLockRaise = 10.0f;
// A place in the lock's own space; the key is made a child of the lock before it flies there.
constexpr engine::Vector3 kKeyInLock{0, -100, 0};

// A cloud sits a little above its cell's centre, so that its puffs cover the cell's top edge.
void RaiseCloud(engine::Transform* cloud) {
    // This adds to the present position, so it must follow a fresh SetPosition. Called twice in a
    // row it would raise the cloud by 24.
    engine::Vector3 at = cloud->localPosition();
    at.y += 12.0f;
    cloud->SetLocalPosition(at);
}

// The highest area opened by a key level at or below `level`, -1 when none is reached.
int ReachedArea(int level) {
    const NewMergeManager::AreaUnlockTable* table = Merge().GetAreaUnlockTable();
    // The highest area wins whatever the table's order. With key levels 5 and 9 opening areas 1
    // and 2, level 8 gives 1, level 12 gives 2 and level 4 gives -1. A missing table also gives
    // -1.
    int best = -1;
    if (table)
        for (const auto& [key, area] : *table)
            if (key <= level && area > best) best = area;
    return best;
}

}  // namespace

// ---- The cell's cloud ---------------------------------------------------------------------------

void NewMergeItem::VisitFields(engine::FieldVisitor& v) {
    MergeItemView::VisitFields(v);
    v.Field("_cloudAnim", _cloudAnim);
}

void NewMergeItem::AfterInitCover(const NewMergeCellData& cell) {
    UpdateCloud(cell, false);
    StopBlinkAnim();
    // A hide still pending from an earlier puff is dropped first, or it could cut short a puff
    // started after this reset.
    CancelInvoke("HideCloudAnim");
    HideCloudAnim();
}

void NewMergeItem::UpdateCloud(const NewMergeCellData& cellData, bool canShowParticle) {
    // The cell decides the state, but the cloud image belongs to the board, so the change goes
    // through the farm view. Under any other kind of board nothing happens.
    auto* farm = dynamic_cast<NewMergeView*>(board());
    if (!farm) return;
    if (cellData.Unlock) {
        farm->UpdateNormalCloud(gridID(), true, false);
        if (glow() && canShowParticle) glow()->SetActive(true);
        return;
    }
    // Only the area right after the open ones is bright: with area 2 open, cells of area 3 get the
    // light cloud and those of area 4 the plain one.
    farm->UpdateNormalCloud(gridID(), false, cellData.AreaId == Merge().HaveUnlockAreaId() + 1);
    if (glow()) glow()->SetActive(false);
}

void NewMergeItem::PlayRemoveCloudAnim() {
    engine::RectTransform* puff = _cloudAnim.get();
    if (!puff) return;
    puff->gameObject()->SetActive(true);
    puff->SetAsLastSibling();
    GameTools::PlayParticleAnim(puff);
    // The old timer is cancelled before the new one is set, so a replay gets its full time before
    // it is hidden.
    CancelInvoke("HideCloudAnim");
    Invoke("HideCloudAnim", [this] { HideCloudAnim(); }, kCloudPuffTime);
    // Above the clouds still standing for as long as it plays.
    auto* canvas = puff->gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = puff->gameObject()->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(6);
    // The timer holds a weak reference and checks it, as the canvas may be gone by then. The link
    // ends the timer together with the puff's object.
    engine::Ref<engine::Canvas> held(canvas);
    engine::Tween::DelayedCall(kCloudPuffTime, [held] {
        if (engine::Canvas* c = held.get()) engine::Destroy(c);
    }).SetLink(puff->gameObject());
}

void NewMergeItem::HideCloudAnim() {
    if (_cloudAnim && _cloudAnim->gameObject()->activeSelf()) _cloudAnim->gameObject()->SetActive(false);
}

void NewMergeItem::PlayBlinkAnim() {
    // A second tap during a blink starts it over, so two sequences never pull at the same cloud's
    // colour.
    StopBlinkAnim();
    auto* farm = dynamic_cast<NewMergeView*>(board());
    if (!farm || gridID() < 0 || size_t(gridID()) >= farm->_clouds.size()) return;
    engine::Image* cloud = farm->_clouds[size_t(gridID())].get();
    if (!cloud) return;
    _blinkSquenece = engine::Tween::Sequence();
    // Two rounds of grey and white make four steps, 4 * kBlinkStep in all, and end on white.
    for (int i = 0; i < 2; ++i) {
        _blinkSquenece.Append(engine::Tween::DOColor(cloud, kBlinkGrey, kBlinkStep));
        _blinkSquenece.Append(engine::Tween::DOColor(cloud, engine::Color::white(), kBlinkStep));
    }
    _blinkSquenece.SetLink(cloud->gameObject());
}

void NewMergeItem::StopBlinkAnim() {
    _blinkSquenece.Kill();
    auto* farm = dynamic_cast<NewMergeView*>(board());
    if (!farm || gridID() < 0 || size_t(gridID()) >= farm->_clouds.size()) return;
    // Also ends tweens that are not part of the blink, such as the flash started by
    // UpdateNormalCloud.
    if (engine::Image* cloud = farm->_clouds[size_t(gridID())].get()) engine::Tween::Kill(cloud);
}

void NewMergeItem::OnDestroy() {
    // The sequence is linked to the cloud's object, which is not the cell's child, so it would not
    // end by itself when only the cell is destroyed.
    _blinkSquenece.Kill();
    MergeItemView::OnDestroy();
}

// ---- The board's clouds -------------------------------------------------------------------------

void NewMergeView::UpdateNormalCloud(int index, bool unlock, bool light) {
    // Cells without a cloud are passed over, so callers need not check the index.
    if (index < 0 || size_t(index) >= _clouds.size() || !_clouds[size_t(index)]) return;
    engine::Image* cloud = _clouds[size_t(index)].get();
    if (unlock) {
        if (cloud->gameObject()->activeSelf()) cloud->gameObject()->SetActive(false);
        return;
    }
    cloud->gameObject()->SetActive(true);
    // A blink or flash still running would overwrite the colour set below.
    engine::Tween::Kill(cloud);
    cloud->SetSprite(_cloudSprites[light ? 0 : 1].get());
    if (light) {
        cloud->SetColor(kCloudFlash);
        engine::Tween::DOColor(cloud, engine::Color::white(), 0.2f).SetLink(gameObject());
    } else {
        cloud->SetColor(engine::Color::white());
    }
}

void NewMergeView::UpdateSpecialCloud(int index, bool unlock) {
    if (index < 0 || size_t(index) >= _specialClouds.size() || !_specialClouds[size_t(index)]) return;
    engine::Image* cloud = _specialClouds[size_t(index)].get();
    cloud->gameObject()->SetActive(!unlock);
    if (!unlock) {
        // A row comes in beyond the open areas: it is the next one to open.
        cloud->SetSprite(_cloudSprites[0].get());
        cloud->SetColor(engine::Color::white());
    }
}

void NewMergeView::AfterUpdateUI() {
    // The panel may be destroyed before the delay ends; the reference then gives null and the step
    // is skipped.
    engine::Ref<NewMergeView> self(this);
    DelayTimeToDo(kCloudLayoutDelay, [self] {
        if (NewMergeView* p = self.get()) p->CloudLayoutStep();
    });
    // The cloud layout is scheduled on each call, but the steps below belong to the first one
    // alone.
    if (_firstFrameDone) return;
    _firstFrameDone = true;
    // The first frame's farm steps, after the cells are laid out.
    UpdateKeyShow(false, {});
    UpdateSaveCell(true);
    UpdateEarthCount(false);
}

void NewMergeView::CloudLayoutStep() {
    const int count = std::min<int>(kCloudCount, int(newMergeItems.size()));
    for (int i = 0; i < count; ++i) {
        auto* view = dynamic_cast<NewMergeItem*>(View(i));
        if (!view) continue;
        view->UpdateCloud(Merge().GetCellData(i), false);
        if (size_t(i) < _clouds.size() && _clouds[size_t(i)]) {
            engine::Transform* cloud = _clouds[size_t(i)]->transform();
            // Lower rows' clouds over the higher rows'.
            cloud->SetSiblingIndex(kCloudCount - 1 - i);
            // Cells and clouds have different parents, so the place is copied in world space.
            // Setting it anew each time also keeps RaiseCloud from adding up.
            cloud->SetPosition(view->transform()->position());
            RaiseCloud(cloud);
        }
    }
    RefreshLockPosition();
    if (!_moveCopyTarget) return;
    // j counts only the children that carry an item view, so the "Bg" and "Clouds" nodes do not
    // shift the pairing of views and clouds.
    int j = 0;
    for (int c = 0; c < _moveCopyTarget->childCount() && size_t(j) < _specialClouds.size(); ++c) {
        auto* view = _moveCopyTarget->GetChild(c)->gameObject()->GetComponent<MergeItemView>();
        if (!view) continue;
        if (engine::Image* cloud = _specialClouds[size_t(j)].get()) {
            cloud->transform()->SetSiblingIndex(kRowCells - 1 - j);
            cloud->transform()->SetPosition(view->transform()->position());
            RaiseCloud(cloud->transform());
        }
        ++j;
    }
}

void NewMergeView::RefreshLockPosition() {
    if (!_lockTransform) return;
    const int next = Merge().HaveUnlockAreaId() + 1;
    // The lock stands at the average of the next area's cell positions: three cells at x = 0, 140
    // and 280 put it at 140.
    engine::Vector3 sum{0, 0, 0};
    int m = 0;
    const int count = std::min<int>(Merge().GetCellCount(), int(newMergeItems.size()));
    for (int i = 0; i < count; ++i) {
        MergeItemView* view = View(i);
        if (!view || Merge().GetCellData(i).AreaId != next) continue;
        const engine::Vector3 at = view->transform()->position();
        sum = {sum.x + at.x, sum.y + at.y, sum.z + at.z};
        ++m;
    }
    // Released before the early return, so a lock that gets hidden does not keep the last level's
    // picture.
    ReleaseIcon(_lockSpriteHandle, _lockSpriteKey);
    const int keyLevel = Merge().GetIdWithUnlockArea(next);
    if (m == 0 || keyLevel < 0) {
        _lockTransform->gameObject()->SetActive(false);
        return;
    }
    const engine::Vector3 average{sum.x / float(m), sum.y / float(m), sum.z / float(m)};
    engine::Transform* parent = _lockTransform->parent();
    // The average is in world space, while the raise of 10 is meant in the parent's units, so the
    // conversion comes first.
    engine::Vector3 local = parent ? parent->InverseTransformPoint(average) : average;
    local.y += kLockRaise;
    _lockTransform->SetLocalPosition(local);
    _lockTransform->gameObject()->SetActive(true);
    _lockTransform->SetAsLastSibling();
    LoadIcon(keyLevel, _lockUnlockImage.get(), _lockSpriteHandle, _lockSpriteKey);
    if (_lockAnim) {
        _lockAnim->gameObject()->SetActive(true);
        // Starts the skeleton afresh, because UnlockNewArea may have left it at the end of
        // "ani_unlock".
        _lockAnim->Initialize(true);
        PlayOnce(_lockAnim.get(), "idle", true);
    }
    if (_locUnlockAnim) {
        _locUnlockAnim->gameObject()->SetActive(true);
        PlayOnce(_locUnlockAnim.get(), "idle");
    }
    // A pop still running would fight the reset to zero scale. The new one overshoots slightly and
    // settles at 1.
    engine::Tween::Kill(_lockTransform.get());
    _lockTransform->SetLocalScale({0, 0, 1});
    engine::Tween::DOScale(_lockTransform.get(), 1.0f, kLockPop).SetEase(engine::Ease::OutBack).SetLink(gameObject());
}

void NewMergeView::OnMergeLockClick(const EventObject&) {
    if (_locUnlockAnim) PlayOnce(_locUnlockAnim.get(), "idle");
    const int next = Merge().HaveUnlockAreaId() + 1;
    const int count = std::min<int>(Merge().GetCellCount(), int(newMergeItems.size()));
    for (int i = 0; i < count; ++i)
        if (auto* view = dynamic_cast<NewMergeItem*>(View(i)); view && Merge().GetCellData(i).AreaId == next)
            view->PlayBlinkAnim();
    GameDataServices::Instance().tips().ShowTip(kLockTip, TipShowTime::Middle);
}

// ---- Keys and areas -----------------------------------------------------------------------------

void NewMergeView::UnlockNewArea(std::function<void()> callback) {
    // Plays the key and the lock only; the cells themselves are opened by OpenAreas. A level that
    // opens no area calls back at once, with no touch lock.
    const int level = Merge().LevelIndex();
    if (Merge().GetUnlockArea(level) < 0) {
        if (callback) callback();
        return;
    }
    LockTouch(kKeyWait + kKeyFlight + kUnlockCallback);
    // Keys are stored from kFirstKeyLevel on, so the level two above it uses entry 2. A level
    // outside the list leaves the key null.
    const int k = level - kFirstKeyLevel;
    engine::SkeletonGraphic* key =
        k >= 0 && size_t(k) < _keySkeletonGraphics.size() ? _keySkeletonGraphics[size_t(k)].get() : nullptr;
    engine::Ref<NewMergeView> self(this);
    auto unlocked = [self, callback] {
        NewMergeView* p = self.get();
        if (!p) return;
        if (p->_locUnlockAnim) p->_locUnlockAnim->gameObject()->SetActive(false);
        if (p->_lockAnim) p->PlayOnce(p->_lockAnim.get(), "ani_unlock");
        p->DelayTimeToDo(kUnlockCallback, [callback] {
            if (callback) callback();
        });
        p->DelayTimeToDo(kUnlockSound, [] { AudioManager::Instance().PlaySound(kUnlockSoundKey); });
    };
    // With no key or no lock to show, the same time passes without a flight, so the unlock still
    // comes kKeyWait + kKeyFlight after the start.
    if (!key || !_lockTransform) {
        DelayTimeToDo(kKeyWait + kKeyFlight, unlocked);
        return;
    }
    engine::Ref<engine::Transform> home(key->transform()->parent());
    // Passing true keeps the key's place on the screen, so it does not jump when its parent
    // changes. The old parent is remembered to give the key back after the flight.
    key->transform()->SetParent(_lockTransform.get(), true);
    key->gameObject()->SetActive(true);
    PlayOnce(key, "idle");
    engine::Ref<engine::SkeletonGraphic> held(key);
    DelayTimeToDo(kKeyWait, [self, held, home, unlocked] {
        engine::SkeletonGraphic* g = held.get();
        if (!self.get() || !g) return;
        engine::Tween::DOLocalMove(g->transform(), kKeyInLock, kKeyFlight)
            .OnComplete([held, home, unlocked] {
                if (engine::SkeletonGraphic* k2 = held.get()) {
                    if (engine::Transform* back = home.get()) k2->transform()->SetParent(back, true);
                    k2->gameObject()->SetActive(false);
                }
                unlocked();
            })
            .SetLink(g->gameObject());
    });
}

void NewMergeView::SendZoneEvent() {
    const std::string zone = std::to_string(Merge().LockAreaCount());
    const std::string sickle = std::to_string(Merge().CurrStageUseMagnetWandCount());
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        parameters["zone"] = zone;
        parameters["sickle_count"] = sickle;
        GameTools::LogNameValueEvent(kZoneEvent, parameters, false);
    });
    // Reset after the value was read above, so each event carries only the count gathered since
    // the one before.
    Merge().SetCurrStageUseMagnetWandCount(0);
}

void NewMergeView::OpenAreas(int upTo, bool withAnim, bool& opened) {
    const int count = std::min<int>(kCloudCount, std::min<int>(Merge().GetCellCount(), int(newMergeItems.size())));
    for (int i = 0; i < count; ++i) {
        // This is a copy, so the change takes effect only through SetCellData. The area test
        // includes upTo and every lower area, which opens areas that a jump in level passed over.
        NewMergeCellData cell = Merge().GetCellData(i);
        if (cell.Unlock || cell.AreaId > upTo) continue;
        cell.Unlock = true;
        Merge().SetCellData(i, cell);
        if (auto* view = dynamic_cast<NewMergeItem*>(View(i))) {
            view->UpdateCloud(cell, true);
            if (withAnim) view->PlayRemoveCloudAnim();
        }
        // Only ever set to true here; the caller must start it at false.
        opened = true;
    }
    // The stored area never goes down, even when a lower one is asked for.
    if (upTo > Merge().HaveUnlockAreaId()) Merge().SetHaveUnlockAreaId(upTo);
}

bool NewMergeView::CloudLeft() const {
    const int count = std::min<int>(kCloudCount, Merge().GetCellCount());
    for (int i = 0; i < count; ++i)
        if (!Merge().GetCellData(i).Unlock) return true;
    return false;
}

void NewMergeView::UpdateKeyShow(bool withAnim, std::function<void()> callback) {
    const int a = ReachedArea(Merge().LevelIndex());
    if (a < 0) {
        // Before any key level is reached, the count is raised to 1 and reported once; later calls
        // find it at 1 and send nothing.
        if (Merge().LockAreaCount() < 1) {
            Merge().SetLockAreaCount(1);
            SendZoneEvent();
        }
        if (callback) callback();
        ShowKeys();
        return;
    }
    bool opened = false;
    OpenAreas(a, withAnim, opened);
    // One event per newly opened area, the first with the boxes spent since the last one.
    while (Merge().LockAreaCount() < a) {
        // The count is raised first because SendZoneEvent reads it. Going from 1 to an area of 3
        // sends zones 2 and 3, the second with a sickle count of 0.
        Merge().SetLockAreaCount(Merge().LockAreaCount() + 1);
        SendZoneEvent();
    }
    engine::Ref<NewMergeView> self(this);
    // The wait gives the puffs time to play; without animation, or when nothing opened, the delay
    // is zero.
    DelayTimeToDo(withAnim && opened ? kOpenDelay : 0.0f, [self, callback] {
        NewMergeView* p = self.get();
        if (!p) return;
        const int count = std::min<int>(kCloudCount, int(p->newMergeItems.size()));
        // The next area has changed, so clouds that were plain may now have to be bright, and the
        // lock must move to them.
        for (int i = 0; i < count; ++i)
            if (auto* view = dynamic_cast<NewMergeItem*>(p->View(i))) view->UpdateCloud(Merge().GetCellData(i), false);
        p->RefreshLockPosition();
        // Once no cloud is left, AddNewCell is handed the callback, so it is not called here as
        // well.
        if (!p->CloudLeft()) p->AddNewCell(callback);
        else if (callback) callback();
    });
    ShowKeys();
}

void NewMergeView::ShowKeys() {
    const int k = Merge().GetRecentKeyIndex();
    _keyShown.resize(_keySkeletonGraphics.size(), false);
    for (size_t e = 0; e < _keySkeletonGraphics.size(); ++e) {
        engine::SkeletonGraphic* key = _keySkeletonGraphics[e].get();
        if (!key) continue;
        // At most one key is shown, the entry k - kFirstKeyLevel; a k below 1 hides them all.
        const bool show = k >= 1 && int(e) == k - kFirstKeyLevel;
        key->gameObject()->SetActive(show);
        // The "active" animation plays only when the key was not shown at the last call, so a
        // plain refresh does not restart it. The looping "idle" is queued behind it.
        if (show && !_keyShown[e]) {
            PlayOnce(key, "active");
            key->AnimationState().AddAnimation(0, "idle", true, 0.0f);
        }
        _keyShown[e] = show;
    }
}

int NewMergeView::shownKeyIndex() const {
    // Reads the objects themselves and not _keyShown, because UnlockNewArea also switches keys on
    // and off without touching that list.
    for (size_t e = 0; e < _keySkeletonGraphics.size(); ++e)
        if (_keySkeletonGraphics[e] && _keySkeletonGraphics[e]->gameObject()->activeSelf()) return int(e);
    return -1;
}

}  // namespace tessavel
