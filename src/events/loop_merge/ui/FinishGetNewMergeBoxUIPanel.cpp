/*
 * Plays the arrival of merge boxes as a chain of timed steps. An event hands the request to
 * OnStart, which places and pops up the badge; the end of that sequence calls StartFlight, and the
 * Flight coroutine launches the copies one by one. The first landing runs the caller's callback,
 * and the last one removes the panel. The steps share the stored request and a sprite cache keyed
 * by item id, which OnDestroy gives back to the asset store.
 */
#include "events/loop_merge/ui/FinishGetNewMergeBoxUIPanel.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Shadow.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/AssetTypeOf.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/services/VibrationController.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

// Zero stands for "not given", so a request can't ask for a badge exactly on the target: (0, 0)
// becomes (220, -50), while (0, 10) is used as it is.
engine::Vector2 mergebox::BadgeOffset(engine::Vector2 requested) {
    return requested == engine::Vector2{0, 0} ? kDefaultOffset : requested;
}

// In stash mode a count of 8 with 3 entries put aside gives 3 copies, because the capped 5 is
// lowered to the stash size. A negative stash size is treated as 0. Outside stash mode the stash
// size has no influence.
int mergebox::FlightCount(int count, bool inSaveData, int stashSize) {
    int n = award::IconCount(count);
    if (inSaveData) n = std::min(n, std::max(stashSize, 0));
    return n;
}

// Maps the copies onto the tail of the stash: with 10 entries and 3 copies, `i` of 0, 1 and 2
// gives the indices 7, 8 and 9.
int mergebox::StashIndexOfCopy(int stashSize, int n, int i) {
    return stashSize + i - n;
}

// Gives the first of the last `count` entries, which need not be the first one that flies. With 10
// entries and a count of 8 the badge shows entry 2, while the five copies show entries 5 to 9.
int mergebox::StashIndexOfBadge(int stashSize, int count) {
    return stashSize - count;
}

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

}  // namespace

void FinishGetNewMergeBoxUIPanel::VisitFields(engine::FieldVisitor& v) {
    AwardPanelBase::VisitFields(v);
    v.Field("_iconImage", _iconImage);
    v.Field("_countCanvasGroup", _countCanvasGroup);
}

void FinishGetNewMergeBoxUIPanel::Start() {
    // A theme without an item sprite leaves the picture the image already has.
    if (_iconImage)
        if (engine::Sprite* item = LoopActivityThemeAssets::GetMergeItemSprite()) _iconImage->SetSprite(item);
    AwardPanelBase::Start();
}

// Registration follows the enabled state, so a disabled panel doesn't react to requests. OnDisable
// has to name the same event, object and method to undo it.
void FinishGetNewMergeBoxUIPanel::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::FinishGetNewMergeBoxEndPosition, this,
                                           &FinishGetNewMergeBoxUIPanel::OnStart);
}

void FinishGetNewMergeBoxUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::FinishGetNewMergeBoxEndPosition, this,
                                             &FinishGetNewMergeBoxUIPanel::OnStart);
}

void FinishGetNewMergeBoxUIPanel::OnDestroy() {
    // Killed before anything else is torn down, because its last step would call StartFlight on
    // this panel.
    _badgeSequence.Kill();
    // Failed loads are in the map too, as null, and hold nothing to release. The key is looked up
    // in the second map because the store releases by key and type, not by asset.
    for (auto& [id, asset] : _awardHandleMap)
        if (asset) engine::AssetStore::Instance().Release(_awardKeys[id], AssetTypeOf<engine::Sprite>::type);
    _awardHandleMap.clear();
    _awardKeys.clear();
    AwardPanelBase::OnDestroy();
}

