/*
 * Fills a tooltip with one row per reward and animates it in and out. RewardBoxContentTip::Init
 * clears the old rows and starts one load per reward on a queue; each row that arrives draws
 * itself in OneRewardTip::Init, whose callback counts the load off. When the queue ends, LoadEnded
 * opens the tip if that was asked for. A generation number ties each callback to the set it was
 * started for, so late ones cannot disturb a newer set.
 */
#include "gameui/giftbox/RewardTips.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Color.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/assets/ResU.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "gameui/giftbox/GiftBoxContent.h"

namespace tessavel {

namespace {
// The same two colours as the hex strings kDefaultFrameBgColor and kDefaultFramePieceColor in
// RewardDrawing.h; keep them in step.
const engine::Color kFrameBgDefault = engine::Color32{0xa3, 0xb2, 0xc0, 0xff};
const engine::Color kFramePieceDefault = engine::Color32{0x8b, 0x9e, 0xae, 0xff};
constexpr int kHead = 10, kHeadFrame = 11;

// Moves only the axes that are given; the other keeps its laid-out value. A null component or one
// without a RectTransform is left alone.
void Place(engine::Component* c, std::optional<float> x, std::optional<float> y) {
    if (!c || (!x && !y)) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(c->transform());
    if (!rt) return;
    engine::Vector2 p = rt->anchoredPosition();
    if (x) p.x = *x;
    if (y) p.y = *y;
    rt->SetAnchoredPosition(p);
}
}  // namespace

// ---- OneRewardTip -----------------------------------------------------------------------------

void OneRewardTip::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("rewardIcon", rewardIcon);
    v.Field("_headBg", _headBg);
    v.Field("_headImage", _headImage);
    v.Field("_headFrameImage", _headFrameImage);
    v.Field("_headFramePieceImage", _headFramePieceImage);
    v.Field("unLimitIon", unLimitIon);
    v.Field("countText", countText);
    v.Field("countOutLineText", countOutLineText);
    v.Field("iconStyle", iconStyle);
}

// Can be called again on the same row. Parts that are not assigned are skipped, and scales,
// positions and font sizes the new drawing leaves unset stay as the previous call left them.
void OneRewardTip::Init(const RewardConfig& reward, int style, std::function<void()> callback,
                        bool inChristmas) {
    if (style >= 0) iconStyle = style;
    if (countOutLineText) countOutLineText->gameObject()->SetActive(inChristmas);
    if (countText) countText->gameObject()->SetActive(!inChristmas);

    _drawing = OneRewardTipDrawing(reward, inChristmas);
    const RewardDrawing& d = _drawing;
    const int item = reward.itemId;
    const bool head = item == kHead || item == kHeadFrame;

    engine::Sprite* sprite = nullptr;
    // Has to come before the load, which overwrites the key: the earlier picture could no longer
    // be released afterwards.
    ReleasePicture();
    if (d.icon.IsLoadedPicture()) {
        auto asset = engine::AssetStore::Instance().Load(d.icon.sprite, AssetTypeOf<engine::Sprite>::type);
        if (asset) {
            // Remembered only after a successful load, so each release answers a load. It is kept
            // even if the asset turns out not to be a sprite, since it was loaded all the same.
            _pictureKey = d.icon.sprite;
            sprite = dynamic_cast<engine::Sprite*>(asset->object());
        }
    } else {
        sprite = SpriteAtlasDataManager::Instance().GetSprite(d.icon.atlas, d.icon.sprite);
    }

    if (_headBg) {
        _headBg->gameObject()->SetActive(head);
        if (d.headBgScale)
            _headBg->transform()->SetLocalScale({*d.headBgScale, *d.headBgScale, *d.headBgScale});
        // Lowered from where the layout put it, so drawing another reward does not lower it again.
        if (auto* rt = dynamic_cast<engine::RectTransform*>(_headBg->transform())) {
            if (!_headBgBase) _headBgBase = rt->anchoredPosition();
            rt->SetAnchoredPosition(*_headBgBase - engine::Vector2{0, d.headBgDrop});
        }
    }
    if (head) {
        const bool frame = item == kHeadFrame;
        if (_headFrameImage) {
            _headFrameImage->gameObject()->SetActive(frame);
            if (frame) _headFrameImage->SetSprite(sprite);
        }
        if (_headFramePieceImage) {
            _headFramePieceImage->gameObject()->SetActive(frame);
            if (frame) _headFramePieceImage->SetColor(_framePieceColor.value_or(kFramePieceDefault));
        }
        // For a frame, the avatar image serves as a tinted backdrop and keeps the sprite it had.
        // For an avatar the tint goes back to white, or a row that showed a frame before would
        // colour the face.
        if (_headImage) {
            if (!frame) _headImage->SetSprite(sprite);
            _headImage->SetColor(frame ? _frameBgColor.value_or(kFrameBgDefault) : engine::Color::white());
        }
    }
    if (rewardIcon) {
        rewardIcon->gameObject()->SetActive(!head);
        if (!head) {
            rewardIcon->SetSprite(sprite);
            if (d.iconScale)
                rewardIcon->transform()->SetLocalScale({*d.iconScale, *d.iconScale, *d.iconScale});
            Place(rewardIcon.get(), d.iconX, d.iconY);
            // Comes after SetSprite because the native size is taken from the sprite now set.
            rewardIcon->SetNativeSize();
        }
    }
    if (inChristmas && countOutLineText) {
        if (d.fontSize) countOutLineText->SetFontSize(*d.fontSize);
        // The raise is relative to a base height of -54: an ordinary item has raise 0 and stays at
        // -54, gold with index 4 or more has -18 and lands at -72.
        if (d.fontSize) Place(countOutLineText.get(), 0.0f, -54.0f + d.countRaise);
    }
    if (auto text = OneRewardTipCountText(reward, inChristmas)) {
        // Both texts are written although only one of them is active.
        if (countText) countText->SetText(*text);
        if (countOutLineText) countOutLineText->SetText(*text);
    }
    if (unLimitIon) unLimitIon->SetActive(d.unlimitedMarker);
    // Last, because the tooltip counts the row as loaded here and may open as soon as the last one
    // reports.
    if (callback) callback();
}

