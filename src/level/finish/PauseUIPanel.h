#pragma once
// "PauseUIPanel": the in-level menu over the board. Close, help, the sound, music and vibration
// switches, restart after a confirmation, go home, and in developer builds a button that reveals
// the floating developer button. The level in play is taken when the panel wakes and dropped when
// it goes; the top bar's pause button and the in-level screen's back key open it by name.
//
// Going home saves the unfinished board, leaves for the home screen and then decides on the
// interstitial: on a high-quality device it shows 0.1 s later, on a low-quality one the home screen
// shows it once it has released the level (KeepGameData.WaitShowIntAd). A restart enters the same
// level from the start: a stage level at once, a list level through the difficulty dialog, a
// main-path level through the main level path.
#include <cstdint>

#include "board/core/LevelHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/ToggleBtn.h"
#include "framework/ui/UIPanel.h"

namespace tessavel {

class PauseUIPanel : public UIPanel {
public:
    static constexpr const char* kPanelName = "PauseUIPanel";
    static constexpr const char* kOpenSound = "SoundCommon/PopUp";
    static constexpr const char* kHelpPanel = "GameGuideTipUIPanel";
    static constexpr const char* kAlertPanel = "DoubleBtnAlertUIPanel";
    static constexpr const char* kDifficultyPanel = "SelectDifficultyUIPanel";
    // The restart question: title, text, confirm and cancel.
    static constexpr int kRestartTitle = 2000029, kRestartContent = 2000030;
    static constexpr int kRestartConfirm = 1000018, kRestartCancel = 1000002;
    // After the exit: the wait before the interstitial's decision, and before it shows.
    static constexpr float kAdDecisionDelay = 0.1f;
    static constexpr float kAdShowDelay = 0.1f;
    static constexpr const char* kAdPlace = "PauseUIPanel";
    static constexpr const char* kAdPoint = "puzzle_exit";

    // Set by the template.
    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _helpBtn;
    engine::Ref<ToggleBtn1> _soundToggleBtn;
    engine::Ref<ToggleBtn1> _musicToggleBtn;
    engine::Ref<ToggleBtn1> _vibrationToggleBtn;
    engine::Ref<engine::Button> _restartBtn;
    engine::Ref<engine::Button> _homeBtn;
    engine::Ref<engine::Button> _showDebugBtn;

    // Removes the panel with its effect.
    void ClosePanel();
    void OnHelp();
    void OnShowDebug();
    void GoHome();
    // Opens the restart question.
    void OnRestart();
    // The question's confirm: the alert goes, then the level starts again by its kind.
    void RestartConfirmed();

    LevelGameData* level() const { return _levelGameData.get(); }

protected:
    void Awake() override;
    void Start() override;
    void DoKeyBack(int64_t deltaTime) override;
    void OnDestroy() override;

private:
    void RestartStageLevel(LevelGameData& level);
    void RestartListLevel(LevelGameData& level);
    void RestartPathLevel(LevelGameData& level);

    LevelHandle _levelGameData;
};

// Registers the code-built template "Main/PauseUIPanel".
void RegisterPauseUIPanelTemplate(engine::AssetStore& store);

}  // namespace tessavel
