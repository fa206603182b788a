/*
 * Fills and refreshes one recycled grid cell, which shows either an avatar or a frame depending on
 * which SetData ran last; _showHead records that choice and the later handlers branch on it.
 * SetData copies the row, loads its sprite, works out from the owned lists whether it is usable,
 * and sets the covers, marks and red point to match. A tap on a usable item only fires an event;
 * cells listening for it move their own selection marks, so the tapped cell is updated by the same
 * route as its neighbours. A frame with an end time also starts a one-second repeating timer,
 * which has to be cancelled whenever the cell is refilled, hidden or destroyed.
 */
#include "collections/profile/AvatorListCellView.h"

#include <string>

#include "collections/profile/ProfileRules.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/NetClock.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/services/AudioManager.h"

namespace tessavel {

namespace {

constexpr const char* kStarKey = "Game/PieceCompleteStar";
// Names the pool for both GetObj and RecycleObj, so a star goes back to the pool it came from.
constexpr const char* kStarPool = "PieceCompleteStar";
constexpr const char* kStarSound = "SoundCommon/FinishGetCoin";
constexpr float kStarParticleScale = 1300.0f;
constexpr float kStarLife = 1.0f;
const engine::Color kCountdownGrey{0x86 / 255.0f, 0x86 / 255.0f, 0x86 / 255.0f, 1};
const engine::Color kCountdownRed{0xee / 255.0f, 0x48 / 255.0f, 0x48 / 255.0f, 1};

void Show(engine::Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

// Picks one form of the message: a text argument wins over a number, and with neither the key is
// shown by itself. A key of 0 means there is nothing to say.
void ShowLockTip(const profile::LockTip& tip) {
    if (!tip.key) return;
    ITips& tips = GameDataServices::Instance().tips();
    if (tip.argKey)
        tips.ShowTextTip(GameTools::GetFormatStr(tip.key, Text(tip.argKey)), TipShowTime::Middle);
    else if (tip.number)
        tips.ShowTextTip(GameTools::GetFormatStr(tip.key, *tip.number), TipShowTime::Middle);
    else
        tips.ShowTip(tip.key, TipShowTime::Middle);
}

// Null when there is no user data or no owned list, so callers pass it straight to the profile
// rules. The pointer leads into the live save data; use it at once and don't store it.
const std::vector<HeadFrameSaveData>* OwnedHeads() {
    const auto& user = GameDataManager::Instance().UserData;
    return user && user->HeadOwnList ? &*user->HeadOwnList : nullptr;
}

const std::vector<HeadFrameSaveData>* OwnedFrames() {
    const auto& user = GameDataManager::Instance().UserData;
    return user && user->HeadFrameOwnList ? &*user->HeadFrameOwnList : nullptr;
}

}  // namespace

void AvatorListCellView::Start() {
    BaseMonoBehaviour::Start();
    if (_btn) AddButtonClick(_btn.get(), [this] { OnClick(); });
}

void AvatorListCellView::OnEnable() {
    BaseMonoBehaviour::OnEnable();
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::TempSelectHead, this, &AvatorListCellView::OnTempSelectHead);
    e.RegisterEvent(EventName::TempSelectHeadFrame, this, &AvatorListCellView::OnTempSelectHeadFrame);
}

void AvatorListCellView::OnDisable() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::TempSelectHead, this, &AvatorListCellView::OnTempSelectHead);
    e.UnRegisterEvent(EventName::TempSelectHeadFrame, this, &AvatorListCellView::OnTempSelectHeadFrame);
    BaseMonoBehaviour::OnDisable();
}

void AvatorListCellView::OnDestroy() {
    CancelInvoke(kTimerInvoke);
    GameTools::ReleaseSprite(_spriteHandle);
    BaseMonoBehaviour::OnDestroy();
}

// The cell holds one sprite handle for both kinds of item, so the previous one is released before
// the next is taken. If the asset is absent or isn't a sprite the image is set to null, which
// keeps a recycled cell from showing its former picture.
void AvatorListCellView::LoadSprite(engine::Image* image, const std::string& key) {
    GameTools::ReleaseSprite(_spriteHandle);
    _spriteHandle = GameTools::GetSprite(key);
    if (!image) return;
    const auto& asset = _spriteHandle.Result();
    image->SetSprite(asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr);
}

void AvatorListCellView::ShowSelected(bool selected) {
    Show(_selectRectTransform.get(), selected);
    Show(_inUseTransform.get(), selected);
}

