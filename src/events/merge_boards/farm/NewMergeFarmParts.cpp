// The farm's own parts around the board: the stash button that gives parked items back, the earth
// plots that a seed is planted into (flying there on a curve), the sickle and the plots' harvest on
// a box tap, and the cow that eats a top grass and then gives one milk per tap, four in all. The
// pictures and animations come with the theme's bundle and are put in when the board starts.
#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Texture2D.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/services/AudioManager.h"
#include "gamedata/services/VibrationController.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

// The tip text is chosen by a numeric key; the callers here use it when an action is refused
// because no cell is free.
void Tip(int key) {
    GameDataServices::Instance().tips().ShowTip(key, TipShowTime::Middle);
}

// Does nothing for a null component or one already in the wanted state, so callers can pass
// optional parts unchecked and an object that is already on is not switched on again.
void Show(engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}

// Added to the plot's position after that position is converted to the flying copy's parent space,
// so it is an offset in that parent's local units, not a world position.
constexpr engine::Vector3 kSeedLanding{84.3f, 147.3f, 0};
constexpr float kSeedTurn = 61.0f;
constexpr float kSeedScale = 1.46f;
// The plots start "gains" 0.3 s after the box tap and return to idle 2.6 s after that, so the
// whole harvest lasts 2.9 s.
constexpr float kHarvestDelay = 0.3f;
constexpr float kHarvestTime = 2.6f;
// These feeding times run one after another: 0.5 s flight, 1.267 s until the milk appears, 0.667 s
// until the cow can be tapped, 2.434 s in all. NewMergeGuides.cpp waits the same 2.434 s
// (kBeforeCowGuide) before putting its mask on the cow, so a change to one of these must be
// carried over there.
constexpr float kFoodFlight = 0.5f;
constexpr float kCowSoundAt = 0.8f;
constexpr float kCowActiveAt = 1.267f;
constexpr float kMilkIdleAfter = 0.667f;
constexpr float kCowIdleAfter = 1.533f;
constexpr float kMilkLoopWait = 0.5f;
// This and kCowEndIdle both count from the last milking tap; they are not chained. The milk is
// hidden at 0.7 s and the cow goes back to idle at 1.033 s.
constexpr float kMilkEndHide = 0.7f;
constexpr float kCowEndIdle = 1.033f;
constexpr float kTipGrow = 0.3f;
constexpr float kTipStays = 2.0f;

}  // namespace

// ---- Dressing -----------------------------------------------------------------------------------

void NewMergeView::PlayOnce(engine::SkeletonGraphic* g, const char* name, bool loop) {
    // Graphics are optional in the layout, so a missing one is skipped and callers need no check
    // of their own. Track 0 is the only track used here, so a new animation replaces the one that
    // is running.
    if (!g) return;
    g->AnimationState().SetAnimation(0, name, loop);
}

void NewMergeView::PlayStash(const char* name) {
    if (!_saveCellAnim) return;
    _saveCellAnim->AnimationState().SetAnimation(0, name, false);
    // Queued behind the named animation rather than set, so the button falls back to its idle loop
    // by itself; a delay of 0 makes idle follow when the first one ends.
    _saveCellAnim->AnimationState().AddAnimation(0, "idle", true, 0.0f);
}

