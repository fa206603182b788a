/*
 * Drives the dig board's cells, the stickers hidden under them and the book pages that show those
 * stickers. A cell plays its cover animations and turns a tap into an event for the board, or into
 * the wand shop when no wand is left. A sticker loads and releases its own two sprites. A page
 * fills itself from the level's history, taking stickers from a shared pool and giving them back
 * in RecycleAll. Widgets are reused, so each InitData first undoes what an earlier use or a
 * running tween left behind.
 */
#include "events/dig/WaBaoWidgets.h"

#include <cstdio>
#include <utility>

#include "engine/core/GameObject.h"
#include "events/dig/DigLoopEvent.h"
#include "events/dig/WaBaoManager.h"
#include "events/dig/WaBaoScreenRules.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/RandomU.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kBuyWandPanel = "WaBaoBuyMagicWandUIPanel";
constexpr const char* kNewStickerPanel = "WaBaoNewTieZhi";

WaBaoManager& Dig() {
    return WaBaoManager::Instance();
}

// Kills the tweens on the cover before resetting its pose; a tween still running would overwrite
// the reset on its next step.
void AtRest(engine::RectTransform* cover) {
    if (!cover) return;
    engine::Tween::Kill(cover);
    cover->SetLocalRotation(engine::Quaternion::identity());
    cover->SetLocalPosition({0, 0, 0});
    cover->SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- A cell -----------------------------------------------------------------------------------------

void WaBaoCellItem::KillSequences(bool both) {
    _flipSequence.Kill();
    _flipSequence = {};
    if (both) {
        _moveSequence.Kill();
        _moveSequence = {};
    }
}

// Brings a reused cell back to its resting look. Sequences are stopped before the particle is
// returned and the cover is reset, because they animate those same objects. The cover shows for a
// CoverCount of 1 or more, while the overlay follows OverlayCover, where a negative result means
// no overlay.
void WaBaoCellItem::InitData(int index, const WaBaoCellData& data, int topLayer) {
    _index = index;
    _data = data;
    _topUIMaterial = topLayer;
    if (_bgBgImage) _bgBgImage->SetSprite(Dig().GetCellItemBgBgSprite());
    KillSequences(true);
    ReturnParticle();
    if (_bgImage) {
        AtRest(_bgImage.get());
        _bgImage->gameObject()->SetActive(data.CoverCount > 0);
    }
    // A strip animation stopped halfway can leave the cover partly faded, so its alpha is put back
    // to full here.
    if (_bgCanvasGroup) {
        engine::Tween::Kill(_bgCanvasGroup.get());
        _bgCanvasGroup->SetAlpha(1);
    }
    if (_bgSpriteImage) _bgSpriteImage->SetSprite(Dig().GetCellItemBgSprite(0));
    EndAnim();
    if (_coverImage) {
        const int cover = wabao::OverlayCover(data.CoverCount);
        if (cover < 0) {
            _coverImage->SetSprite(nullptr);
            _coverImage->gameObject()->SetActive(false);
        } else {
            _coverImage->SetSprite(Dig().GetCellItemCoverSprite(cover));
            _coverImage->gameObject()->SetActive(true);
        }
    }
}

// Refreshes only the overlay. The cover object and the count stored in _data, which OnPointerClick
// reads, are not changed here.
void WaBaoCellItem::UpdateCoverImage(int coverCount) {
    if (!_coverImage) return;
    const int cover = wabao::OverlayCover(coverCount);
    if (cover < 0) {
        _coverImage->gameObject()->SetActive(false);
        return;
    }
    _coverImage->SetSprite(Dig().GetCellItemCoverSprite(cover));
    _coverImage->gameObject()->SetActive(true);
}

// True while the cover's canvas overrides its sorting, which BeginAnim switches on and EndAnim
// switches off. A cell without a canvas has not been raised yet.
bool WaBaoCellItem::onTopLayer() const {
    if (!_bgImage) return false;
    auto* canvas = _bgImage->gameObject()->GetComponent<engine::Canvas>();
    return canvas && canvas->overrideSorting();
}

// Swaps in the background used during a flip and lifts the cover above its neighbours so that it
// is not drawn under them while it moves. A _topUIMaterial of 0 means no lifting. The canvas is
// added on first need and kept for later animations.
void WaBaoCellItem::BeginAnim() {
    if (_bgSpriteImage) _bgSpriteImage->SetSprite(Dig().GetCellItemBgSprite(1));
    if (!_bgImage || _topUIMaterial == 0) return;
    auto* canvas = _bgImage->gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = _bgImage->gameObject()->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(_topUIMaterial);
}

// Lowers the cover again. The background sprite stays as BeginAnim set it until InitData puts
// sprite 0 back.
void WaBaoCellItem::EndAnim() {
    if (!_bgImage) return;
    if (auto* canvas = _bgImage->gameObject()->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(false);
}

// Hands the effect back to the manager and forgets it, so a second call does nothing and the same
// effect is not recycled twice.
void WaBaoCellItem::ReturnParticle() {
    if (!_shakeParticle) return;
    Dig().RecycleShakeParticle(_shakeParticle.get());
    _shakeParticle = nullptr;
}

void WaBaoCellItem::PlaySingleFlipAnim(Callback callback) {
    KillSequences(true);
    BeginAnim();
    engine::RectTransform* cover = _bgImage.get();
    if (!cover) return;
    engine::Ref<WaBaoCellItem> self = this;
    _flipSequence = engine::Tween::Sequence();
    _flipSequence.Append(engine::Tween::DOScale(cover, 0.9f, 0.1f))
        .Append(engine::Tween::DOScale(cover, 1.0f, 0.1f))
        .Append(engine::Tween::DOScale(cover, 0.9f, 0.1f))
        .Append(engine::Tween::DOScale(cover, 1.0f, 0.1f));
    _moveSequence = engine::Tween::Sequence();
    _moveSequence.Append(engine::Tween::DOLocalRotate(cover, {0, 180, 0}, 0.3f, engine::RotateMode::LocalAxisAdd))
        .Join(engine::Tween::DOLocalMove(cover, {0, 100, 0}, 0.5f));
    _flipSequence.Append(_moveSequence);
    // Two pulses take 4 x 0.1 = 0.4 seconds and the move takes 0.5, so 0.9 is the moment the whole
    // sequence ends. Change this number together with the durations above. Unlike the shake
    // animations, this one leaves the cover object active.
    _flipSequence.InsertCallback(0.9f, [self, callback = std::move(callback)] {
        if (self) self->EndAnim();
        if (callback) callback();
    });
    _flipSequence.SetTarget(cover);
}

void WaBaoCellItem::PlayShakeFlipUpAnim(Callback callback) {
    KillSequences(true);
    BeginAnim();
    engine::RectTransform* cover = _bgImage.get();
    if (!cover) return;
    engine::Ref<WaBaoCellItem> self = this;
    _flipSequence = engine::Tween::Sequence();
    // A random wait of up to 0.1 seconds keeps cells that start together from shaking in step.
    // After it come 0.4 of shake, 0.2 of scaling and 0.5 of flight, about 1.1 to 1.2 seconds in
    // all.
    _flipSequence.AppendInterval(RandomU::Range01() * 0.1f)
        .Append(engine::Tween::DOShakePosition(cover, 0.4f, 20.0f, 20, 90.0f, false, true))
        .Append(engine::Tween::DOScale(cover, 0.9f, 0.1f))
        .Append(engine::Tween::DOScale(cover, 1.0f, 0.1f));
    _moveSequence = engine::Tween::Sequence();
    _moveSequence.Append(engine::Tween::DOLocalRotate(cover, {0, 180, 0}, 0.3f, engine::RotateMode::LocalAxisAdd))
        .Join(engine::Tween::DOLocalMove(cover, {0, 150, 0}, 0.5f));
    _flipSequence.Append(_moveSequence);
    // The caller's callback sits outside the self check, so it still runs if the cell is gone by
    // then. The cover is hidden before sorting is lowered, so it is not seen dropping behind its
    // neighbours.
    _flipSequence.AppendCallback([self, callback = std::move(callback)] {
        if (self) {
            if (self->_bgImage) self->_bgImage->gameObject()->SetActive(false);
            self->EndAnim();
        }
        if (callback) callback();
    });
    _flipSequence.SetTarget(cover);
}

void WaBaoCellItem::PlayShakeFlipDownAnim(int index, Callback callback) {
    KillSequences(true);
    BeginAnim();
    engine::RectTransform* cover = _bgImage.get();
    if (!cover) return;
    // An effect the cell already holds is used again; fetching another would lose track of the
    // first one, and ReturnParticle could not give it back.
    if (!_shakeParticle) _shakeParticle = Dig().GetShakeParticle();
    engine::CanvasGroup* effectGroup = nullptr;
    if (engine::GameObject* fx = _shakeParticle.get()) {
        // The effect hangs on the cell, not on the cover, so it stays in place while the cover
        // falls. Its alpha is raised again because the fade below leaves it at 0.
        fx->transform()->SetParent(transform(), false);
        fx->transform()->SetLocalPosition({0, 0, 0});
        fx->transform()->SetLocalScale({1, 1, 1});
        fx->SetActive(true);
        effectGroup = fx->GetComponent<engine::CanvasGroup>();
        if (effectGroup) effectGroup->SetAlpha(1);
    }
    if (_bgCanvasGroup) _bgCanvasGroup->SetAlpha(1);
    engine::Ref<WaBaoCellItem> self = this;
    _flipSequence = engine::Tween::Sequence();
    // StripDelay spaces the cells out by their index. After that delay the shake and scaling take
    // 0.6 seconds and the fall takes 0.5, so the callback comes 1.1 seconds after the delay.
    _flipSequence.AppendInterval(wabao::StripDelay(index))
        .Append(engine::Tween::DOShakePosition(cover, 0.4f, 20.0f, 20, 90.0f, false, true))
        .Append(engine::Tween::DOScale(cover, 0.9f, 0.1f))
        .Append(engine::Tween::DOScale(cover, 1.0f, 0.1f));
    _moveSequence = engine::Tween::Sequence();
    _moveSequence.Append(engine::Tween::DOLocalMove(cover, {0, -180, 0}, 0.5f));
    // Both fades start 0.4 seconds into the fall and last 0.1, so they end together with the 0.5
    // second move.
    if (_bgCanvasGroup) _moveSequence.Insert(0.4f, engine::Tween::DOFade(_bgCanvasGroup.get(), 0.0f, 0.1f));
    if (effectGroup) _moveSequence.Insert(0.4f, engine::Tween::DOFade(effectGroup, 0.0f, 0.1f));
    _flipSequence.Append(_moveSequence);
    _flipSequence.AppendCallback([self, callback = std::move(callback)] {
        if (self) {
            self->ReturnParticle();
            // Alpha goes back to full while the cover is being hidden, so the next use does not
            // start with an invisible cover.
            if (self->_bgCanvasGroup) self->_bgCanvasGroup->SetAlpha(1);
            if (self->_bgImage) self->_bgImage->gameObject()->SetActive(false);
            self->EndAnim();
        }
        if (callback) callback();
    });
    _flipSequence.SetTarget(cover);
}

// Strips the cover with a burst in place of a fall: the cover vanishes at once after the shake and
// the effect plays for 0.8 seconds. The end comes 0.4 + 0.2 + 0.8 = 1.4 seconds after the strip
// delay.
void WaBaoCellItem::PlayShakeFlipDownAnim_Summer(int index, Callback callback) {
    KillSequences(false);
    BeginAnim();
    engine::RectTransform* cover = _bgImage.get();
    if (!cover) return;
    if (_bgCanvasGroup) _bgCanvasGroup->SetAlpha(1);
    engine::Ref<WaBaoCellItem> self = this;
    _flipSequence = engine::Tween::Sequence();
    _flipSequence.AppendInterval(wabao::StripDelay(index))
        .Append(engine::Tween::DOShakePosition(cover, 0.4f, 20.0f, 20, 90.0f, false, true))
        .Append(engine::Tween::DOScale(cover, 0.9f, 0.1f))
        .Append(engine::Tween::DOScale(cover, 1.0f, 0.1f))
        .AppendCallback([self] {
            if (!self) return;
            // Hidden through alpha for now; the object itself is switched off in the last
            // callback, once the effect has been returned.
            if (self->_bgCanvasGroup) self->_bgCanvasGroup->SetAlpha(0);
            if (!self->_shakeParticle) self->_shakeParticle = Dig().GetShakeParticle();
            if (engine::GameObject* fx = self->_shakeParticle.get()) {
                fx->transform()->SetParent(self->transform(), false);
                fx->transform()->SetLocalPosition({0, 0, 0});
                fx->transform()->SetLocalScale({1, 1, 1});
                fx->SetActive(true);
            }
        })
        .AppendInterval(0.8f)
        .AppendCallback([self, callback = std::move(callback)] {
            if (self) {
                self->ReturnParticle();
                if (self->_bgCanvasGroup) self->_bgCanvasGroup->SetAlpha(1);
                if (self->_bgImage) self->_bgImage->gameObject()->SetActive(false);
                self->EndAnim();
            }
            if (callback) callback();
        });
    _flipSequence.SetTarget(cover);
}

// Turns the cover by 270 degrees from wherever it stands, after the given delay. Nothing is called
// at the end and sorting is not lowered here, so the cover stays raised until EndAnim next runs,
// for example through InitData.
void WaBaoCellItem::PlayFlipAnim(float delayTime) {
    KillSequences(true);
    BeginAnim();
    engine::RectTransform* cover = _bgImage.get();
    if (!cover) return;
    _flipSequence = engine::Tween::Sequence();
    _flipSequence.AppendInterval(delayTime)
        .Append(engine::Tween::DOLocalRotate(cover, {0, 270, 0}, 0.5f, engine::RotateMode::LocalAxisAdd));
    _flipSequence.SetTarget(cover);
}

// Clears the overlay only. The cover's pose, its sequences and any held effect are put right by
// the next InitData.
void WaBaoCellItem::Recycle() {
    if (_coverImage) {
        _coverImage->SetSprite(nullptr);
        _coverImage->gameObject()->SetActive(false);
    }
}

// A tap on an uncovered cell does nothing. With a wand in hand the cell just announces its index,
// and no wand is taken here; TapRelayouts decides whether the board must be laid out again before
// the click is handled.
void WaBaoCellItem::OnPointerClick(engine::PointerEventData&) {
    WaBaoManager& dig = Dig();
    if (_data.CoverCount >= 1 && dig.MagicWandCount() >= 1) {
        const bool relayout = wabao::TapRelayouts(dig.LevelIndex(), dig.GetAllCoverCount(), _data);
        EventManager::Instance().FireValueEvent<int>(
            relayout ? EventName::ReLayoutThenClickCell : EventName::ClickCell, _index);
        return;
    }
    if (dig.MagicWandCount() == 0 && _data.CoverCount >= 1) {
        UIManager& ui = UIManager::Instance();
        // The blocker goes up before the asynchronous panel request, so further taps during
        // loading do not ask for the shop again. unblock captures nothing and removes the blocker
        // by name, so it does not depend on this cell still existing.
        ui.ShowPanel(kIgnoreTouchPanel, {}, true);
        auto unblock = [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel); };
        ui.ShowPanelAsync(kBuyWandPanel, unblock, true, {}, {}, {}, {}, unblock);
    }
}

void WaBaoCellItem::OnDestroy() {
    KillSequences(true);
    ReturnParticle();
    engine::Behaviour::OnDestroy();
}

// ---- A sticker --------------------------------------------------------------------------------------

void WaBaoTieZhi::Awake() {
    _themeId = DigServices::Instance().loopEvent().GetThemeId();
}

void WaBaoTieZhi::StopAllSequence() {
    _preGetAnimSeqeuence1.Kill();
    _preGetAnimSeqeuence1 = {};
    _preGetAnimSeqeuence2.Kill();
    _preGetAnimSeqeuence2 = {};
}

// Clears everything a former use left: tweens, front scale, the particle timer and clickability.
// Both images stay hidden until SetBgShow and SetFrontShow are called. Sprites already loaded are
// not dropped here, so a widget that gets a new id must have gone through Recycle first, or
// ShowSprite would keep the old picture.
void WaBaoTieZhi::InitData(const std::string& id) {
    // A widget made under a hidden parent wakes later: its theme is read here then.
    if (_themeId == 0) _themeId = DigServices::Instance().loopEvent().GetThemeId();
    _id = id;
    if (_bgImage) _bgImage->gameObject()->SetActive(false);
    if (_frontImage) _frontImage->gameObject()->SetActive(false);
    StopAllSequence();
    engine::Tween::Kill(transform());
    if (_frontImage) {
        engine::Tween::Kill(_frontImage->transform());
        _frontImage->transform()->SetLocalScale({1, 1, 1});
    }
    CancelInvoke(kHideParticle);
    if (_tieZhiParticle) _tieZhiParticle->gameObject()->SetActive(false);
    _canClick = false;
}

// The store is told to release by key, so the key must still be the one used to load. ShowSprite
// keeps to this by rebuilding the key only while no asset is held. An empty handle is skipped,
// which makes a second call harmless.
void WaBaoTieZhi::ReleaseHandle(SpriteHandle& handle) {
    if (handle.asset) engine::AssetStore::Instance().Release(handle.key, AssetTypeOf<engine::Sprite>::type);
    handle.asset.reset();
}

void WaBaoTieZhi::ShowSprite(engine::Image* image, SpriteHandle& handle, bool frame, bool visible) {
    if (!image) return;
    if (visible) {
        // Loads once per showing. For theme 3 and id 12 the key is the prefix followed by 3/12 for
        // the picture and 3/12_frame for the frame.
        if (!handle.asset) {
            std::string& key = handle.key;
            key.assign(WaBaoManager::kStickerPrefix);
            // Room enough for a 32-bit int: the longest, -2147483648 with its slash, takes 12
            // characters plus the terminator.
            char theme[16];
            std::snprintf(theme, sizeof theme, "%d/", _themeId);
            key.append(theme).append(_id);
            if (frame) key.append("_frame");
            handle.asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
        }
        image->SetSprite(handle.asset ? dynamic_cast<engine::Sprite*>(handle.asset->object()) : nullptr);
        image->SetNativeSize();
    } else {
        // The image lets go of the sprite before the handle releases it, so it is not left
        // pointing at an asset the store may unload.
        image->SetSprite(nullptr);
        ReleaseHandle(handle);
    }
    image->gameObject()->SetActive(visible);
}

void WaBaoTieZhi::SetBgShow(bool visible) {
    ShowSprite(_bgImage.get(), _spriteBgHandle, true, visible);
}

void WaBaoTieZhi::SetFrontShow(bool visible) {
    ShowSprite(_frontImage.get(), _spriteHandle, false, visible);
}

void WaBaoTieZhi::HideParticle() {
    if (_tieZhiParticle) _tieZhiParticle->gameObject()->SetActive(false);
}

void WaBaoTieZhi::SetShowGetParticle() {
    if (GameDataManager::Instance().QualityType != QualityType::High) return;
    if (!_tieZhiParticle) return;
    _tieZhiParticle->gameObject()->SetActive(true);
    // Cancelling the earlier timer gives a repeated call its full 2 seconds; otherwise the old
    // timer would hide the new burst early.
    CancelInvoke(kHideParticle);
    Invoke(kHideParticle, &WaBaoTieZhi::HideParticle, 2.0f);
}

// Drops the picture into place from 1.5 times its size. InQuart starts slowly and ends fast:
// halfway through the 0.3 seconds the scale is still about 1.47. With no front image the callback
// runs at once, so the caller is not left waiting.
void WaBaoTieZhi::ShowGetAnim(Callback callback) {
    StopAllSequence();
    engine::Tween::Kill(transform());
    if (!_frontImage) {
        if (callback) callback();
        return;
    }
    engine::Transform* picture = _frontImage->transform();
    engine::Tween::Kill(picture);
    picture->SetLocalScale({1.5f, 1.5f, 1.5f});
    engine::Tween::DOScale(picture, 1.0f, 0.3f)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        })
        .SetTarget(picture);
}

