/*
 * Turns one reward into a drawn, paid and animated view. The request form of SetData stores the
 * kind and clears the payment state, then hands over to the item form, which draws, pays if still
 * owed, and either starts the flight or shows the root. Drawing follows the entry that
 * SingleRewardDrawing returns, with separate image slots for the two head items. Three tweens
 * (move, fade, delayed start) are kept in fields so that a new one can replace the old and
 * OnDestroy can stop them. A picture loaded outside an atlas is held by key and given back once.
 */
#include "gameui/giftbox/SingleReward.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Color.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gameui/giftbox/RewardTips.h"

namespace tessavel {

namespace {
// Tints used for a head frame when SetFrameColor has not supplied its own.
const engine::Color kFrameBgDefault = engine::Color32{0xa3, 0xb2, 0xc0, 0xff};
const engine::Color kFramePieceDefault = engine::Color32{0x8b, 0x9e, 0xae, 0xff};
constexpr int kHead = 10, kHeadFrame = 11;
}  // namespace

void SingleReward::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("root", root);
    v.Field("itemObj", itemObj);
    v.Field("canvasGroup", canvasGroup);
    v.Field("itemIconImg", itemIconImg);
    v.Field("itemNumText", itemNumText);
    v.Field("animator", animator);
    v.Field("_headBg", _headBg);
    v.Field("_headImage", _headImage);
    v.Field("_headFrameImage", _headFrameImage);
    v.Field("_headFramePieceImage", _headFramePieceImage);
}

// The config is copied, so the pointer need not outlive the call. A null reward hides the view but
// leaves the payment flags and the stored config as they were.
void SingleReward::SetData(const RewardConfig* reward, SingleRewardType type, std::function<void()> callback,
                           float delay, bool christmas) {
    if (!reward) {
        Reset();
        return;
    }
    rewardCfg = *reward;
    curRewardType = type;
    _isNormal = type == SingleRewardType::Normal || type == SingleRewardType::CoinClone;
    flyCallback = std::move(callback);
    curDelay = delay;
    inChristmas = christmas;
    // A new request: it is paid once, by the drawing below.
    _paid = false;
    // With no request open, the item form treats even an identical reward as new, so asking for
    // the same item twice through this form pays twice.
    _inRequest = false;
    SetData(reward->itemId, reward->rewardCount, reward->rewardTime, reward->goldIconIndex);
}

// Id, count and time identify a request; the icon index does not. Item 5 with count 10 and time 0,
// set twice in a row, pays once, while changing the count to 20 pays again. ShowPaidAlready makes
// a new request start as paid, and its flag is used up by one call. If the request form was never
// used, _isNormal is still true and the view flies off.
void SingleReward::SetData(int id, int count, std::int64_t time, int goldIconIndex) {
    // A call for another reward is a request of its own; the same reward again only redraws.
    const bool same = _inRequest && id == _itemId && count == _itemNumValue && time == _itemTime;
    if (!same) _paid = _prepaid;
    _prepaid = false;
    _inRequest = true;
    // Reset hides everything first, so the lines below switch on just what this reward needs.
    Reset();
    _itemId = id;
    _itemNumValue = count;
    _itemTime = time;
    if (itemObj) itemObj->SetActive(true);
    ApplyDrawing(goldIconIndex);

    if (!_paid) {
        PaySingleReward(id, count);
        _paid = true;
    }
    if (itemNumText) itemNumText->SetText(SingleRewardCountText(id, count));

    if (_isNormal)
        RewardFly();
    else if (curRewardType != SingleRewardType::Box && root)
        root->gameObject()->SetActive(true);
}

// Finds the sprite in an atlas or loads it as a separate picture. The picture held before is
// released ahead of the new load, so at most one is held. The key is stored even when the loaded
// asset is not a sprite, because that load still has to be matched by a release; a failed load
// stores nothing and gives null.
engine::Sprite* SingleReward::IconSprite(const RewardIcon& icon) {
    if (!icon.IsLoadedPicture()) return SpriteAtlasDataManager::Instance().GetSprite(icon.atlas, icon.sprite);
    ReleasePicture();
    auto asset = engine::AssetStore::Instance().Load(icon.sprite, AssetTypeOf<engine::Sprite>::type);
    auto* sprite = asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
    if (!asset) return nullptr;
    _pictureKey = icon.sprite;
    return sprite;
}

// Scales and font size are optional in the drawing: when one is absent, the value from an earlier
// drawing stays.
void SingleReward::ApplyDrawing(int goldIconIndex) {
    _drawing = SingleRewardDrawing(_itemId, _itemNumValue, goldIconIndex, inChristmas);
    const RewardDrawing& d = _drawing;
    const bool head = _itemId == kHead || _itemId == kHeadFrame;
    engine::Sprite* sprite = IconSprite(d.icon);
    if (_headBg) {
        _headBg->gameObject()->SetActive(d.headBgShown);
        if (d.headBgScale)
            _headBg->transform()->SetLocalScale({*d.headBgScale, *d.headBgScale, *d.headBgScale});
    }
    if (head) {
        if (_itemId == kHead) {
            if (_headImage) {
                _headImage->SetSprite(sprite);
                // White removes the background tint that a head frame may have left on this same
                // image.
                _headImage->SetColor(engine::Color::white());
            }
            if (_headFrameImage) _headFrameImage->gameObject()->SetActive(false);
            if (_headFramePieceImage) _headFramePieceImage->gameObject()->SetActive(false);
        } else {
            if (_headFrameImage) {
                _headFrameImage->gameObject()->SetActive(true);
                _headFrameImage->SetSprite(sprite);
            }
            // For a frame, the head image serves as a tinted backing and the sprite goes to the
            // frame image.
            if (_headImage) _headImage->SetColor(_frameBgColor.value_or(kFrameBgDefault));
            if (_headFramePieceImage) {
                _headFramePieceImage->gameObject()->SetActive(true);
                _headFramePieceImage->SetColor(_framePieceColor.value_or(kFramePieceDefault));
            }
        }
    }
    if (itemIconImg) {
        itemIconImg->gameObject()->SetActive(d.iconShown);
        if (!head) itemIconImg->SetSprite(sprite);
        if (d.iconScale) itemIconImg->transform()->SetLocalScale({*d.iconScale, *d.iconScale, *d.iconScale});
        // The native size comes from the sprite, so this has to follow SetSprite.
        itemIconImg->SetNativeSize();
    }
    if (itemNumText) {
        itemNumText->gameObject()->SetActive(d.countShown);
        if (d.fontSize) itemNumText->SetFontSize(*d.fontSize);
        // Raised from where the layout put it, so a redraw does not raise it again.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(itemNumText->transform())) {
            // The base is taken on the first drawing and kept. With a base y of 10 and a raise of
            // 5, the first and the second drawing both end at 15.
            if (!_countBase) _countBase = rt->anchoredPosition();
            rt->SetAnchoredPosition(*_countBase + engine::Vector2{0, d.countRaise});
        }
    }
}