// Paths are built from the current theme id; with id 3 the cow's skeleton is looked up as
// "Spines/NewMerge/3/farm_cow". Run it after PlaceKeys, since it also dresses the keys made there,
// and before anything plays an animation on these graphics.
void NewMergeView::DressFarmPictures() {
    const std::string theme = std::to_string(LoopActivityManager::Instance().GetThemeId());
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    // An existing keeper is reused, so calling this again does not add a second one to the object.
    if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
    const std::string pictures = std::string(MergeItemView::kPictureFolder) + theme + "/";
    _cloudSprites[0] = keeper->Keep(pictures + "farm_cloud_near");
    _cloudSprites[1] = keeper->Keep(pictures + "farm_cloud_far");
    // The clouds' puffs: soft round flakes rather than squares.
    auto& store = engine::AssetStore::Instance();
    if (auto puff = store.Load<engine::Texture2D>(pictures + "farm_puff")) {
        store.Release(puff);
        for (const auto& ref : newMergeItems)
            if (auto* view = dynamic_cast<NewMergeItem*>(ref.get()); view && view->_cloudAnim)
                if (auto* draw = view->_cloudAnim->gameObject()->GetComponent<engine::UIParticleSystem>())
                    draw->SetTexture(puff);
    }
    const std::string spines = "Spines/NewMerge/" + theme + "/";
    auto dress = [&](engine::SkeletonGraphic* g, const char* name) {
        // A graphic that already has skeleton data is left alone, so data set earlier wins over
        // the theme's and a repeated call does not reload it.
        if (g && !g->skeletonData()) SetSkeletonFromStore(g, spines + name);
    };
    for (auto& plot : _earthGraphics) dress(plot.get(), "farm_plot");
    dress(_sickleAnim.get(), "farm_sickle");
    dress(_cowAnim.get(), "farm_cow");
    dress(_heartAnim.get(), "farm_heart");
    dress(_milkAnim.get(), "farm_milk");
    dress(_saveCellAnim.get(), "farm_stash");
    dress(_lockAnim.get(), "farm_lock");
    dress(_locUnlockAnim.get(), "farm_lock_glow");
    for (auto& key : _keySkeletonGraphics) dress(key.get(), "farm_key");
    if (_cowTip)
        if (engine::Transform* bubble = _cowTip->Find("Bubble"))
            if (auto* image = bubble->gameObject()->GetComponent<engine::Image>()) {
                engine::Sprite* sprite = keeper->Keep(pictures + "farm_cow_tip");
                image->SetSprite(sprite);
                // If the picture is missing the image is made fully transparent, so no blank block
                // shows in the bubble.
                image->SetColor(sprite ? engine::Color::white() : engine::Color::clear());
            }
}

// The key of each key level stands on the strip over that level's icon.
void NewMergeView::PlaceKeys() {
    // Makes one key per table level from kFirstKeyLevel up and stores it at index level -
    // kFirstKeyLevel. If the first key level were 5 and the highest 8, there would be four slots,
    // with level 7 in slot 2.
    const NewMergeManager::AreaUnlockTable* table = Merge().GetAreaUnlockTable();
    if (!table || !content || !_keyTemplate) return;
    int last = -1;
    for (const auto& [level, area] : *table) last = std::max(last, level);
    if (last < kFirstKeyLevel) return;
    // Every slot starts empty, and a level that has no "Level_N" object in the content keeps its
    // empty slot. Code that reads this list must therefore check each entry.
    _keySkeletonGraphics.assign(size_t(last - kFirstKeyLevel + 1), {});
    for (const auto& [level, area] : *table) {
        if (level < kFirstKeyLevel) continue;
        engine::Transform* slot = content->Find("Level_" + std::to_string(level));
        if (!slot) continue;
        engine::GameObject* key = engine::Instantiate(_keyTemplate.get(), slot);
        key->SetName("Key");
        key->transform()->SetLocalPosition({30, 26, 0});
        // Keys start hidden; this method only puts them in place.
        key->SetActive(false);
        _keySkeletonGraphics[size_t(level - kFirstKeyLevel)] = key->GetComponent<engine::SkeletonGraphic>();
    }
}

// The order matters. PlaceKeys creates the key graphics that DressFarmPictures then fills, the
// dressing also loads the cloud sprites used in the loop below, and InitCow comes last because it
// plays animations on the skeletons just put in.
void NewMergeView::InitVariant() {
    FinishCutRowMove();
    PlaceKeys();
    DressFarmPictures();
    for (size_t i = 0; i < _clouds.size(); ++i)
        if (_clouds[i]) _clouds[i]->SetSprite(_cloudSprites[1].get());
    // The tip starts at zero size, which is also where ShowCowTip begins its growth; z stays 1
    // because the tip is flat.
    if (_cowTip) _cowTip->SetLocalScale({0, 0, 1});
    if (_cowBtn) AddButtonClick(_cowBtn.get(), [this] { OnClickCow(); });
    if (_saveCellBtn)
        if (auto* button = _saveCellBtn->gameObject()->GetComponent<engine::Button>())
            AddButtonClick(button, [this] { OnClickSave(); });
    InitCow();
}

void NewMergeView::RegisterVariantEvents() {
    // The flag keeps registering and unregistering in pairs: a second call does not add the
    // handlers twice. An event added here needs its matching line in UnRegisterVariantEvents.
    if (_farmListening) return;
    _farmListening = true;
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::MergeLockClick, this, &NewMergeView::OnMergeLockClick);
    events.RegisterEvent(EventName::UpdateEarthCount, this, &NewMergeView::OnUpdateEarthCount);
    events.RegisterEvent(EventName::GuideCowClick, this, &NewMergeView::OnGuideCowClick);
}