void WaBaoTieZhi::ShowPreGetAnim(Callback callback) {
    StopAllSequence();
    engine::Transform* t = transform();
    engine::Tween::Kill(t);
    // Sizes are relative to the sticker's present scale, so one drawn at 0.5 swells to 0.7 and
    // returns to 0.5.
    const float s = t->localScale().x;
    _preGetAnimSeqeuence1 = engine::Tween::Sequence();
    _preGetAnimSeqeuence1.Append(engine::Tween::DOScale(t, 1.4f * s, 0.3f)).Append(engine::Tween::DOScale(t, s, 0.3f));
    _preGetAnimSeqeuence1.SetTarget(t);
    _preGetAnimSeqeuence2 = engine::Tween::Sequence();
    // The four turns add up to 0, so the sticker ends at its starting angle. They take 0.6
    // seconds, as long as the pulse in the other sequence; after a 0.3 second pause the shrink
    // begins, so the two sequences do not scale at the same time. The callback comes at 1.1
    // seconds.
    for (float turn : {15.0f, -15.0f, 15.0f, -15.0f})
        _preGetAnimSeqeuence2.Append(
            engine::Tween::DOLocalRotate(t, {0, 0, turn}, 0.15f, engine::RotateMode::LocalAxisAdd));
    _preGetAnimSeqeuence2.AppendInterval(0.3f)
        .Append(engine::Tween::DOScale(t, 0.0f, 0.2f))
        .AppendCallback([callback = std::move(callback)] {
            if (callback) callback();
        });
    _preGetAnimSeqeuence2.SetTarget(t);
}

