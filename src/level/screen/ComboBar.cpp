/*
 * Drives the combo bar from one shown count to the next. Create builds the segments once; after
 * that each Step settles the award on offer, fills the bar and hands over to AfterFill, which pays
 * a full bar through GetGold or UseMagnet. Both lead to ProgressGetAwardEnd, which decides the
 * next offer, empties the segments and releases the counter. The steps are chained by timers, so
 * their callbacks hold engine references and check them before use. The offer itself lives in the
 * level's save data, and _initComboProgress separates the first drawing from later ones.
 */
#include "level/screen/ComboBar.h"

#include <algorithm>

#include "gamedata/services/AudioManager.h"
#include "board/core/LevelGameData.h"
#include "board/core/GameBgTools.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/rewards/CoinEffect.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameTopBar.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"

namespace tessavel {

namespace {
using namespace ComboBarRules;
constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
}  // namespace

// ---- One segment --------------------------------------------------------------------------------

void ComboProgressItem::InitLight() {
    // The running fade is killed before the alpha is set, since a live tween would go on writing
    // over it. InitProgress and InitProgressFade follow the same order.
    if (!_lightCanvasGroup) return;
    engine::Tween::Kill(_lightCanvasGroup.get());
    _lightCanvasGroup->SetAlpha(0.0f);
}

void ComboProgressItem::ShowLight() {
    if (_lightCanvasGroup)
        engine::Tween::DOFade(_lightCanvasGroup.get(), 1.0f, kFillSeconds).SetTarget(_lightCanvasGroup.get());
}

void ComboProgressItem::HideLight() {
    if (_lightCanvasGroup)
        engine::Tween::DOFade(_lightCanvasGroup.get(), 0.0f, kFillSeconds).SetTarget(_lightCanvasGroup.get());
}

void ComboProgressItem::InitProgress() {
    if (!_imageProgress) return;
    engine::Tween::Kill(_imageProgress.get());
    _imageProgress->SetFillAmount(0.0f);
}

// Fills the segment by a tween on the image. The getter and setter hold a reference rather than
// the bare pointer, so an image destroyed midway is left alone, and the getter then answers the
// end value 1. The image is set as the target so that InitProgress and OnDestroy can kill the
// tween by it.
void ComboProgressItem::DoProgress() {
    engine::Image* image = _imageProgress.get();
    if (!image) return;
    engine::Ref<engine::Image> ref(image);
    std::function<float()> get = [ref] { return ref ? ref->fillAmount() : 1.0f; };
    std::function<void(float)> set = [ref](float v) {
        if (ref) ref->SetFillAmount(v);
    };
    engine::Tween::To(std::move(get), std::move(set), 1.0f, kFillSeconds)
        .SetTarget(image);
}

void ComboProgressItem::SetProgress(float value) {
    if (_imageProgress) _imageProgress->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void ComboProgressItem::InitProgressFade() {
    if (!_imageCanvasGroup) return;
    engine::Tween::Kill(_imageCanvasGroup.get());
    _imageCanvasGroup->SetAlpha(1.0f);
}

void ComboProgressItem::DoProgressFade() {
    if (_imageCanvasGroup)
        engine::Tween::DOFade(_imageCanvasGroup.get(), 0.0f, kFillSeconds).SetTarget(_imageCanvasGroup.get());
}

// A segment without an image reads as empty, so litSegments does not count it.
float ComboProgressItem::fill() const { return _imageProgress ? _imageProgress->fillAmount() : 0.0f; }

void ComboProgressItem::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("_lightCanvasGroup", _lightCanvasGroup);
    v.Field("_imageProgress", _imageProgress);
    v.Field("_imageCanvasGroup", _imageCanvasGroup);
}

// The lookup before registering lets this be called more than once.
void RegisterComboComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("ComboProgressItem")) registry.Register<ComboProgressItem>("ComboProgressItem");
}

float ComboProgressItem::fillAlpha() const { return _imageCanvasGroup ? _imageCanvasGroup->alpha() : 0.0f; }