// Only stores the colours; Init applies them, so call this first.
void OneRewardTip::SetFrameColor(engine::Color bg, engine::Color piece) {
    _frameBgColor = bg;
    _framePieceColor = piece;
}

void OneRewardTip::ReleasePicture() {
    // An empty key means no picture is held, which makes a repeated call harmless.
    if (_pictureKey.empty()) return;
    engine::AssetStore::Instance().Release(_pictureKey, AssetTypeOf<engine::Sprite>::type);
    _pictureKey.clear();
}

void OneRewardTip::OnDestroy() {
    ReleasePicture();
    BaseMonoBehaviour::OnDestroy();
}

// ---- RewardBoxContentTip ----------------------------------------------------------------------

void RewardBoxContentTip::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("rewardBg", rewardBg);
    v.Field("autoHideTime", autoHideTime);
}

void RewardBoxContentTip::Awake() {
    // The tip is hidden by zero scale, not by deactivating it, until Show scales it up.
    transform()->SetLocalScale({0, 0, 0});
}

void RewardBoxContentTip::Init(const RewardConfigSet& set, bool show, bool inChristmas) {
    // For an unchanged set the rows are kept. If they are still loading, only the wish to show is
    // updated and LoadEnded acts on it; passing false does not close a tip that is already open.
    if (curRewardConfigSet && *curRewardConfigSet == set) {
        _showAsked = show;
        if (isPreloadEnd && show) Show();
        return;
    }
    isPreloadEnd = false;
    curRewardConfigSet = set;
    RemoveRows();
    // With set A loading as generation 1 and set B as 2, a late row of A compares 1 with 2 and is
    // destroyed.
    const int generation = ++_generation;
    if (inChristmas && rewardBg) {
        if (auto* layout = rewardBg->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) {
            engine::RectOffset padding = layout->padding();
            padding.left = padding.right = static_cast<int>(kChristmasPadding);
            layout->SetPadding(padding);
            layout->SetSpacing(kChristmasPadding);
        }
    }
    if (!queue) queue = ResQueueU::GetQueue();
    _showAsked = show;
    for (const RewardConfig& reward : set.rewardConfigList) {
        // Each load added here is counted off once, whether the row is dropped, fails to load or
        // is drawn, so a failed row does not keep the tip from opening.
        queue->AddQueueLoad();
        _templateUsed = true;
        ResU::Instantiate<OneRewardTip>(
            kOneRewardTipKey, rewardBg ? rewardBg.get() : transform(),
            [this, self = engine::Ref<RewardBoxContentTip>(this), reward, inChristmas, generation,
             q = queue](const std::string&, OneRewardTip* row) {
                // A row for a set replaced meanwhile, or arriving after the tip is gone, is dropped,
                // and counts on the queue it was made for.
                if (!self || generation != _generation || IsDestroyed()) {
                    if (row) engine::Destroy(row->gameObject());
                    q->RemoveQueueLoad();
                    return;
                }
                if (!row) {
                    q->RemoveQueueLoad();
                    return;
                }
                ++_rowsBuilt;
                // Before Init, which reads the colours while drawing.
                if (_frameBgColor && _framePieceColor) row->SetFrameColor(*_frameBgColor, *_framePieceColor);
                row->Init(
                    reward, 1, [q] { q->RemoveQueueLoad(); }, inChristmas);
            });
    }
    queue->SetQueueEnd([this, generation] {
        // The end of a replaced set's loading must not mark the current set as ready.
        if (generation == _generation) LoadEnded();
    });
}

