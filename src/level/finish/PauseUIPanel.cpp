/*
 * Runs the in-level menu from its opening to one of its ways out: closed, off to the home screen,
 * or back into the same level. Awake takes a handle on the level in play, and GoHome and
 * RestartConfirmed read it through level(), which may be null. OnRestart merely asks the question;
 * its confirm reaches RestartConfirmed, which picks one of three restarts by ActivityLevelType.
 * Leaving a level sends the "exit" event first, while the level's data is still at hand. The
 * callbacks given to ForceExitGame hold copies or nothing, because the panel may be gone when they
 * run.
 */
#include "level/finish/PauseUIPanel.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "base/const/AppConst.h"
#include "gameui/shell/SoundSwitches.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "level/finish/PauseServices.h"
#include "level/launch/LaunchServices.h"
#include "level/launch/LevelEvents.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/DeviceInfo.h"
#include "level/session/LevelSession.h"

namespace tessavel {

namespace {

const SeamOwner kPauseSeams([] { PauseServices::Instance(); });

GameDataManager& Data() { return GameDataManager::Instance(); }

std::string Text(int key) { return LocalizationManager::Instance().GetLocalizationString(key); }

// Anything but NotReachable counts as online. It tells that a network is there, not that a server
// answers.
bool Online() {
    return platform::Device::Current().InternetReachability() != platform::NetworkReachability::NotReachable;
}

// The board save and the level's places in the lists gone, then back in the in-progress list
// where its kind keeps new levels.
void ForgetBoard(const LevelInfoBaseData& info) {
    // The re-add has to come last: the removals before it would take the level's fresh entry out
    // of the lists again.
    GameDataManager& data = Data();
    data.RemoveLevelSaveDataFile(info.ID);
    data.RemoveUnlockAndInProgressLevel(info.ID, true);
    data.RemoveCompleteLevelList(info.ID, true);
    data.CheckAddLevelToInProgress(info, nullptr);
}

// After the exit to home: the interstitial, when ads are on for the player and it is unlocked.
void DecideExitInterstitial() {
    // Without user data, or with ShowAd off, nothing is shown and nothing is flagged for the home
    // screen.
    GameDataManager& data = Data();
    if (!data.UserData || !data.UserData->ShowAd) return;
    if (!PauseServices::Instance().interstitial().CanPlayIntAd()) return;
    if (data.QualityType == QualityType::High) {
        // This wait adds to the 0.1 s before the decision, so the ad comes about 0.2 s after the
        // exit calls back. CanPlayIntAd is asked before the wait and not again after it.
        DelayTaskManager::Instance().DelayToDo(PauseUIPanel::kAdShowDelay, [] {
            PauseServices::Instance().interstitial().ShowIntAd(PauseUIPanel::kAdPlace, PauseUIPanel::kAdPoint);
        });
        return;
    }
    // The home screen shows it once the level's assets are released.
    data.KeepGameData.WaitShowIntAd = true;
}

}  // namespace

// With no level in play the handle stays empty and level() gives null, which GoHome and
// RestartConfirmed check for.
void PauseUIPanel::Awake() {
    if (LevelGameData* current = CurrentLevelGameData()) _levelGameData = current->Handle();
}

void PauseUIPanel::Start() {
    AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
    AddButtonClick(_helpBtn.get(), [this] { OnHelp(); });
    AddButtonClick(_restartBtn.get(), [this] { OnRestart(); });
    AddButtonClick(_homeBtn.get(), [this] { GoHome(); });
    if (_showDebugBtn) {
        // The template builds this button inactive, so DebugMode alone decides here whether it
        // appears.
        _showDebugBtn->gameObject()->SetActive(AppConst::DebugMode);
        AddButtonClick(_showDebugBtn.get(), [this] { OnShowDebug(); });
    }
    // BaseData keeps silence flags, so each switch gets the negation: SoundSilience false shows
    // the sound switch on. Without BaseData all three show off.
    const BaseData* base = Data().BaseData.get();
    if (_soundToggleBtn) _soundToggleBtn->SetCallback(SoundSwitches::SetSound, base && !base->SoundSilience);
    if (_musicToggleBtn) _musicToggleBtn->SetCallback(SoundSwitches::SetMusic, base && !base->MusicSilience);
    if (_vibrationToggleBtn)
        _vibrationToggleBtn->SetCallback(SoundSwitches::SetVibration, base && !base->VibrationSilience);
    UiServices::Instance().PlaySound(kOpenSound);
}

void PauseUIPanel::ClosePanel() { UIManager::Instance().RemovePanel(kPanelName); }

void PauseUIPanel::DoKeyBack(int64_t) { ClosePanel(); }

void PauseUIPanel::OnHelp() {
    ClosePanel();
    UIManager::Instance().ShowPanelAsync(kHelpPanel);
}

void PauseUIPanel::OnShowDebug() {
    // Set before the event is fired, so that a listener reading the flag finds the new value.
    Data().KeepGameData.ShowDebugBtn = true;
    EventManager::Instance().FireNameEvent(EventName::UpdateDebugBtnVisiblae);
}

void PauseUIPanel::GoHome() {
    // The panel stays up until the exit calls back; the disabled button keeps a second tap from
    // starting a second exit.
    if (_homeBtn) _homeBtn->SetInteractable(false);
    if (LevelGameData* current = level()) {
        if (GameTools::IsCompAllLevel(current->ActivityLevelType)) Data().KeepGameData.JumpToCompAllLevel = true;
        GameTools::SendLevelEvent(*current, "exit");
    }
    EventManager::Instance().FireNameEvent(EventName::WillExitGame);
    // The panel is gone by the time the exit calls back, so nothing here holds it.
    LevelSession::Instance().ForceExitGame(true, [] {
        UIManager::Instance().RemovePanel(kPanelName, {}, false);
        DelayTaskManager::Instance().DelayToDo(kAdDecisionDelay, DecideExitInterstitial);
    });
}

void PauseUIPanel::OnRestart() {
    // The alert opens asynchronously, so this panel may be destroyed before the player answers.
    // The Ref then tests false and confirm just closes the alert.
    engine::Ref<PauseUIPanel> self(this);
    UIManager::Instance().ShowPanelAsync(kAlertPanel, {}, true, {}, {}, [self](UIPanel* panel) {
        auto* alert = panel ? panel->gameObject()->GetComponent<DoubleBtnAlertUIPanel>() : nullptr;
        if (!alert) return;
        alert->SetInfo(
            Text(kRestartTitle), Text(kRestartContent), Text(kRestartConfirm), Text(kRestartCancel),
            [self] {
                if (self) {
                    self->RestartConfirmed();
                } else {
                    UIManager::Instance().RemovePanel(kAlertPanel);
                }
            },
            [] { UIManager::Instance().RemovePanel(kAlertPanel); });
    });
}

void PauseUIPanel::RestartConfirmed() {
    UIManager::Instance().RemovePanel(kAlertPanel);
    LevelGameData* current = level();
    // Without level data the restart stops here, with the alert closed and the menu still open.
    if (!current || !current->LevelInfoBaseData) return;
    switch (current->ActivityLevelType) {
        case ActivityLevelType::CompAllLevelGamePlayBlank:
        case ActivityLevelType::CompAllLevelGamePlayRing:
            RestartStageLevel(*current);
            return;
        case ActivityLevelType::Normal:
            RestartListLevel(*current);
            return;
        // A kind not named above, including one added later, restarts through the main path.
        default:
            RestartPathLevel(*current);
            return;
    }
}

void PauseUIPanel::RestartStageLevel(LevelGameData& current) {
    GameTools::SendLevelEvent(current, "exit");
    // A copy, because ForgetBoard and the new entry change the stored level data while info is
    // still needed.
    const LevelInfoBaseData info = *current.LevelInfoBaseData;
    ForgetBoard(info);
    const LevelInfoBaseData* stageInfo = GameDataServices::Instance().stageLevels().GetLevelInfo(info.ID);
    // The stage tables' type wins when they know the level; otherwise the type copied from the
    // running level is used.
    const LevelType type = LevelType(stageInfo ? stageInfo->LevelType : info.LevelType);
    const StageLevelEntry entry = PauseServices::Instance().stageEntries().GetLevelConfig(info.ID);
    // The loading screen closes this panel with the others.
    LevelSession::Instance().WaitEnterGame(info.ID, type, entry.LevelDifficulty, false, entry.GameMode, false,
                             entry.ActivityLevelType);
}

void PauseUIPanel::RestartListLevel(LevelGameData& current) {
    GameTools::SendLevelEvent(current, "exit");
    const LevelInfoBaseData info = *current.LevelInfoBaseData;
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
    // The lambda carries info by value, since neither the panel nor current can be relied on once
    // the exit is done. ForgetBoard waits for the exit so that it also clears what the exit may
    // leave behind for this level.
    LevelSession::Instance().ForceExitGame(false, [info] {
        ForgetBoard(info);
        // The level is sent from the shown callback because the difficulty panel listens for
        // SelectLevelId only while enabled; fired earlier, the event would miss it.
        UIManager::Instance().ShowPanelAsync(kDifficultyPanel, {}, false, {}, {}, [info](UIPanel*) {
            const LevelInfoBaseData* listed = Data().GetLevelInfoData(LevelType(info.LevelType), info.ID);
            EventManager::Instance().FireObjectEvent(EventName::SelectLevelId, listed ? *listed : info);
        });
    });
}

void PauseUIPanel::RestartPathLevel(LevelGameData& current) {
    GameTools::SendLevelEvent(current, "exit");
    // Read now, since the id is used again after the panel has been removed.
    const int id = current.ID;
    // The downloaded configuration is fetched again on entry; offline, past the shipped levels,
    // it could not be, and the level would no longer open: it stays.
    if (Online()) {
        std::error_code ec;
        // A file that does not exist is not an error for remove, so the warning below stands for a
        // real failure to delete. The restart goes on either way.
        std::filesystem::remove(FileConfig::GetActivityLevelConfigPersistentPath(id), ec);
        if (ec) LogUtility::LogWarning("could not delete the configuration of level " + std::to_string(id));
    }
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
    Data().RemoveLevelSaveDataFile(id);
    // No id is passed: the main path settles the level itself, so the save must be gone before
    // this call.
    LaunchServices::Instance().mainPath().EnterNextLevel();
}

void PauseUIPanel::OnDestroy() {
    _levelGameData.reset();
    UIPanel::OnDestroy();
}

}  // namespace tessavel