void NewMergeView::UnRegisterVariantEvents() {
    if (!_farmListening) return;
    _farmListening = false;
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::MergeLockClick, this, &NewMergeView::OnMergeLockClick);
    events.UnRegisterEvent(EventName::UpdateEarthCount, this, &NewMergeView::OnUpdateEarthCount);
    events.UnRegisterEvent(EventName::GuideCowClick, this, &NewMergeView::OnGuideCowClick);
}

void NewMergeView::OnDestroy() {
    // The tip's tweens are stopped and both icon handles given back before the base class tears
    // the panel down.
    StopCowTipAnim();
    ReleaseIcon(_lockSpriteHandle, _lockSpriteKey);
    ReleaseIcon(_saveCellSpriteHandle, _saveCellSpriteKey);
    MergeBoardPanel::OnDestroy();
}

// Swaps the icon in one image. The old asset is released first, and on return handle and key are
// either both set or both empty, which ReleaseIcon relies on. An id without a sprite key, or a
// failed load, leaves the image without a sprite and transparent.
void NewMergeView::LoadIcon(int id, engine::Image* into, std::shared_ptr<engine::Asset>& handle, std::string& key) {
    ReleaseIcon(handle, key);
    if (!into) return;
    const std::string item = Merge().GetItemSpriteKey(id);
    engine::Sprite* sprite = nullptr;
    if (!item.empty()) {
        key = "Assets/" + item;
        handle = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
        sprite = handle ? dynamic_cast<engine::Sprite*>(handle->object()) : nullptr;
        // Covers both failures: an asset that loaded but is not a sprite is given back at once,
        // and if nothing loaded only the key is cleared.
        if (!sprite) ReleaseIcon(handle, key);
    }
    into->SetSprite(sprite);
    into->SetColor(sprite ? engine::Color::white() : engine::Color::clear());
}

void NewMergeView::ReleaseIcon(std::shared_ptr<engine::Asset>& handle, std::string& key) {
    // The store releases by key, so this must come before the key is cleared. With an empty handle
    // nothing is released, so a repeated call does not release twice.
    if (handle) engine::AssetStore::Instance().Release(key, AssetTypeOf<engine::Sprite>::type);
    handle.reset();
    key.clear();
}

// ---- The stash button ---------------------------------------------------------------------------

void NewMergeView::UpdateSaveCell(bool init) {
    const int n = Merge().GetSaveCellDataCount();
    ReleaseIcon(_saveCellSpriteHandle, _saveCellSpriteKey);
    engine::GameObject* countParent = _saveCellCountText && _saveCellCountText->transform()->parent()
                                          ? _saveCellCountText->transform()->parent()->gameObject()
                                          : nullptr;
    if (n < 1) {
        if (init && _saveCellBtn) _saveCellBtn->gameObject()->SetActive(false);
        Show(_saveCellFirstImage.get(), false);
        if (countParent) countParent->SetActive(false);
        return;
    }
    if (_saveCellBtn) _saveCellBtn->gameObject()->SetActive(true);
    // Idle is started only when track 0 is empty, so a refresh does not cut short an animation
    // that PlayStash has begun.
    if (_saveCellAnim && !_saveCellAnim->AnimationState().GetCurrent(0)) PlayOnce(_saveCellAnim.get(), "idle", true);
    Show(_saveCellFirstImage.get(), true);
    if (countParent) countParent->SetActive(true);
    LoadIcon(Merge().GetGirstSaveCellData().ItemId, _saveCellFirstImage.get(), _saveCellSpriteHandle,
             _saveCellSpriteKey);
    if (_saveCellCountText) _saveCellCountText->SetText(std::to_string(n));
    if (_saveParticle) {
        // Switched off and on again so that the effect starts afresh on each refresh with items in
        // the stash, even if it was already active.
        _saveParticle->SetActive(false);
        _saveParticle->SetActive(true);
    }
}

