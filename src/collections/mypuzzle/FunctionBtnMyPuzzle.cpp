/*
 * Turns taps and events into panel openings and carries guide state from one to the next. A guide
 * handler shows the pointing guide and raises _photoUnlocked or _galleryGuide; the next
 * OpenPanel(true) tells the opened panel which guide to go on with, then lowers the flag.
 * OpenPanel(false) leaves both flags alone. What the player has already seen is kept in
 * _fragmentData, which may be null: then nothing is marked, the red point is off and StartShow
 * queues no pop-up. Entering the library for the first time also asks for the red point to be
 * worked out again.
 */
#include "collections/mypuzzle/FunctionBtnMyPuzzle.h"

#include "base/const/AppConst.h"
#include "collections/mypuzzle/MyPuzzleRules.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

GameDataManager& Data() {
    return GameDataManager::Instance();
}

void Analytics(std::string_view name) {
    AppServices::Instance().analytics().LogEvent(name, {}, false);
}

// Both gates are asked about CustomLevel, not MyPuzzle, so the photo part can still be closed
// while this button is unlocked.
bool PhotoFeatureOpen() {
    const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
    return unlocks.CheckCanShow(FunctionType::CustomLevel) &&
           unlocks.CheckCanUnlock(FunctionType::CustomLevel);
}

// The lambda captures nothing, so the event still goes out if this button is gone by the next
// frame.
void FireRedPointNextFrame() {
    DelayTaskManager::Instance().DoNextFrame([] {
        EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint, FunctionType::MyPuzzle);
    });
}

}  // namespace

void FunctionBtnMyPuzzle::InitFunctionType() {
    _functionType = FunctionType::MyPuzzle;
    _nameKey = mypuzzle::kTitleKey;
}

// True until HaveShowUnlockAnim sets its flag. StartShow asks the same question to decide on the
// unlock pop-up, so setting that flag also stops the pop-up from being queued.
bool FunctionBtnMyPuzzle::CanPlayUnlockAnim() {
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowMyPuzzleIconUnlockAnim;
}

void FunctionBtnMyPuzzle::HaveShowUnlockAnim() {
    if (_fragmentData) _fragmentData->SetHaveShowMyPuzzleIconUnlockAnim(true, true);
}

void FunctionBtnMyPuzzle::RegisterEvent() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::EnterMyPuzzlePanel, this, &FunctionBtnMyPuzzle::OnEnterMyPuzzlePanel);
    e.RegisterEvent(EventName::ShowMyPuzzleUnlockGuide, this,
                    &FunctionBtnMyPuzzle::OnShowMyPuzzleUnlockGuide);
    e.RegisterEvent(EventName::ShowPhotoUnlockGuide, this, &FunctionBtnMyPuzzle::OnShowPhotoUnlockGuide);
    e.RegisterEvent(EventName::ShowGalleryGuide, this, &FunctionBtnMyPuzzle::OnShowGalleryGuide);
}

// Mirrors RegisterEvent pair by pair. An event added there needs its line here too, or its handler
// stays registered with this button's pointer.
void FunctionBtnMyPuzzle::UnRegisterEvent() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::EnterMyPuzzlePanel, this, &FunctionBtnMyPuzzle::OnEnterMyPuzzlePanel);
    e.UnRegisterEvent(EventName::ShowMyPuzzleUnlockGuide, this,
                      &FunctionBtnMyPuzzle::OnShowMyPuzzleUnlockGuide);
    e.UnRegisterEvent(EventName::ShowPhotoUnlockGuide, this, &FunctionBtnMyPuzzle::OnShowPhotoUnlockGuide);
    e.UnRegisterEvent(EventName::ShowGalleryGuide, this, &FunctionBtnMyPuzzle::OnShowGalleryGuide);
}

void FunctionBtnMyPuzzle::StartShow() {
    if (CanPlayUnlockAnim()) PopQueueManager::Instance().AddPopType(PopType::MyPuzzleUnlock);
    // PhotosHaveUnlock is not set here, so the pop-up is queued and both analytics events are
    // logged at each StartShow until something else sets it.
    if (PhotoFeatureOpen() && _fragmentData && !_fragmentData->PhotosHaveUnlock) {
        if (AppConst::LogOpen) LogUtility::Log("准备检测照片引导");
        PopQueueManager::Instance().AddPopType(PopType::PhotoUnlock);
        if (AppConst::LogOpen) LogUtility::Log("照片引导加入队列");
        Analytics("photo_unlock");
        Analytics("photo_passguide");
    }
    // Comes after the queueing above: once HaveShowUnlockAnim has run, CanPlayUnlockAnim is false
    // and the library's pop-up would no longer be added.
    OnCheckFunctionBtnPlayUnlockAnim();
}

// One reason is enough. A player who has entered the library and has nothing new still sees the
// point while the photo part is open and PhotosHaveUnlock is false. It is a bare dot, so the
// number text is hidden on each update.
void FunctionBtnMyPuzzle::UpdateRedPoint() {
    bool red = false;
    if (const FragmentData* f = _fragmentData) {
        red = (PhotoFeatureOpen() && !f->PhotosHaveUnlock) || !f->HaveEnterMyPuzzle ||
              f->HaveGetNewCollection || f->HaveGetNewGallery;
    }
    if (_redpoint) _redpoint->SetActive(red);
    if (_redpointText) _redpointText->gameObject()->SetActive(false);
}

