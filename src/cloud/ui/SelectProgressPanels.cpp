/*
 * Turns the player's choice between device and cloud progress into one bool for whoever opened the
 * choice panel. The cloud summary arrives by event, is copied and fills both columns; a side's
 * button opens the confirmation, which gets the chosen progress by a second event. The
 * confirmation answers through its close callback, and a yes is passed on through the choice
 * panel's own callback. Both panels set an _answered flag before calling back, so one choice
 * yields one answer.
 */
#include "cloud/ui/SelectProgressPanels.h"

#include <any>

#include "cloud/AccountLoginManager.h"
#include "cloud/SyncDataManager.h"
#include "cloud/ui/AccountPanelRules.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/UserData.h"
#include "progression/ActivityManager.h"

namespace tessavel {

using namespace accountui;

namespace {

// A text reference left unset is skipped, so a column lacking one field still shows the others.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// Level is a path index and goes through GetShowLevel to become the number shown; gold and stars
// are printed as they are.
void ProgressTexts::Show(const SaveDataSelectProgressConfirmData& progress) const {
    const int shownLevel = ActivityManager::Instance().GetShowLevel(progress.Level);
    SetText(level, LocalizationManager::FormatLocalized(
                       LocalizationManager::Instance().GetLocalizationString(Text::LevelFormat), shownLevel));
    SetText(gold, std::to_string(progress.Gold));
    SetText(stars, std::to_string(progress.Piece));
    SetText(time, ProgressTimeText(progress.DateTime));
}

// ---- The choice ---------------------------------------------------------------------------------

void SaveDataSelectProgressUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::UpdateSaveDataSelectProgressShow, this, &SaveDataSelectProgressUIPanel::OnShow);
    events.RegisterEvent(EventName::CloseAllSelectProgressPanel, this, &SaveDataSelectProgressUIPanel::OnCloseAll);
}

// Undoes the registrations of OnEnable with the same event, object and method, and calls the base
// class last, the reverse of OnEnable's order.
void SaveDataSelectProgressUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::UpdateSaveDataSelectProgressShow, this,
                           &SaveDataSelectProgressUIPanel::OnShow);
    events.UnRegisterEvent(EventName::CloseAllSelectProgressPanel, this,
                           &SaveDataSelectProgressUIPanel::OnCloseAll);
    UIPanel::OnDisable();
}

void SaveDataSelectProgressUIPanel::Start() {
    UIPanel::Start();
    engine::Ref<SaveDataSelectProgressUIPanel> self(this);
    AddButtonClick(_localBtn.get(), [self] {
        if (self) self->OnLocalClick();
    });
    AddButtonClick(_cloudBtn.get(), [self] {
        if (self) self->OnCloudClick();
    });
    AddButtonClick(_closeBtn.get(), [self] {
        if (self) self->GiveUpSelectProgress();
    });
    UiServices::Instance().PlaySound(kPopUpSound, false);
}

void SaveDataSelectProgressUIPanel::OnShow(const EventObject& data) {
    // The pointer form of any_cast yields null for a payload of another type instead of throwing;
    // a panel not yet filled then stays so, and Confirm keeps refusing clicks.
    const auto* summary = std::any_cast<SyncDataManager::Summary>(&data);
    if (!summary) {
        LogUtility::LogError("账号选择进度: 云端数据不是摘要");
        return;
    }
    _cloudData.clear();
    _cloudData.insert(summary->begin(), summary->end());
    // Taken before LocalProgress reads it and then kept, so the column and a later confirmation
    // show the same time, while level, gold and stars are read afresh at the click.
    _dataTime = NetClock::Instance().Now();
    _shown = true;
    _localTexts.Show(LocalProgress());
    _cloudTexts.Show(CloudProgress());
}

SaveDataSelectProgressConfirmData SaveDataSelectProgressUIPanel::LocalProgress() const {
    const GameDataManager& data = GameDataManager::Instance();
    const UserData* player = data.UserData.get();
    SaveDataSelectProgressConfirmData progress;
    progress.UseLocal = true;
    progress.Level = ActivityManager::Instance().GetCurrentMaxCompleteLevelCount();
    progress.Gold = player ? player->GetItemCount(ItemType::Gold) : 0;
    progress.Piece = data.StarCount();
    progress.DateTime = _dataTime;
    return progress;
}

SaveDataSelectProgressConfirmData SaveDataSelectProgressUIPanel::CloudProgress() const {
    SaveDataSelectProgressConfirmData progress;
    progress.UseLocal = false;
    progress.Level = SummaryNumber(_cloudData, "Level");
    progress.Gold = SummaryNumber(_cloudData, "Gold");
    progress.Piece = SummaryNumber(_cloudData, "StarCount");
    auto stamp = _cloudData.find("TimeStamp");
    // A summary without a stamp is treated as "-1", and a stamp that yields no time becomes a
    // default DateTime, so the column can still be drawn.
    progress.DateTime = CloudProgressTime(stamp != _cloudData.end() ? stamp->second : "-1").value_or(DateTime());
    return progress;
}