// Moves the first parked item to a random empty cell. With no empty cell the tip is shown and the
// stash stays as it was.
void NewMergeView::OnClickSave() {
    if (!CanTouchAndDrag() || Merge().GetSaveCellDataCount() < 1) return;
    std::vector<MergeItemView*> free;
    for (const auto& ref : newMergeItems)
        if (ref && ref->GetId() == -1) free.push_back(ref.get());
    if (free.empty()) {
        Tip(kNoFreeCellTip);
        return;
    }
    MergeItemView* view = free[size_t(draw(int(free.size())))];
    // Read before RemoveFirstSaveCellData below, because afterwards the first entry is a different
    // one or none. The entry's Time goes to the cell along with the item id.
    const NewMergeCellData entry = Merge().GetGirstSaveCellData();
    view->ChangeIcon(entry.ItemId, entry.Time, false);
    view->CreateInit(_saveCellBtn ? _saveCellBtn->position() : transform()->position(), true);
    Merge().RemoveFirstSaveCellData();
    UpdateSaveCell(false);
    if (Merge().GetSaveCellDataCount() < 1) {
        PlayOnce(_saveCellAnim.get(), "Disappear");
        // The button stays active for kStashHide so the closing animation can be seen.
        Invoke("HideSaveCellBtn", [this] { HideSaveCellBtn(); }, kStashHide);
    }
}

void NewMergeView::HideSaveCellBtn() {
    // The count is checked again because an item may have been parked while the button was
    // disappearing; in that case it must stay visible.
    if (_saveCellBtn && Merge().GetSaveCellDataCount() < 1) _saveCellBtn->gameObject()->SetActive(false);
}

// ---- Plots and seeds ----------------------------------------------------------------------------

void NewMergeView::UpdateEarthCount(bool withAnim) {
    const int n = std::clamp(Merge().EarthCount(), 0, kPlots);
    for (int i = 0; i < kPlots; ++i) {
        engine::SkeletonGraphic* plot = _earthGraphics[size_t(i)].get();
        if (!plot) continue;
        if (i >= n) {
            Show(plot, false);
            continue;
        }
        if (withAnim && i == n - 1) {
            // Each plot has its own waiting coroutine. The old one is stopped first, or its late
            // switch to idle would cut into the animation started here.
            StopCoroutine(_earthGraphicsCoroutine[size_t(i)]);
            Show(plot, true);
            PlayOnce(plot, "seeding");
            _earthGraphicsCoroutine[size_t(i)] = StartCoroutine(WaitEarthIdle(i, kSeedingTime));
        } else if (!withAnim || !plot->gameObject()->activeSelf()) {
            Show(plot, true);
            PlayOnce(plot, "idle", true);
        }
    }
    Show(_sickleAnim.get(), false);
}

engine::Routine NewMergeView::WaitEarthIdle(int plot, float time) {
    co_await engine::Wait::Seconds(time);
    if (engine::SkeletonGraphic* g = _earthGraphics[size_t(plot)].get()) {
        // Rebuilds the skeleton before idling, so no pose left by "seeding" or "gains" shows
        // through in the idle loop.
        g->Initialize(true);
        PlayOnce(g, "idle", true);
    }
}

void NewMergeView::OnClickBox() {
    // The base class decides whether the tap really uses a box. Comparing the count before and
    // after tells whether it did, and without a box spent there is no harvest.
    const int before = Merge().BoxCount();
    MergeBoardPanel::OnClickBox();
    if (Merge().BoxCount() >= before) return;
    // A box spent: the sickle swings over the plots and each planted plot gives its harvest.
    const int plots = std::clamp(Merge().EarthCount(), 1, kPlots);
    if (_sickleAnim) {
        Show(_sickleAnim.get(), true);
        const std::string name = "active" + std::to_string(plots);
        auto entry = _sickleAnim->AnimationState().SetAnimation(0, name, false);
        // The completion callback holds a Ref instead of a raw pointer, because the sickle may be
        // destroyed before its swing ends.
        engine::Ref<engine::SkeletonGraphic> sickle(_sickleAnim.get());
        if (entry) entry->Complete = [sickle](engine::TrackEntry&) { Show(sickle.get(), false); };
    }
    engine::Ref<NewMergeView> self(this);
    DelayTimeToDo(kHarvestDelay, [self, plots] {
        NewMergeView* p = self.get();
        if (!p) return;
        for (int i = 0; i < plots; ++i) {
            engine::SkeletonGraphic* plot = p->_earthGraphics[size_t(i)].get();
            if (!plot) continue;
            // A plot may still be waiting to idle after seeding or an earlier harvest; that wait
            // is cancelled so it cannot interrupt "gains".
            p->StopCoroutine(p->_earthGraphicsCoroutine[size_t(i)]);
            p->PlayOnce(plot, "gains");
            p->_earthGraphicsCoroutine[size_t(i)] = p->StartCoroutine(p->WaitEarthIdle(i, kHarvestTime));
        }
    });
}