// ---- The bar ------------------------------------------------------------------------------------

LevelGameData* ComboBar::level() const { return CurrentLevelGameData(); }

// Reads the segment count for the current level once and keeps it for the bar's life. Segments are
// appended to the list, so a second call would add a second set.
void ComboBar::Create(ComboCounter* counter) {
    counter_ = counter;
    const LevelGameData* current = level();
    _comboMaxProgressValue = current ? GameTools::GetComboProgressMaxValue(*current) : 0;
    const int n = _comboMaxProgressValue;
    // A board without pieces to place has no segments: no bar to show, no step to take.
    if (n <= 0) {
        if (_comboProgressRoot) _comboProgressRoot->gameObject()->SetActive(false);
        if (_comboProgressAwardRoot) _comboProgressAwardRoot->gameObject()->SetActive(false);
        return;
    }
    for (int i = 0; i < n; ++i) {
        // The first segment uses the left template, the last the right and those between the
        // centre one: 7 segments make one left, five centre and one right. A single segment uses
        // the left one, because that test comes first.
        engine::GameObject* from = i == 0 ? _comboProgressLeft.get()
                                   : i == n - 1 ? _comboProgressRight.get()
                                                : _comboProgressCenter.get();
        // A missing template or root skips the segment but leaves _comboMaxProgressValue as it is,
        // so the list can be shorter than the count. Loops over segments therefore go by the list.
        if (!from || !_comboProgressRoot) continue;
        engine::GameObject* go = engine::Instantiate(from, _comboProgressRoot.get(), false);
        if (!go) continue;
        go->SetActive(true);
        go->SetName("ComboProgress_" + std::to_string(i + 1));
        if (auto* item = go->GetComponent<ComboProgressItem>()) {
            item->InitLight();
            item->InitProgress();
            _listComboProgressItems.emplace_back(item);
        }
    }
    // Segments were just added to the root, so the award slot is moved behind them.
    if (_comboProgressAwardRoot) _comboProgressAwardRoot->SetAsLastSibling();
}

// A segment whose fill tween is still running is below 1 and does not count yet.
int ComboBar::litSegments() const {
    return int(std::count_if(_listComboProgressItems.begin(), _listComboProgressItems.end(),
                             [](const auto& item) { return item && item->fill() >= 1.0f; }));
}

// Runs one shown count through award, fill and payout. With 7 segments, a first drawing at count 7
// and position 7 becomes position 0 and count 8, so the bar is empty and the slot shows the second
// cycle. Later counts keep their position, and position 7 then fills the bar and pays.
int ComboBar::Step(int count, int position) {
    const int n = _comboMaxProgressValue;
    if (n <= 0) return position;
    int p = position, c = count;
    // The first count drawn never completes the bar: it shows empty with the next cycle's award.
    if (!_initComboProgress && p >= n) {
        p = 0;
        c = count + 1;
    }
    // The award is settled before the fill and captured for AfterFill, so what gets paid is what
    // the slot showed while the bar filled.
    const int a = UpdateComboProgressAwardShow(c);
    // A bar about to complete marks the counter busy before the fill starts, not at the payout.
    // ProgressGetAwardEnd clears the mark. For a magnet the panel goes up as well, and it is
    // removed when the award closes.
    if (_initComboProgress && p >= n) {
        if (a == kItemMagnet) UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, true);
        if (counter_) counter_->SetInComboAnim(true);
    }
    for (auto& item : _listComboProgressItems)
        if (item) item->InitLight();
    engine::Ref<ComboBar> self(this);
    // On the first drawing the callback runs before this call returns, while _initComboProgress is
    // still false; later it comes after the fill time. The callback gets the original count, not
    // the adjusted c, because the payout is reckoned from the count really reached.
    UpdateComboProgress(p, _initComboProgress, [self, count, p, a] {
        if (self) self->AfterFill(count, p, a);
    });
    return p;
}