// Looks up the entry's item first and caches by item id, so several entries of one item share a
// single load. A failed load is cached as well: the warning comes once per item, and later calls
// return null without trying again.
engine::Sprite* FinishGetNewMergeBoxUIPanel::StashSprite(int index) {
    const NewMergeCellData cell = Merge().GetSaveCellData(index);
    const int id = cell.ItemId;
    if (auto it = _awardHandleMap.find(id); it != _awardHandleMap.end())
        return it->second ? dynamic_cast<engine::Sprite*>(it->second->object()) : nullptr;
    const std::string key = Merge().GetItemSpriteKey(id);
    std::shared_ptr<engine::Asset> asset;
    if (!key.empty()) asset = engine::AssetStore::Instance().Load(key, AssetTypeOf<engine::Sprite>::type);
    if (!asset) LogUtility::LogWarning("FinishGetNewMergeBoxUIPanel: no picture for item " + std::to_string(id));
    _awardHandleMap[id] = asset;
    _awardKeys[id] = key;
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

void FinishGetNewMergeBoxUIPanel::OnStart(const NewMergeGetBoxStruct& data) {
    // Requested before the badge appears, which leaves the badge's whole animation and 0.4 seconds
    // of the first flight before the effect is needed.
    LoadArrivalEffect();
    _data = data;
    _callback = data.Callback;
    const int stash = Merge().GetSaveCellDataCount();
    // Nothing to fly (no count, no target, an empty stash): the callback and the removal at once,
    // so the panel never stays over the home screen.
    if (mergebox::FlightCount(data.Count, data.InSaveData, stash) == 0 || !data.Target || !_icon) {
        FinishEmpty();
        return;
    }
    // Kept as a fallback destination, in case the target is gone by the time the badge has
    // finished and the flight starts.
    _targetWorld = data.Target->position();
    if (_centerRoot) {
        auto* parent = dynamic_cast<engine::RectTransform*>(_centerRoot->parent());
        // The target lies elsewhere in the hierarchy, so its world position is converted into the
        // space of the badge's parent before the offset is added.
        const engine::Vector3 at = coinfx::WorldToLocal(_targetWorld, parent);
        const engine::Vector2 offset = mergebox::BadgeOffset(data.StartOffset);
        _centerRoot->SetLocalPosition({at.x + offset.x, at.y + offset.y, 0});
    }
    // In stash mode the badge shows a picture from the stash instead of the event's item. If that
    // sprite can't be had, the current picture stays.
    if (data.InSaveData && _iconImage)
        if (engine::Sprite* s = StashSprite(mergebox::StashIndexOfBadge(stash, data.Count))) _iconImage->SetSprite(s);
    if (_countText) _countText->SetText("+" + std::to_string(data.Count));
    // Without a centre root the panel's own transform is scaled instead. The badge starts at 0,
    // overshoots to 1.6 in 0.2 seconds and settles at 1.3 in another 0.1.
    engine::Transform* badge = _centerRoot ? static_cast<engine::Transform*>(_centerRoot.get()) : transform();
    badge->SetLocalScale({0, 0, 0});
    _badgeSequence.Kill();
    _badgeSequence = engine::Tween::Sequence();
    _badgeSequence.Append(engine::Tween::DOScale(badge, 1.6f, kBadgeGrowSeconds).SetEase(engine::Ease::OutCubic));
    _badgeSequence.Append(engine::Tween::DOScale(badge, 1.3f, kBadgeSettleSeconds).SetEase(engine::Ease::Linear));
    _badgeSequence.AppendInterval(award::kLabelHold);
    _badgeSequence.AppendCallback(engine::Bind(this, &FinishGetNewMergeBoxUIPanel::StartFlight));
    // Linked to the panel's object, so the sequence and its call to StartFlight end with it.
    _badgeSequence.SetLink(gameObject());
}

void FinishGetNewMergeBoxUIPanel::StartFlight() {
    if (!_icon) return;
    // Hides the original so that only its copies are seen. Its position and parent are still read
    // below, as the start of the flight and the space it runs in.
    _icon->gameObject()->SetActive(false);
    const int stash = Merge().GetSaveCellDataCount();
    const int n = mergebox::FlightCount(_data.Count, _data.InSaveData, stash);
    // The label fades when the launches are over: for 5 icons that is 5 staggers after the first.
    // The icon count is used here without the stash limit, so with fewer copies the label stays
    // for the same time.
    const float delay = float(award::IconCount(_data.Count)) * award::kIconStagger;
    if (_countCanvasGroup)
        engine::Tween::DOFade(_countCanvasGroup.get(), 0.0f, award::kLabelFadeSeconds).SetDelay(delay).SetLink(gameObject());
    if (_countText)
        if (auto* outline = _countText->gameObject()->GetComponent<engine::Outline>())
            engine::Tween::DOColor(outline, engine::Color{0, 0, 0, 0}, award::kLabelFadeSeconds)
                .SetDelay(delay)
                .SetLink(gameObject());
    auto* iconParent = dynamic_cast<engine::RectTransform*>(_icon->parent());
    const engine::Vector3 s = _icon->localPosition();
    // Prefers the target's present position, as the button may have moved since OnStart. Setting z
    // to 0 afterwards keeps the end point in the plane of the icon's parent.
    engine::Vector3 e = coinfx::WorldToLocal(_data.Target ? _data.Target->position() : _targetWorld, iconParent);
    e.z = 0;
    StartCoroutine(Flight(s, e, n));
}

// Launches a copy, waits one stagger and repeats, so several copies are in the air together. The
// points are taken by value because the coroutine goes on after its caller has returned.
engine::Routine FinishGetNewMergeBoxUIPanel::Flight(engine::Vector3 s, engine::Vector3 e, int n) {
    const auto controls = award::ComboControls(s, e);
    const int stash = Merge().GetSaveCellDataCount();
    // The tweens below are linked to the copies and not to the panel, so their callbacks use this
    // reference to find out whether the panel still exists.
    engine::Ref<FinishGetNewMergeBoxUIPanel> panel(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = CopyIcon(s);
        if (copy) {
            ++_launched;
            // Outside stash mode, or when the entry has no sprite, the copy keeps the picture it
            // was made with.
            if (_data.InSaveData)
                if (auto* image = copy->GetComponent<engine::Image>())
                    if (engine::Sprite* sprite = StashSprite(mergebox::StashIndexOfCopy(stash, n, i)))
                        image->SetSprite(sprite);
            engine::Transform* t = copy->transform();
            engine::Ref<engine::GameObject> self(copy);
            // The arrival effect plays just before the copy lands.
            engine::Sequence fx = engine::Tween::Sequence();
            fx.AppendInterval(kArrivalAt);
            fx.AppendCallback([self, panel] {
                if (!self || !panel) return;
                if (engine::GameObject* go =
                        panel->Arrival(self->transform()->parent(), self->transform()->localPosition()))
                    if (auto* ui = go->GetComponent<engine::UIParticleSystem>()) ui->SetScale(kArrivalParticleScale);
                EventManager::Instance().FireNameEvent(EventName::FireNewMergeBtnSmallBigAnim);
                VibrationController::Instance().PlayVibration();
            });
            fx.SetLink(copy);
            engine::Tween::DOScale(t, kEndScale, award::kFlightSeconds).SetLink(copy);
            const bool last = i == n - 1;
            // Moves only the curve parameter, from 0 to 1, and works out the position from it on
            // each update. All copies share the same control points and so follow the same path.
            engine::Tween::To(
                [self, s, controls, e](float v) {
                    if (self) self->transform()->SetLocalPosition(coinfx::Cubic(v, s, controls.first, controls.second, e));
                },
                0.0f, 1.0f, award::kFlightSeconds)
                .SetLink(copy)
                .OnComplete([self, panel, i, last] {
                    if (self) {
                        // Hidden first, so the copy disappears on landing even if its destruction
                        // takes effect later.
                        self->SetActive(false);
                        engine::Destroy(self.get());
                    }
                    if (!panel) return;
                    ++panel->_landed;
                    // Copies start one stagger apart and fly equally long, so copy 0 is the first
                    // to arrive. Sound and callback belong to it alone, which changes the caller's
                    // count at the first hit and not at the end.
                    if (i == 0) {
                        UiServices::Instance().PlaySound(std::string(kFinishGetCoinSound));
                        panel->RunCallbackOnce();
                    }
                    if (last) panel->RemoveSelf(kRemoveDelay);
                });
        }
        co_await engine::Wait::Seconds(award::kIconStagger);
    }
}

void RegisterFinishGetNewMergeBoxComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless: once the name is registered, nothing more is done.
    if (registry.Find("FinishGetNewMergeBoxUIPanel")) return;
    registry.Register<FinishGetNewMergeBoxUIPanel>("FinishGetNewMergeBoxUIPanel");
}

}  // namespace tessavel