// Flies a copy of the seed to its plot. The target is plot EarthCount() - 1, so the count must
// already include this seed; it is the same plot that UpdateEarthCount animates as the newest.
void NewMergeView::UseSeed(engine::Vector3 position) {
    // Taking the panel away triggers its close callback, which clears the guide flag and goes on
    // to the hand pointing at the earth.
    if (Merge().InGuideSeed()) UIManager::Instance().RemovePanel(kForceGuidePanel);
    const int plot = std::clamp(Merge().EarthCount() - 1, 0, kPlots - 1);
    engine::GameObject* copy = FlyingCopy(kSeedId, position);
    engine::Transform* t = copy->transform();
    engine::Transform* layer = t->parent();
    const engine::Vector3 s = t->localPosition();
    engine::Vector3 e = s;
    if (engine::SkeletonGraphic* g = _earthGraphics[size_t(plot)].get()) {
        // The tween moves the copy's local position, so the plot's world position is converted to
        // the space of the copy's parent first.
        e = layer ? layer->InverseTransformPoint(g->transform()->position()) : g->transform()->position();
        e = {e.x + kSeedLanding.x, e.y + kSeedLanding.y, e.z};
    }
    const engine::Vector3 d{e.x - s.x, e.y - s.y, e.z - s.z};
    // The control points of a cubic Bezier curve. Their x values lie at even thirds, so x moves at
    // a steady speed, while y lags and catches up near the end. From (0, 0) to (300, 200) they are
    // (100, 40) and (200, 50), and halfway the seed is at (150, 58.75), not at y = 100.
    const engine::Vector3 c1{s.x + d.x / 3, s.y + d.y / 5, s.z};
    const engine::Vector3 c2{s.x + 2 * d.x / 3, s.y + d.y * 0.25f, s.z};
    LockTouch(kSeedFlight);
    engine::Ref<engine::GameObject> held(copy);
    // Evaluates the curve for u from 0 to 1. The four weights sum to 1, so u = 0 gives exactly the
    // start and u = 1 exactly the landing point.
    auto at = [s, c1, c2, e](float u) {
        const float v = 1 - u;
        const float a = v * v * v, b = 3 * v * v * u, c = 3 * v * u * u, w = u * u * u;
        return engine::Vector3{a * s.x + b * c1.x + c * c2.x + w * e.x, a * s.y + b * c1.y + c * c2.y + w * e.y,
                               a * s.z + b * c1.z + c * c2.z + w * e.z};
    };
    // Turn, growth and flight are separate tweens of equal length. Each is linked to the copy, so
    // it ends if the copy is destroyed.
    engine::Tween::DOLocalRotate(t, {0, 0, kSeedTurn}, kSeedFlight).SetLink(copy);
    engine::Tween::DOScale(t, kSeedScale, kSeedFlight).SetLink(copy);
    engine::Ref<NewMergeView> self(this);
    engine::Tween::To(
        [held, at](float u) {
            if (engine::GameObject* g = held.get()) g->transform()->SetLocalPosition(at(u));
        },
        0.0f, 1.0f, kSeedFlight)
        .SetEase(engine::Ease::Linear)
        .OnComplete([held, self] {
            if (engine::GameObject* g = held.get()) engine::Destroy(g);
            // Fired only on landing, so the plots are told of the new count when the seed arrives
            // and not when it leaves the cell.
            EventManager::Instance().FireNameEvent(EventName::UpdateEarthCount);
            if (NewMergeView* p = self.get())
                p->DelayTimeToDo(0.5f, [] { VibrationController::Instance().PlayVibrationComplete(); });
        })
        .SetLink(copy);
}

// ---- The cow ------------------------------------------------------------------------------------

void NewMergeView::InitCow() {
    // Rebuilds the cow's look from the stored charge count alone, so a board opened with milk left
    // shows the right stage: two charges give "milk_idle2". Counts above kMilkCharges use the
    // fullest picture.
    const int charges = Merge().CowHaveItemCount();
    if (charges < 1) {
        Show(_heartAnim.get(), false);
        Show(_milkAnim.get(), false);
        PlayOnce(_cowAnim.get(), "idle");
        return;
    }
    Show(_heartAnim.get(), true);
    PlayOnce(_heartAnim.get(), "eat", true);
    PlayOnce(_cowAnim.get(), "milk(idle)", true);
    Show(_milkAnim.get(), true);
    PlayOnce(_milkAnim.get(), ("milk_idle" + std::to_string(std::min(charges, kMilkCharges))).c_str(), true);
}