// Shows the saved offer, deciding a new one only while the save says kAwardUndecided. The decision
// is written back, so later calls in the same cycle show the same award. Without save data, or
// with nothing to offer, both slots are hidden and kItemNone is returned.
int ComboBar::UpdateComboProgressAwardShow(int comboCount) {
    LevelGameData* current = level();
    LevelGameSaveData* save = current ? current->LevelGameSaveData.get() : nullptr;
    int k = save ? save->ComboProgressAwardType : kAwardNone;
    bool decided = false;
    if (save && k == kAwardUndecided) {
        k = GameTools::GetComboProgressAwardType(*current);
        save->ComboProgressAwardType = k;
        decided = true;
        if (k != kAwardNone && _comboProgressChangeAwardParticle) {
            engine::GameObject* particle = _comboProgressChangeAwardParticle.get();
            particle->SetActive(true);
            GameTools::PlayParticleAnim(particle->transform());
            engine::Ref<engine::GameObject> ref(particle);
            DelayTimeToDo(kChangeParticleSeconds, [ref] {
                if (ref) ref->SetActive(false);
            });
        }
    }
    if (_comboAwardMagnetRoot) _comboAwardMagnetRoot->gameObject()->SetActive(k == kAwardMagnet);
    if (_comboAwardCoinRoot) _comboAwardCoinRoot->gameObject()->SetActive(k == kAwardCoins);
    engine::RectTransform* shown = nullptr;
    if (k == kAwardCoins) {
        // The text shows the cycle's whole payout: with 7 segments, counts 1 to 7 show one base
        // amount and counts 8 to 14 show two.
        const int q = Cycle(comboCount, _comboMaxProgressValue);
        const ComboABTestData set = GameTools::GetComboAbTestData();
        if (_comboAwardCoinText) _comboAwardCoinText->SetText(std::to_string(CoinsOfCycle(q, set)));
        if (_comboAwardCoinImage)
            _comboAwardCoinImage->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(kCommonAtlas, CoinIconOf(q)));
        shown = _comboAwardCoinRoot.get();
    } else if (k == kAwardMagnet) {
        if (engine::Image* magnet = _comboAwardMagnetImage.get()) {
            magnet->transform()->SetLocalScale({kMagnetOfferScale, kMagnetOfferScale, 1});
            magnet->transform()->SetLocalPosition({0, 0, 0});
            magnet->gameObject()->SetActive(true);
        }
        shown = _comboAwardMagnetRoot.get();
    } else {
        return kItemNone;
    }
    // The slot pops in only for a fresh decision; an offer read back from the save appears without
    // the animation.
    if (decided && shown) {
        shown->SetLocalScale({0, 0, 0});
        engine::Tween::DOScale(shown, 1.0f, kAwardPopSeconds).SetTarget(shown);
    }
    // Callers compare the result with kItemGold and kItemMagnet, so those constants must stay one
    // below the matching award types.
    return k - 1;
}

// Sets each segment from the position and calls back when the fill is over. At position 3 with
// animation, the first two segments are full at once, the third grows and the rest are empty.
// Position 0 empties them all.
void ComboBar::UpdateComboProgress(int progress, bool withAnim, std::function<void()> callback) {
    // The last award's end may have faded the fills out, so their alpha is restored first;
    // otherwise the new fill would stay invisible.
    for (auto& item : _listComboProgressItems)
        if (item) item->InitProgressFade();
    for (int i = 0; i < int(_listComboProgressItems.size()); ++i) {
        ComboProgressItem* item = _listComboProgressItems[i].get();
        if (!item) continue;
        if (!withAnim)
            item->SetProgress(i <= progress - 1 ? 1.0f : 0.0f);
        else if (i < progress - 1)
            item->SetProgress(1.0f);
        else if (i == progress - 1)
            item->DoProgress();
        else
            item->SetProgress(0.0f);
    }
    if (!withAnim) {
        if (callback) callback();
        return;
    }
    DelayTimeToDo(kFillSeconds, std::move(callback));
}