void SaveDataSelectProgressUIPanel::OnLocalClick() {
    Confirm(LocalProgress());
}

void SaveDataSelectProgressUIPanel::OnCloudClick() {
    Confirm(CloudProgress());
}

void SaveDataSelectProgressUIPanel::Confirm(const SaveDataSelectProgressConfirmData& progress) {
    // There is nothing to confirm before a summary has come, and nothing left to confirm after an
    // answer.
    if (!_shown || _answered) return;
    engine::Ref<SaveDataSelectProgressUIPanel> self(this);
    const bool useLocal = progress.UseLocal;
    // The event is fired from the panel callback because the confirmation listens from its
    // OnEnable on; fired before that, it would miss the panel. An answer of false leaves _answered
    // unset, so the player can pick again; true passes on useLocal, the side chosen, not the
    // confirmation's own bool.
    UIManager::Instance().ShowPanelAsync(
        kSelectProgressConfirmPanel, {}, true, {}, {},
        [progress](UIPanel*) { EventManager::Instance().FireValueEvent(EventName::SaveDataSelectProgress, progress); },
        [self, useLocal](bool use) {
            if (!use || !self || self->_answered) return;
            self->_answered = true;
            if (self->BoolCloseCallback) self->BoolCloseCallback(useLocal);
        });
}

void SaveDataSelectProgressUIPanel::GiveUpSelectProgress() {
    // Once a side is confirmed the sign-in has to stand, so giving up no longer has an effect.
    if (_answered || !UIManager::Instance().CheckPanelIsShow(kPanelName)) return;
    AccountLoginManager::Instance().SignOut();
    UIManager& ui = UIManager::Instance();
    ui.RemovePanel(kSelectAccountPanel, {}, false);
    ui.RemovePanel(kPanelName, {}, true);
}

// Unlike giving up, this leaves the player signed in.
void SaveDataSelectProgressUIPanel::OnCloseAll(const EventObject&) {
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// ---- The confirmation ---------------------------------------------------------------------------

void SaveDataSelectProgressConfirmUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::SaveDataSelectProgress, this, &SaveDataSelectProgressConfirmUIPanel::OnProgress);
    events.RegisterEvent(EventName::CloseAllSelectProgressPanel, this,
                         &SaveDataSelectProgressConfirmUIPanel::OnCloseAll);
}

void SaveDataSelectProgressConfirmUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::SaveDataSelectProgress, this,
                           &SaveDataSelectProgressConfirmUIPanel::OnProgress);
    events.UnRegisterEvent(EventName::CloseAllSelectProgressPanel, this,
                           &SaveDataSelectProgressConfirmUIPanel::OnCloseAll);
    UIPanel::OnDisable();
}

void SaveDataSelectProgressConfirmUIPanel::Start() {
    UIPanel::Start();
    engine::Ref<SaveDataSelectProgressConfirmUIPanel> self(this);
    AddButtonClick(_useBtn.get(), [self] {
        if (self) self->OnUse();
    });
    auto close = [self] {
        if (self) self->Close();
    };
    AddButtonClick(_cancelBtn.get(), close);
    AddButtonClick(_closeBtn.get(), close);
    UiServices::Instance().PlaySound(kPopUpSound, false);
}

void SaveDataSelectProgressConfirmUIPanel::OnProgress(const SaveDataSelectProgressConfirmData& data) {
    // Kept for OnUse, which decides by it whether the touch blocker goes up.
    _useLocal = data.UseLocal;
    if (_titleText) _titleText->SetKey(_useLocal ? Text::ConfirmLocalTitle : Text::ConfirmCloudTitle);
    _texts.Show(data);
}

// The panel stays open after the answer; a later Close removes it without sending a second one.
void SaveDataSelectProgressConfirmUIPanel::OnUse() {
    if (_answered) return;
    _answered = true;
    // The restore and the home's rebuild that follow must not be interrupted.
    if (!_useLocal) UIManager::Instance().ShowPanel(kSyncIgnoreTouchPanel, {}, false);
    if (BoolCloseCallback) BoolCloseCallback(true);
}

// Closing without an answer counts as a no, which returns the player to the choice.
void SaveDataSelectProgressConfirmUIPanel::Close() {
    if (!UIManager::Instance().CheckPanelIsShow(kPanelName)) return;
    if (!_answered) {
        _answered = true;
        if (BoolCloseCallback) BoolCloseCallback(false);
    }
    UIManager::Instance().RemovePanel(kPanelName, {}, true);
}

// Goes through Close instead of removing the panel directly, so a confirmation still unanswered
// reports false first.
void SaveDataSelectProgressConfirmUIPanel::OnCloseAll(const EventObject&) {
    UIManager::Instance().RemovePanel(kSyncIgnoreTouchPanel, {}, false);
    Close();
}

}  // namespace tessavel