// Cells in a row of special height have their parts set higher: the plate goes from -7 to 18 and
// the selection mark from 0 to 25, both 25 up, while the countdown goes from -216 to -196, only 20
// up. Both cases are written out because a recycled cell may come from the other kind of row.
void AvatorListCellView::PlaceParts(bool specialHeight) {
    if (_headBg) _headBg->SetLocalPosition({0, specialHeight ? 18.0f : -7.0f, 0});
    if (_selectRectTransform) _selectRectTransform->SetLocalPosition({0, specialHeight ? 25.0f : 0.0f, 0});
    if (_timeRoot) _timeRoot->SetLocalPosition({0, specialHeight ? -196.0f : -216.0f, 0});
}

// The index must lie inside the list, as it isn't checked. The row is copied, so the cell doesn't
// depend on the list staying alive afterwards.
void AvatorListCellView::SetData(int index, const std::vector<AppHeadData>& headList, int defaultId) {
    _showHead = true;
    _headIndex = index;
    _headData = headList[static_cast<size_t>(index)];
    Show(_headImage.get(), true);
    LoadSprite(_headImage.get(), "Head/head_" + std::to_string(_headData.Id));
    // A recycled cell may still be ticking for the frame it showed before; avatars have no
    // countdown.
    CancelInvoke(kTimerInvoke);
    _unlocked = profile::HeadUsable(_headData, OwnedHeads());
    Show(_headCoverTransform.get(), !_unlocked);
    Show(_headFrameCoverTransform.get(), false);
    ShowSelected(_headData.Id == defaultId);
    Show(_headFrameBgImage.get(), false);
    Show(_headFrameImage.get(), false);
    Show(_timeRoot.get(), false);
    UpdateRedPoint();
    PlaceParts(false);
}

void AvatorListCellView::SetData(int index, const std::vector<AppHeadFrameData>& headFrameList, int defaultId,
                                 bool specialHeight) {
    _showHead = false;
    _headFrameIndex = index;
    _headFrameData = headFrameList[static_cast<size_t>(index)];
    Show(_headFrameBgImage.get(), true);
    Show(_headFrameImage.get(), true);
    // The first entry of the frame list gets a plate of its own; the others share one.
    if (_headFrameBgImage)
        _headFrameBgImage->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(
            profile::kAtlasKey, index == 0 ? "head_img_02" : "head_img_01"));
    LoadSprite(_headFrameImage.get(), "Head/headFrame_" + std::to_string(_headFrameData.Id));
    Show(_timeRoot.get(), false);
    // Stops the previous frame's timer before the check below decides whether this one needs its
    // own; otherwise a permanent frame could inherit a running tick.
    CancelInvoke(kTimerInvoke);
    const std::vector<HeadFrameSaveData>* owned = OwnedFrames();
    _unlocked = profile::FrameUsable(_headFrameData, owned);
    // A countdown needs three things: an ownership record, an unlock type other than Default, and
    // an end time other than -1, which marks a record that doesn't expire.
    if (const HeadFrameSaveData* record = profile::FindOwned(owned, _headFrameData.Id);
        record && _headFrameData.UnlockType != HeadFrameUnlockType::Default && record->EndTime != -1) {
        Show(_timeRoot.get(), true);
        InvokeRepeating(kTimerInvoke, &AvatorListCellView::UpdateTimeForHeadFrame, 0.0f, 1.0f);
        // Fills in the text and colour right away, so the cell doesn't show the previous item's
        // time until the first tick.
        UpdateTimeForHeadFrame();
    }
    Show(_headFrameCoverTransform.get(), !_unlocked);
    if (_headFrameMask) _headFrameMask->SetEnabled(!_unlocked);
    // A locked frame shows this cover as well as its own, while a locked avatar shows this one
    // alone.
    Show(_headCoverTransform.get(), !_unlocked);
    ShowSelected(_headFrameData.Id == defaultId);
    Show(_headImage.get(), false);
    UpdateRedPoint();
    PlaceParts(specialHeight);
}

// Hides the cell through its canvas group and leaves the object active. Passing true doesn't
// restart a countdown that was stopped here; only SetData starts one.
void AvatorListCellView::SetAvailable(bool available) {
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(available ? 1.0f : 0.0f);
        _canvasGroup->SetInteractable(available);
        _canvasGroup->SetBlocksRaycasts(available);
    }
    if (!available) CancelInvoke(kTimerInvoke);
}