void SingleReward::ReleasePicture() {
    if (_pictureKey.empty()) return;
    engine::AssetStore::Instance().Release(_pictureKey, AssetTypeOf<engine::Sprite>::type);
    _pictureKey.clear();
}

// Stores the tints without redrawing, so call it before SetData for them to show on that drawing.
void SingleReward::SetFrameColor(engine::Color bg, engine::Color piece) {
    _frameBgColor = bg;
    _framePieceColor = piece;
}

void SingleReward::SetRootScale(float s) {
    SetRootScale(engine::Vector3{s, s, s});
}
void SingleReward::SetRootScale(engine::Vector3 s) {
    if (root) root->SetLocalScale(s);
}

void SingleReward::BoxClicked(engine::Vector3 worldPosition) {
    _flyEndPosition = worldPosition;
    // A second click restarts the wait with the new target. The lambda holds a bare `this`, which
    // is why OnDestroy kills this tween.
    _delayed.Kill();
    _delayed = engine::Tween::DelayedCall(kBoxClickDelay, [this] { RewardFly(); });
}

// Flies to _flyEndPosition, which is the world origin until BoxClicked sets it. The tween moves
// the local position, so the target is first converted into the parent's space and flattened to z
// 0. On arrival the view is made transparent, not deactivated.
void SingleReward::RewardFly() {
    if (itemNumText) itemNumText->gameObject()->SetActive(false);
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    engine::Vector3 local = parent ? parent->InverseTransformPoint(_flyEndPosition) : _flyEndPosition;
    local.z = 0;
    _fly.Kill();
    _fly =
        engine::Tween::DOLocalMove(t, local, kFlySeconds)->SetEase(engine::Ease::InCirc)->OnComplete([this] {
            SetRewardOpacity(0);
        });
}

void SingleReward::PlayGetCoin() {
    if (itemNumText) itemNumText->gameObject()->SetActive(false);
    SetRewardOpacity(0);
}

// Any running fade is stopped first, or it would overwrite the new value on its next step. A
// missing, zero or negative duration applies the opacity at once.
void SingleReward::SetRewardOpacity(float opacity, std::optional<float> seconds) {
    if (!canvasGroup) return;
    _fade.Kill();
    if (!seconds || *seconds <= 0) {
        canvasGroup->SetAlpha(opacity);
        return;
    }
    engine::CanvasGroup* group = canvasGroup.get();
    _fade = engine::Tween::To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
                              opacity, *seconds);
}

void SingleReward::RunFadeInAction(float seconds) {
    if (!canvasGroup) return;
    // The fade starts from the current alpha, so it has to be zero before the tween is made.
    canvasGroup->SetAlpha(0);
    SetRewardOpacity(1, seconds);
}

// The end is in the parent's space, unlike the world point of BoxClicked. It shares _fly with
// RewardFly, so either flight replaces the other.
void SingleReward::FlyToEndPos_bezier(engine::Vector3 end, float seconds) {
    engine::Transform* t = transform();
    const engine::Vector3 p0 = t->localPosition();
    const engine::Vector3 c1 = p0 + engine::Vector3{160, 160, 0};
    _fly.Kill();
    _fly = engine::Tween::To(
        [t, p0, c1, end](float s) {
            const float u = 1 - s;
            // Cubic with controls P0 + (160, 160) and the end point itself.
            t->SetLocalPosition(p0 * (u * u * u) + c1 * (3 * u * u * s) + end * (3 * u * s * s) +
                                end * (s * s * s));
        },
        0.0f, 1.0f, seconds);
}

// Touches visibility alone: item values, payment flags and running tweens stay.
void SingleReward::Reset() {
    if (root) root->gameObject()->SetActive(false);
    if (itemObj) itemObj->SetActive(false);
    if (itemNumText) itemNumText->gameObject()->SetActive(false);
}

void SingleReward::OnDestroy() {
    // The tween callbacks hold bare pointers to this view, its transform and its canvas group, so
    // they must stop before the object goes.
    _fly.Kill();
    _fade.Kill();
    _delayed.Kill();
    ReleasePicture();
    BaseMonoBehaviour::OnDestroy();
}

void RegisterGiftBoxComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // One name stands for all three, so they have to be registered together; a repeated call does
    // nothing.
    if (registry.Find("SingleReward")) return;
    registry.Register<SingleReward>("SingleReward");
    registry.Register<OneRewardTip>("OneRewardTip");
    registry.Register<RewardBoxContentTip>("RewardBoxContentTip");
}

}  // namespace tessavel