// Hiding both images also releases their sprites, which leaves the widget ready for another id.
void WaBaoTieZhi::Recycle() {
    CancelInvoke(kHideParticle);
    HideParticle();
    SetBgShow(false);
    SetFrontShow(false);
}

void WaBaoTieZhi::OnPointerClick(engine::PointerEventData&) {
    if (!_canClick) return;
    // The id is copied because the panel arrives later, when this sticker may already be recycled
    // for another id or destroyed.
    const std::string id = _id;
    UIManager::Instance().ShowPanelAsync(kNewStickerPanel, {}, true, {}, {}, [id](UIPanel*) {
        EventManager::Instance().FireObjectEvent(EventName::UpdateWaBaoTieZhi, id);
    });
}

void WaBaoTieZhi::OnDestroy() {
    StopAllSequence();
    ReleaseHandle(_spriteBgHandle);
    ReleaseHandle(_spriteHandle);
    engine::Behaviour::OnDestroy();
}

// ---- A book page ------------------------------------------------------------------------------------

void WaBaoBookPage::InitData(int levelIndex, engine::Transform* poolParnet, WaBaoTieZhiPool* pool,
                             const std::function<WaBaoTieZhi*(engine::Transform*)>& create) {
    // Styles the page for the current theme, labels it, then places one sticker for each different
    // id in the level. Ids already in _spriteMap are skipped, so call RecycleAll before giving a
    // filled page another level.
    WaBaoManager& dig = Dig();
    const int theme = DigServices::Instance().loopEvent().GetThemeId();
    // The page number's outline is white unless the theme colours it.
    engine::Color outline = engine::Color::white();
    if (const wabao::ScreenTheme* look = wabao::FindScreenTheme(theme)) {
        if (_unLimitImage)
            _unLimitImage->SetSprite(
                SpriteAtlasDataManager::Instance().GetSprite(wabao::kAtlas, wabao::AtlasName(*look, "unlimited_01")));
        outline = look->pageOutline;
        if (look->pageNumberTinted && _showPageIndexText) _showPageIndexText->SetColor(look->pageNumber);
    }
    if (_showPageIndexText)
        if (auto* rim = _showPageIndexText->gameObject()->GetComponent<CircleOutline>()) rim->SetEffectColor(outline);
    _levelIndex = levelIndex;
    _poolParent = poolParnet;
    // The page borrows the caller's pool through a plain pointer, so the pool must stay alive for
    // as long as the page may use it.
    _pool = pool;
    const wabao::PageLabel label = wabao::PageLabelFor(levelIndex, dig.MaxLevelCount);
    if (_unLimit) _unLimit->gameObject()->SetActive(label.badge);
    if (_showPageIndexText) _showPageIndexText->SetText(label.number, true);
    const WaBaoLevelData* level = dig.GetHistoryLevelData(levelIndex);
    if (!level) return;
    engine::Transform* root = _stickerRoot ? _stickerRoot.get() : transform();
    // With the dig at level 4, page 3 shows full pictures that can be tapped, while page 4 shows
    // only frames until SetShowFront or ShowGetTieZhiAnim reveals them.
    const bool finished = levelIndex < dig.LevelIndex();
    for (const WaBaoCellData& cell : level->CellList) {
        const std::string id = cell.Id();
        // A sticker can span several cells and "0" marks a cell without one: cells 0, 7, 7, 9 give
        // two stickers.
        if (id == "0" || _spriteMap.count(id)) continue;
        WaBaoTieZhi* sticker = nullptr;
        // Pool entries can be empty references, so popping goes on until a live sticker turns up
        // or the pool runs out; only then is create asked.
        while (!sticker && _pool && !_pool->empty()) {
            sticker = _pool->top().get();
            _pool->pop();
        }
        if (sticker) {
            sticker->gameObject()->SetActive(true);
            sticker->transform()->SetParent(root, false);
        } else if (create) {
            sticker = create(root);
        }
        if (!sticker) continue;
        _spriteMap[id] = sticker;
        // InitData hides both images and turns clicking off, so it has to come before the three
        // settings that follow.
        sticker->InitData(id);
        sticker->SetBgShow(true);
        sticker->SetFrontShow(finished);
        sticker->_canClick = finished;
        engine::Transform* t = sticker->transform();
        const auto placed = level->TieZhiDic.find(id);
        if (placed != level->TieZhiDic.end()) {
            const WaBaoTieZhiData& at = placed->second;
            t->SetLocalPosition({at.X, at.Y, 0});
            t->SetLocalEulerAngles({0, 0, at.rotation});
            t->SetLocalScale({at.scale, at.scale, at.scale});
        } else {
            // Without a place the sticker waits at the page's centre at its drawn size.
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalEulerAngles({0, 0, 0});
            t->SetLocalScale({1, 1, 1});
        }
    }
}