// Runs when the fill is over and pays only if the position is the last segment. The first drawing
// does no more than set _initComboProgress at the end, which has to come after the test so that
// this drawing cannot pay.
void ComboBar::AfterFill(int count, int position, int award) {
    const int n = _comboMaxProgressValue;
    // The first drawing leaves the queue to the count's pop-in, so that a count arriving in the
    // same frame still waits for it.
    if (_initComboProgress && position == n) {
        for (auto& item : _listComboProgressItems)
            if (item) {
                item->ShowLight();
                item->HideLight();
            }
        engine::Ref<ComboBar> self(this);
        // The end gets the count after this one, so that the slot shows the coming cycle: count 7
        // of 7 segments passes 8, which belongs to cycle 2.
        auto end = [self, next = count + 1] {
            if (self) self->ProgressGetAwardEnd(next);
        };
        if (award == kItemGold) {
            if (_comboAwardCoinRoot)
                engine::Tween::DOScale(_comboAwardCoinRoot.get(), 0.0f, kAwardPopSeconds).SetTarget(_comboAwardCoinRoot.get());
            GetGold(CoinsPaid(count, n, GameTools::GetComboAbTestData()), end);
        } else if (award == kItemMagnet) {
            UseMagnet(end);
        } else {
            // A full bar with nothing on offer pays nothing and goes straight to the award's end.
            end();
        }
    }
    _initComboProgress = true;
}

// The flag belongs to one payout and is shared by its callbacks: the first to arrive credits the
// coins and the others do nothing.
void ComboBar::PayOnce(int coins, bool& paid) {
    if (paid) return;
    paid = true;
    coinsPaid_ += coins;
    if (UserData* user = GameDataManager::Instance().UserData.get())
        user->UpdateItemCount(ItemType::Gold, coins, true, true, 0);
}

// Starts the coin burst and calls back at once, without waiting for the coins, so the award's end
// runs its own waits while they fly.
void ComboBar::GetGold(int totalCount, std::function<void()> callback) {
    if (_gameTopBar) _gameTopBar->ShowCoinBar();
    if (_coinEffect) _coinEffect->SetStartTransform(_comboAwardCoinShowRoot.get());
    engine::Ref<ComboBar> self(this);
    // The flag is on the heap because the delayed callbacks use it after this method has returned.
    auto paid = std::make_shared<bool>(false);
    DelayTimeToDo(kCoinBurstDelay, [self, totalCount, paid] {
        if (!self) return;
        CoinEffect* effect = self->_coinEffect.get();
        if (!effect) {
            // Without the burst the coins still arrive, once.
            self->PayOnce(totalCount, *paid);
            return;
        }
        // Both callbacks try to pay, so the coins are credited by whichever runs first; the second
        // also hides the coin bar.
        effect->CoinEffectShow(
            [self, totalCount, paid] {
                if (self) self->PayOnce(totalCount, *paid);
            },
            [self, totalCount, paid] {
                if (!self) return;
                self->PayOnce(totalCount, *paid);
                if (self->_gameTopBar) self->_gameTopBar->HideCoinBar();
            },
            kCoinBurstStartScale, kCoinBurstDistance);
    });
    // Undoes AfterFill's shrinking of the coin slot, so a later coin offer is not left at scale 0.
    // The show root hidden here is made active again in ProgressGetAwardEnd.
    DelayTimeToDo(kCoinShowHide, [self] {
        if (!self) return;
        if (self->_comboAwardCoinShowRoot) self->_comboAwardCoinShowRoot->gameObject()->SetActive(false);
        if (self->_comboAwardCoinRoot) self->_comboAwardCoinRoot->SetLocalScale({1, 1, 1});
    });
    if (callback) callback();
}