void RewardBoxContentTip::LoadEnded() {
    isPreloadEnd = true;
    if (_showAsked) Show();
}

void RewardBoxContentTip::Show() {
    // A call during loading is ignored and not remembered; only the `show` argument of Init opens
    // the tip later.
    if (isOnShow || !isPreloadEnd) return;
    isOnShow = true;
    // A shrink still running would work against the growth, and an old timer would close the new
    // showing early.
    _scale.Kill();
    _autoHide.Kill();
    transform()->SetLocalScale({0, 0, 0});
    _scale = engine::Tween::DOScale(transform(), kShowScale, kShowSeconds)->SetEase(engine::Ease::OutBack);
    // The delay runs from this call, not from the end of the growth: with 2 seconds the tip starts
    // to shrink 2 seconds after Show.
    if (autoHideTime > 0) _autoHide = engine::Tween::DelayedCall(autoHideTime, [this] { Hide(); });
}

void RewardBoxContentTip::Show(engine::Vector3 worldPosition, engine::Vector3 offset) {
    engine::Transform* parent = transform()->parent();
    engine::Vector3 local = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    local = local + offset;
    // The depth comes from the offset alone: local (10, 20, 5) with offset (0, 50, 0) gives (10,
    // 70, 0).
    local.z = offset.z;
    // Set before Show, so a tip that is already open still moves.
    transform()->SetLocalPosition(local);
    Show();
}

void RewardBoxContentTip::Hide() {
    // Cleared before the shrink ends, so Show can reopen the tip at once. The wish stored by Init
    // is untouched, so hiding during loading does not cancel the opening.
    isOnShow = false;
    _scale.Kill();
    _autoHide.Kill();
    _scale = engine::Tween::DOScale(transform(), 0.0f, kHideSeconds);
}

void RewardBoxContentTip::ToggleShow() {
    if (isOnShow)
        Hide();
    else
        Show();
}

void RewardBoxContentTip::SetContentOffset(engine::Vector3 localPosition) {
    if (rewardBg) rewardBg->SetLocalPosition(localPosition);
}

// Reaches only rows that arrive later; those already drawn keep their colours.
void RewardBoxContentTip::SetFrameColor(engine::Color bg, engine::Color piece) {
    _frameBgColor = bg;
    _framePieceColor = piece;
}

void RewardBoxContentTip::RemoveRows() {
    _rowsBuilt = 0;
    if (!rewardBg) return;
    // From last to first, so the remaining indexes stay valid even if a child leaves the list at
    // once.
    for (int i = rewardBg->childCount() - 1; i >= 0; --i)
        engine::Destroy(rewardBg->GetChild(i)->gameObject());
}

void RewardBoxContentTip::UnloadAssets() {
    RemoveRows();
    // Rows still on their way now fail the generation check and are destroyed on arrival.
    ++_generation;
    // Forgetting the set makes the next Init rebuild the rows even for the same contents.
    curRewardConfigSet.reset();
    isPreloadEnd = false;
    if (queue) ResQueueU::Recycle(std::move(queue));
    queue.reset();
    if (_templateUsed) ResU::UnloadAsset(kOneRewardTipKey);
    _templateUsed = false;
}

void RewardBoxContentTip::OnDestroy() {
    // The tweens act on this object and the timer calls Hide on it, so both must end before it
    // does.
    _scale.Kill();
    _autoHide.Kill();
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