// Reveals a sticker without animation; an id that is not on this page is ignored.
void WaBaoBookPage::SetShowFront(const std::string& id) {
    const auto it = _spriteMap.find(id);
    if (it == _spriteMap.end() || !it->second) return;
    it->second->SetFrontShow(true);
    it->second->_canClick = true;
}

void WaBaoBookPage::ShowGetTieZhiAnim(const std::string& id, std::function<void()> callback) {
    const auto it = _spriteMap.find(id);
    // A missing sticker still runs the callback, so a chain of steps waiting on this animation can
    // go on.
    if (it == _spriteMap.end() || !it->second) {
        if (callback) callback();
        return;
    }
    WaBaoTieZhi* sticker = it->second.get();
    sticker->SetFrontShow(true);
    sticker->_canClick = true;
    sticker->SetShowGetParticle();
    sticker->ShowGetAnim(std::move(callback));
}

// Each sticker drops its sprites, moves under the pool's parent and is switched off before it is
// pushed, so it no longer hangs on the page. Clearing the map lets InitData fill the page afresh.
void WaBaoBookPage::RecycleAll() {
    for (auto& [id, sticker] : _spriteMap) {
        if (!sticker) continue;
        sticker->Recycle();
        if (_poolParent) sticker->transform()->SetParent(_poolParent.get(), false);
        sticker->gameObject()->SetActive(false);
        if (_pool) _pool->push(sticker);
    }
    _spriteMap.clear();
}

// Only the references are dropped here. Stickers meant for reuse must go back through RecycleAll
// before the page is destroyed.
void WaBaoBookPage::OnDestroy() {
    _spriteMap.clear();
    _pool = nullptr;
    engine::Behaviour::OnDestroy();
}

}  // namespace tessavel