void NewMergeView::FeedCow(engine::Vector3 position) {
    // The button stays locked until the milk has appeared, 2.434 s later, so no milk can be taken
    // by tapping while the feeding is still playing.
    if (_cowBtn) _cowBtn->SetInteractable(false);
    // The charges are stored before any animation runs, so they do not depend on the view staying
    // open; InitCow shows them the next time.
    Merge().SetCowHaveItemCount(kMilkCharges);
    if (Merge().InGuideGrass()) {
        Merge().SetGuideCowLeftCount(kMilkCharges);
        // Closing this panel starts the wait in OnGrassGuideClosed, so that wait and the feeding
        // sequence below run side by side from here.
        UIManager::Instance().RemovePanel(kForceGuidePanel);
    }
    engine::GameObject* copy = FlyingCopy(kCowFoodIcon, position);
    const engine::Vector3 cow = _cowBtn ? _cowBtn->transform()->position() : transform()->position();
    engine::Ref<engine::GameObject> held(copy);
    engine::Ref<NewMergeView> self(this);
    engine::Tween::DOMove(copy->transform(), cow, kFoodFlight)
        .OnComplete([held, self] {
            if (engine::GameObject* g = held.get()) engine::Destroy(g);
            NewMergeView* p = self.get();
            if (!p) return;
            p->PlayOnce(p->_cowAnim.get(), "milk(born)");
            p->DelayTimeToDo(kCowSoundAt, [] { AudioManager::Instance().PlaySound(kCowSound); });
            p->DelayTimeToDo(kCowActiveAt, [self] {
                // Each delayed step looks the view up again through the Ref, because the panel may
                // have been destroyed since the step before.
                NewMergeView* q = self.get();
                if (!q) return;
                q->PlayOnce(q->_cowAnim.get(), "milk(active)");
                Show(q->_milkAnim.get(), true);
                q->PlayOnce(q->_milkAnim.get(), "milk_born");
                Show(q->_heartAnim.get(), true);
                if (q->_heartAnim) q->_heartAnim->Initialize(true);
                q->PlayOnce(q->_heartAnim.get(), "eat", true);
                q->DelayTimeToDo(kMilkIdleAfter, [self] {
                    NewMergeView* r = self.get();
                    if (!r) return;
                    // The stage number is written out here and has to equal kMilkCharges, the
                    // count FeedCow has just stored.
                    r->PlayOnce(r->_milkAnim.get(), "milk_idle4", true);
                    if (r->_cowBtn) r->_cowBtn->SetInteractable(true);
                    r->DelayTimeToDo(kCowIdleAfter, [self] {
                        // By now the player may have taken all the milk; the check keeps the milk
                        // loop from replacing the cow's ending animation or its idle.
                        if (NewMergeView* z = self.get(); z && Merge().CowHaveItemCount() > 0)
                            z->PlayOnce(z->_cowAnim.get(), "milk(idle)", true);
                    });
                });
            });
        })
        .SetLink(copy);
}

void NewMergeView::OnClickCow() {
    if (!CanTouchAndDrag()) return;
    // Tapping an empty cow only shows the tip; the feeding itself runs through FeedCow.
    if (Merge().CowHaveItemCount() < 1) ShowCowTip();
    else GenerateMilk();
}