// Plays the magnet sequence from the place of the offered icon. Unlike GetGold it calls back only
// at kMagnetEnd, so the next award is not decided before the sequence is over.
void ComboBar::UseMagnet(std::function<void()> callback) {
    engine::Transform* holder = _magnetUseAnimator ? _magnetUseAnimator->transform()->parent() : nullptr;
    const engine::Vector3 at = _comboAwardMagnetImage ? _comboAwardMagnetImage->transform()->position()
                                                      : engine::Vector3{};
    if (holder) {
        holder->SetPosition(at);
        holder->gameObject()->SetActive(true);
        _magnetUseAnimator->Play(kMagnetState, -1, 0.0f);
        holder->SetLocalScale({kMagnetScale, kMagnetScale, 1});
    }
    AudioManager::Instance().PlaySound(kElectricSound, false);
    if (engine::UIParticleSystem* particle = _magnetUseParticle.get()) {
        particle->transform()->SetPosition(at);
        particle->gameObject()->SetActive(true);
        particle->SetScale(kMagnetParticleScale);
        GameTools::PlayParticleAnim(particle->transform());
        engine::Ref<engine::UIParticleSystem> ref(particle);
        DelayTimeToDo(kMagnetParticleSeconds, [ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
    }
    // The animated magnet takes the icon's place; UpdateComboProgressAwardShow turns the icon on
    // again for the next magnet offer.
    if (_comboAwardMagnetImage) _comboAwardMagnetImage->gameObject()->SetActive(false);
    DelayTimeToDo(kMagnetSoundAt, [] {
        AudioManager::Instance().PlaySound(kMagnetSound, false);
        AudioManager::Instance().StopSoundByName("Electric");
    });
    engine::Ref<ComboBar> self(this);
    engine::Ref<engine::Transform> holderRef(holder);
    // The event is posted before the callback and does not depend on the bar still being there;
    // only the bar's own counter does.
    DelayTimeToDo(kMagnetEnd, [self, holderRef, callback = std::move(callback)] {
        if (engine::Transform* h = holderRef.get()) h->gameObject()->SetActive(false);
        if (self) ++self->magnetsUsed_;
        EventManager::Instance().PostNameEvent(EventName::MagnetHint);
        if (callback) callback();
    });
}

// Closes a paid award in two waits: the first fades the segments and decides the next offer, the
// second empties them and releases the counter. The fills are emptied after the fade has been
// started, and the next UpdateComboProgress brings their alpha back.
void ComboBar::ProgressGetAwardEnd(int nextProgress) {
    ComboCounter* counter = counter_;
    if (counter && counter->waitDoWinAnim()) {
        // The board was completed meanwhile: the win goes on from the queue's end.
        counter->SetInComboAnim(false);
        counter->SetInShow(false);
        counter->CheckShowBomb();
        return;
    }
    engine::Ref<ComboBar> self(this);
    DelayTimeToDo(kAwardEndWait, [self, nextProgress] {
        if (!self) return;
        for (auto& item : self->_listComboProgressItems)
            if (item) item->DoProgressFade();
        self->DelayTimeToDo(kAwardEndClose, [self] {
            if (!self) return;
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, true);
            for (auto& item : self->_listComboProgressItems)
                if (item) item->InitProgress();
            if (ComboCounter* c = self->counter_) {
                c->SetInComboAnim(false);
                c->SetInShow(false);
                c->CheckShowBomb();
            }
        });
        // The type goes back to undecided before the slot is updated; otherwise the update would
        // find the paid award still saved and show it again. The level is saved after both, so the
        // new offer is what gets stored.
        if (LevelGameData* current = self->level())
            if (current->LevelGameSaveData) current->LevelGameSaveData->ComboProgressAwardType = kAwardUndecided;
        self->UpdateComboProgressAwardShow(nextProgress);
        if (self->_comboAwardCoinShowRoot) self->_comboAwardCoinShowRoot->gameObject()->SetActive(true);
        GameDataManager::Instance().SaveLevelData(false);
    });
}

void ComboBar::OnDestroy() {
    // Tweens are killed by the same components that were set as their targets, and this must
    // happen before the list that leads to them is cleared.
    for (auto& item : _listComboProgressItems)
        if (item) {
            if (item->_lightCanvasGroup) engine::Tween::Kill(item->_lightCanvasGroup.get());
            if (item->_imageProgress) engine::Tween::Kill(item->_imageProgress.get());
            if (item->_imageCanvasGroup) engine::Tween::Kill(item->_imageCanvasGroup.get());
        }
    _listComboProgressItems.clear();
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
