/*
 * Drives the collections' entry button through its unlock, red point and click. StartShow queues
 * the unlock pop-up from the flags in the saved fragment data; the guide event then points the
 * guide hand at this button and sets `_inUnlockGuide`. The next successful opening of the panel
 * clears that flag and posts the second step. UpdateRedPoint works from the same fragment data, so
 * most methods here test `_fragmentData` before use.
 */
#include "collections/FunctionBtnCollections.h"

#include "base/const/AppConst.h"
#include "collections/CollectionsRules.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";

GameDataManager& Data() { return GameDataManager::Instance(); }

void Analytics(std::string_view name) { AppServices::Instance().analytics().LogEvent(name, {}, false); }

}  // namespace

void FunctionBtnCollections::InitFunctionType() {
    _functionType = FunctionType::Collections;
    _nameKey = collections::kNameKey;
}

bool FunctionBtnCollections::CanPlayUnlockAnim() {
    // True until HaveShowUnlockAnim stores its flag, so the animation is due once per save.
    // Without fragment data the answer is false.
    return CheckUnlcok() && _fragmentData && !_fragmentData->HaveShowCollectionsIconUnlockAnim;
}

void FunctionBtnCollections::HaveShowUnlockAnim() {
    if (_fragmentData) _fragmentData->SetHaveShowCollectionsIconUnlockAnim(true, true);
}

void FunctionBtnCollections::RegisterEvent() {
    auto& e = EventManager::Instance();
    e.RegisterEvent(EventName::EnterCollectionPanel, this, &FunctionBtnCollections::OnEnterCollectionPanel);
    e.RegisterEvent(EventName::ShowCollectionsUnlockGuide, this, &FunctionBtnCollections::OnShowCollectionsUnlockGuide);
    e.RegisterEvent(EventName::DateChange, this, &FunctionBtnCollections::OnDateChange);
}

void FunctionBtnCollections::UnRegisterEvent() {
    auto& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::EnterCollectionPanel, this, &FunctionBtnCollections::OnEnterCollectionPanel);
    e.UnRegisterEvent(EventName::ShowCollectionsUnlockGuide, this,
                      &FunctionBtnCollections::OnShowCollectionsUnlockGuide);
    e.UnRegisterEvent(EventName::DateChange, this, &FunctionBtnCollections::OnDateChange);
}

void FunctionBtnCollections::StartShow() {
    if (_fragmentData) {
        // The first start with the unlock due queues the pop-up, logs both events and saves the
        // wait flag. A later start that finds the animation shown but the wait flag still set
        // takes the other branch: it queues the pop-up again without logging twice.
        if (CanPlayUnlockAnim()) {
            PopQueueManager::Instance().AddPopType(PopType::CollectionsUnlock);
            Analytics("collection_unlock");
            Analytics("collection_passguide");
            _fragmentData->WaitCheckCompleteCollectionsAllGuide = true;
            Data().SaveFragmentData();
        } else if (CheckUnlcok() && _fragmentData->WaitCheckCompleteCollectionsAllGuide) {
            // A guide left before its second step is owed again.
            PopQueueManager::Instance().AddPopType(PopType::CollectionsUnlock);
        }
    }
    OnCheckFunctionBtnPlayUnlockAnim();
}

void FunctionBtnCollections::UpdateRedPoint() {
    GameDataManager& data = Data();
    bool red = false;
    // With the fragment data or the collections manager absent, the red point is switched off
    // rather than left in its last state.
    if (_fragmentData && data.collectionsDataMgr())
        red = collections::ShowRedPoint(data.GetCollectionsLevelList(false),
                                        _fragmentData->HaveShowCollectionsIconUnlockAnim,
                                        _fragmentData->LastNewCollectionType);
    if (_redpoint) _redpoint->SetActive(red);
    if (_redpointText) _redpointText->gameObject()->SetActive(false);
}

void FunctionBtnCollections::ButtonClick() {
    GameDataManager& data = Data();
    if (!data.KeepGameData.HaveInternet()) {
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
        return;
    }
    UIManager& ui = UIManager::Instance();
    // The touch blocker goes up before the asynchronous opening, so a second tap cannot start
    // another one. Both the callback given the panel and the failure callback take it down; a new
    // exit path must do so too, or touches stay blocked.
    ui.ShowPanel(kIgnoreTouchPanel, {}, false);
    engine::Ref<FunctionBtnCollections> self = this;
    ui.ShowPanelAsync(
        collections::kPanelName,
        [self] {
            DelayTaskManager::Instance().DoNextFrame(
                [] { EventManager::Instance().FireValueEvent<bool>(EventName::UpdateHelpGameVisibleState, false); });
            // `self` is tested because the opening can finish after the button is gone. The flag
            // is cleared before the event is posted, so later clicks do not announce step two
            // again.
            if (self && self->_inUnlockGuide) {
                self->_inUnlockGuide = false;
                EventManager::Instance().PostNameEvent(EventName::ShowCollectionsUnlockGuideStep2);
            }
        },
        true, {}, {}, [](UIPanel*) { UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false); }, {},
        [] {
            UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
            LogUtility::LogWarning("collections: the panel \"CollectionsUIPanel\" could not be opened");
        });
    // Recorded when the opening is requested, without waiting for its result.
    if (_fragmentData && !_fragmentData->HaveEnterCollections) _fragmentData->SetHaveEnterCollections(true, true);
}

void FunctionBtnCollections::OnShowCollectionsUnlockGuide(const EventObject&) {
    // The position is copied now, since the guide panel opens asynchronously and is sent the value
    // by event only once it exists.
    const engine::Vector3 position = transform()->position();
    UIManager::Instance().ShowPanelAsync(
        guides::kHelpForceGuidePanelName, {}, true, {},
        [] { PopQueueManager::Instance().RemovePopTypeLater(PopType::CollectionsUnlock, 1.0f); },
        [position](UIPanel*) {
            EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition,
                                                    HelpGameGuideData{collections::kGuideStep, position, 0});
        });
    EventManager::Instance().PostNameEvent(EventName::ShowFlipHand);
    // Remembered until ButtonClick's callback, which turns the player's tap into the second step.
    _inUnlockGuide = true;
}

}  // namespace tessavel