// The connection is checked here and not in OpenPanel, so the EnterMyPuzzlePanel event opens the
// panel without this check.
void FunctionBtnMyPuzzle::ButtonClick() {
    if (!Data().KeepGameData.HaveInternet()) {
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
        return;
    }
    OpenPanel(_enterWithAnimi);
}

void FunctionBtnMyPuzzle::OpenPanel(bool withEffect) {
    UIManager& ui = UIManager::Instance();
    if (!withEffect) {
        ui.ShowPanel(mypuzzle::kPanelName, {}, false);
        DelayTaskManager::Instance().DoNextFrame([] {
            EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false);
        });
        MarkEntered();
        return;
    }
    // The panel opens later, when the button may already be destroyed, so each callback tests self
    // before it touches a member.
    engine::Ref<FunctionBtnMyPuzzle> self = this;
    ui.ShowPanelAsync(
        mypuzzle::kPanelName,
        [self] {
            // Sent before the self test on purpose of order: the help-game element is told to hide
            // even when the button has gone.
            DelayTaskManager::Instance().DoNextFrame([] {
                EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false);
            });
            if (!self) return;
            // Lowering the flags here makes each guide a one-time thing: a later tap opens the
            // library without its guide steps.
            if (self->_photoUnlocked) {
                self->_photoUnlocked = false;
                EventManager::Instance().PostNameEvent(EventName::ShowPhotoUnlockGuideStep2);
            }
            self->_galleryGuide = false;
        },
        true, {}, {},
        [self](UIPanel*) {
            if (!self) return;
            EventManager& events = EventManager::Instance();
            // Reads the flags that the other callback clears. It has to run before that one, or
            // the panel would never hear of the guide.
            if (self->_photoUnlocked) {
                events.FireNameEvent(EventName::UpdateShowPhotoUnlock);
                DelayTaskManager::Instance().DelayFrameToDo(2, [] {
                    EventManager::Instance().FireValueEvent<bool>(EventName::UpdateNoPhotoVisible, false);
                });
            }
            if (self->_galleryGuide) events.FireNameEvent(EventName::UpdateShowGalleryGuide);
        },
        {}, [] { LogUtility::LogWarning("my puzzles: the panel \"MyPuzzleUIPanel\" could not be opened"); });
    MarkEntered();
}

// After the first visit this returns at once, so the flag is set and the red point refreshed a
// single time.
void FunctionBtnMyPuzzle::MarkEntered() {
    if (!_fragmentData || _fragmentData->HaveEnterMyPuzzle) return;
    _fragmentData->SetHaveEnterMyPuzzle(true, true);
    FireRedPointNextFrame();
}

// The button's position is read now and captured by value, so the guide panel points at where the
// button stood when the guide was asked for, and its callback needs no live button.
void FunctionBtnMyPuzzle::ShowGuide(int step, std::function<void()> onClosed) {
    const engine::Vector3 position = transform()->position();
    UIManager::Instance().ShowPanelAsync(
        kForceGuidePanel, {}, true, {}, std::move(onClosed), [step, position](UIPanel*) {
            EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition,
                                                    HelpGameGuideData{step, position, 0});
        });
}

void FunctionBtnMyPuzzle::OnShowMyPuzzleUnlockGuide(const EventObject&) {
    ShowGuide(mypuzzle::kLibraryGuideStep,
              [] { PopQueueManager::Instance().RemovePopTypeLater(PopType::MyPuzzleUnlock, 1.0f); });
}

void FunctionBtnMyPuzzle::OnShowPhotoUnlockGuide(const EventObject&) {
    if (AppConst::LogOpen) LogUtility::Log("显示照片引导");
    ShowGuide(mypuzzle::kPhotoGuideStep,
              [] { PopQueueManager::Instance().RemovePopTypeLater(PopType::PhotoUnlock, 1.0f); });
    // Set once the guide is requested, without waiting for it to close. The tap that follows then
    // finds _photoUnlocked raised in OpenPanel.
    Data().KeepGameData.EnterPhotoLevel = true;
    _photoUnlocked = true;
}

void FunctionBtnMyPuzzle::OnShowGalleryGuide(const EventObject&) {
    // Runs when the guide closes and goes through the data manager, not through this button.
    // NeedShowNewGalleryGuide therefore stays set until the guide has been closed, and the pop
    // type leaves the queue only after the change is saved.
    ShowGuide(mypuzzle::kGalleryGuideStep, [] {
        GameDataManager& data = GameDataManager::Instance();
        if (data.FragmentData) {
            data.FragmentData->NeedShowNewGalleryGuide = false;
            data.SaveFragmentData();
        }
        PopQueueManager::Instance().RemovePopTypeLater(PopType::GalleryGuide, 1.0f);
    });
    _galleryGuide = true;
}

}  // namespace tessavel