void NewMergeView::GenerateMilk() {
    if (Merge().InGuideCow()) UIManager::Instance().RemovePanel(kForceGuidePanel);
    const int open = Merge().HaveUnlockAreaId();
    std::vector<int> free;
    free.reserve(512);
    // Limited by both the cell data and the views, so an index is valid in each list.
    const int count = std::min<int>(Merge().GetCellCount(), int(newMergeItems.size()));
    for (int i = 0; i < count; ++i) {
        const NewMergeCellData cell = Merge().GetCellData(i);
        // A cell counts as free when nothing covers it, it holds no item, its area is unlocked and
        // it has a view. The view check here is why View(...) below can be used without another
        // one.
        if (cell.CoverCount == 0 && cell.ItemId == -1 && cell.AreaId <= open && View(i)) free.push_back(i);
    }
    // Checked before a charge is taken, so tapping with a full board costs no milk.
    if (free.empty()) {
        Tip(kNoFreeCellTip);
        return;
    }
    const int left = Merge().CowHaveItemCount() - 1;
    Merge().SetCowHaveItemCount(left);
    if (Merge().GuideCowLeftCount() > 0) Merge().SetGuideCowLeftCount(Merge().GuideCowLeftCount() - 1);
    // Stops the switch to idle left from a tap less than 0.5 s ago. Otherwise it would show the
    // earlier, higher stage again or cut off "milk(end)".
    StopCoroutine(_generateMilkCoroutine);
    _generateMilkCoroutine = {};
    if (left >= 1) {
        // The stage shown is the number left after this tap: going from 4 charges to 3 plays
        // "milk_active3" and then loops "milk_idle3".
        _generateMilkCoroutine = StartCoroutine(WaitMilkLoop(left, {}));
    } else {
        PlayOnce(_milkAnim.get(), "milk(end)");
        PlayOnce(_cowAnim.get(), "milk(end)");
        engine::Ref<NewMergeView> self(this);
        DelayTimeToDo(kMilkEndHide, [self] {
            // The count is read again when the delay ends, because the cow may have been fed in
            // the meantime and its new milk must not be hidden.
            if (NewMergeView* p = self.get(); p && Merge().CowHaveItemCount() < 1) Show(p->_milkAnim.get(), false);
        });
        DelayTimeToDo(kCowEndIdle, [self] {
            if (NewMergeView* p = self.get(); p && Merge().CowHaveItemCount() < 1) p->PlayOnce(p->_cowAnim.get(), "idle");
        });
        Show(_heartAnim.get(), false);
    }
    MergeItemView* view = View(free[size_t(draw(int(free.size())))]);
    view->ChangeIcon(kMilkId, 0, false);
    view->CreateInit(_cowBtn ? _cowBtn->transform()->position() : transform()->position(), true);
    // Only the first milk ever made enters the unlock list and refreshes the book's progress.
    if (!Merge().CheckUnlock(kMilkId)) {
        Merge().AddNewUnlockId(kMilkId);
        EventManager::Instance().PostNameEvent(EventName::UpdateBookProgress);
    }
}

engine::Routine NewMergeView::WaitMilkLoop(int index, std::function<void()> callback) {
    PlayOnce(_milkAnim.get(), ("milk_active" + std::to_string(index)).c_str());
    co_await engine::Wait::Seconds(kMilkLoopWait);
    PlayOnce(_milkAnim.get(), ("milk_idle" + std::to_string(index)).c_str(), true);
    if (callback) callback();
}

void NewMergeView::ShowCowTip() {
    // A tip still on screen is stopped and restarted from zero, so quick taps do not leave two
    // sequences scaling the same object. One showing lasts 0.3 + 2.0 + 0.3 = 2.6 s.
    StopCowTipAnim();
    if (!_cowTip) return;
    engine::RectTransform* tip = _cowTip.get();
    tip->gameObject()->SetActive(true);
    tip->SetLocalScale({0, 0, 1});
    _cowTipAnimSequence = engine::Tween::Sequence();
    // OutBack goes slightly past 0.8 before settling, which gives the bubble its pop; InBack
    // mirrors that on the way out.
    _cowTipAnimSequence.Append(engine::Tween::DOScale(tip, 0.8f, kTipGrow).SetEase(engine::Ease::OutBack));
    _cowTipAnimSequence.AppendInterval(kTipStays);
    _cowTipAnimSequence.Append(engine::Tween::DOScale(tip, 0.0f, kTipGrow).SetEase(engine::Ease::InBack));
    _cowTipAnimSequence.SetLink(tip->gameObject());
}

void NewMergeView::StopCowTipAnim() {
    _cowTipAnimSequence.Kill();
    // Besides the sequence, any tween aimed directly at the tip's transform is killed as well.
    if (_cowTip) engine::Tween::Kill(_cowTip.get());
}

void NewMergeView::OnGuideCowClick(const EventObject&) {
    UIManager::Instance().ShowPanel(kSingleHandGuide);
    engine::Ref<NewMergeView> self(this);
    // The cow's position is sent one frame after the panel is shown, giving the panel time to
    // start listening for it.
    DelayFrameToDo(1, [self] {
        NewMergeView* p = self.get();
        if (!p || !p->_cowRoot) return;
        EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition, p->_cowRoot->position());
    });
}

}  // namespace tessavel