void AvatorListCellView::UpdateRedPoint() {
    const auto& flags = GameDataManager::Instance().FragmentData;
    // Avatars and frames have separate new-item ids. With NewHeadFrameId at 12, the frame cell 12
    // gets the dot, while avatar 12 is compared with NewHeadId. Missing flags give 0, which the
    // test for at least 1 rejects.
    const int newId = !flags ? 0 : _showHead ? flags->NewHeadId : flags->NewHeadFrameId;
    const bool show = newId >= 1 && newId == shownId();
    Show(_redPoint ? _redPoint->transform() : nullptr, show);
    if (show && _redPointText)
        _redPointText->SetText(Text(_showHead ? profile::kNewAvatarKey : profile::kNewFrameKey));
}

// Looks the record up again on each tick, since the owned list can change while the timer runs. If
// the record is gone or has become permanent, the text is left as it was.
void AvatorListCellView::UpdateTimeForHeadFrame() {
    const std::vector<HeadFrameSaveData>* owned = OwnedFrames();
    const HeadFrameSaveData* record = profile::FindOwned(owned, _headFrameData.Id);
    if (!record || record->EndTime == -1) return;
    const int64_t now = NetClock::Instance().Now().Milliseconds();
    // Both times are in milliseconds: an end time of 90000 at a clock of 30000 leaves 60000. The
    // result goes negative once the end time has passed.
    const profile::Countdown look = profile::CountdownFor(record->EndTime - now);
    const engine::Color colour = look.urgent ? kCountdownRed : kCountdownGrey;
    if (_timeText) {
        // A non-zero key means a localized text filled with the number of days; otherwise the
        // ready-made text is shown.
        _timeText->SetText(look.key ? GameTools::GetFormatStr(look.key, look.days) : look.text);
        _timeText->SetColor(colour);
    }
    if (_timeIcon) _timeIcon->SetColor(colour);
}

void AvatorListCellView::OnClick() {
    if (_showHead) {
        if (_unlocked) {
            EventManager::Instance().FireValueEvent<int>(EventName::TempSelectHead, _headData.Id);
        } else {
            ShowLockTip(profile::LockTipForHead(_headData));
        }
    } else if (_unlocked) {
        EventManager::Instance().FireValueEvent<int>(EventName::TempSelectHeadFrame, _headFrameData.Id);
    } else {
        ShowLockTip(profile::LockTipForFrame(_headFrameData));
    }
    // Tapping hides the dot for locked items too, but only on this view; the next SetData decides
    // again from the saved flags.
    Show(_redPoint ? _redPoint->transform() : nullptr, false);
}

void AvatorListCellView::OnTempSelectHead(const int& id) {
    // The kind is checked first because ids of the two kinds can coincide: choosing avatar 5 must
    // not touch the marks of frame 5.
    if (_showHead) ShowSelected(id == _headData.Id);
}

void AvatorListCellView::OnTempSelectHeadFrame(const int& id) {
    if (!_showHead) ShowSelected(id == _headFrameData.Id);
}

void AvatorListCellView::PlayNewParticle() {
    engine::GameObject* star = ObjectPoolManager::Instance().GetObj(kStarKey, kStarPool);
    if (!star) return;
    star->transform()->SetParent(transform(), false);
    // The star is centred on the selection mark, so it follows the shift PlaceParts makes in a
    // special row. This works even while the mark is hidden.
    const engine::Vector3 at =
        _selectRectTransform ? _selectRectTransform->localPosition() : engine::Vector3{};
    star->transform()->SetLocalPosition(at);
    // A pooled star may carry the scale of its last use, so it is reset before the particle scale
    // is applied.
    star->transform()->SetLocalScale({1, 1, 1});
    GameTools::SetParticleAnimScale(star->transform(), kStarParticleScale);
    GameTools::PlayParticleAnim(star->transform());
    AudioManager::Instance().PlaySound(kStarSound);
    engine::Ref<engine::GameObject> ref(star);
    DelayTaskManager::Instance().DelayToDo(
        kStarLife,
        [ref] {
            // The star is a child of the cell and may be destroyed with it within that second, so
            // the reference is tested before recycling.
            if (ref) ObjectPoolManager::Instance().RecycleObj(ref.get(), kStarPool);
        },
        nullptr);
}

}  // namespace tessavel
