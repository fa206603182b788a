#include "level/compose/RegisterLevelPlay.h"

#include "framework/testing/ScriptBoard.h"
#include "board/core/BoardCoreServices.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/LevelFlowServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "framework/Composition.h"
#include "framework/ui/UIManager.h"
#include "level/compose/ScriptBoardAnswer.h"
#include "level/finish/ContinueUIPanel.h"
#include "level/finish/FinishGetAwardUIPanel.h"
#include "level/finish/FinishUIPanel.h"
#include "level/finish/PauseUIPanel.h"
#include "level/finish/SelectDifficultyUIPanel.h"
#include "level/launch/GameManager.h"
#include "level/launch/GameManagerHost.h"
#include "level/screen/AreaCompleteUIPanel.h"
#include "level/screen/GameGuideTipUIPanel.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/InLevelAddOns.h"
#include "level/screen/LoadingUIPanel.h"
#include "level/screen/InLevelScreensAnswer.h"
#include "level/screen/TapToContinuePanel.h"
#include "level/session/LevelSession.h"
#include "gameui/shell/AppUiServices.h"

namespace tessavel {

void RegisterLevelPlay(Composition& c) {
    c.Subsystem("level play");
    engine::AssetStore& store = engine::AssetStore::Instance();
    // The loading screens and the in-level screen; the main path's levels load behind the path's
    // own loading screen.
    RegisterLoadingUIPanelTemplate(store);
    RegisterGameUIPanelTemplates(store, [](GameScreenPanel& panel) { InLevelAddOns::AddTo(panel); });
    RegisterSelectDifficultyTemplates();
    // The level-complete screen, its letters, blurred background and stamp.
    RegisterContinueTemplates();
    // The coin-award panel and the finished-picture panel.
    RegisterFinishGetAwardTemplate(store);
    RegisterFinishUITemplate(store);
    // The pause panel and the panel of a finished board area.
    RegisterPauseUIPanelTemplate(store);
    RegisterAreaCompleteUIPanelTemplate(store);
    // The help card, opened from the pause panel.
    RegisterGameGuideTipTemplate(store);
    // The top bar's prop unlock panel and get-item pop-up, and the progress award panel.
    RegisterGameTopBarContent(store);
    RegisterTapToContinueTemplate(store);

    // The level in play is the session's: the board tells it what it has to show, and leaving a
    // level (or rebuilding the home) goes its way home.
    BoardCoreServices::Instance().SetSession(&LevelSession::Instance());
    AppUiServices::Instance().SetLevelExit(&LevelSession::Instance());
    // The board's states ask for the game manager's input lock, counted down in its frame slot.
    BoardPlayServices::Instance().SetInputLock(&GameManager::Instance());
    LevelFlowServices::Instance().SetScreens(&c.Make<InLevelScreensAnswer>());
    // The scripted input's piece placing reads the level in play.
    testing::SetScriptBoard(&c.Make<LevelScriptBoard>());
    // The first scene's "main" starts through the game manager's start logic (the home, or the
    // first main-path level); a demo's canvas runs nothing.
    if (c.firstScene())
        UIManager::Instance().SetCanvasStartLogic([] { GameManager::Instance().StartLogic(); });
    else
        UIManager::Instance().SetCanvasStartLogic([] {});

    GameManagerHost::AddFrameStep();
    // The game manager's routines run on the root, which forwards its enable and disable.
    c.OnRoot([](engine::Behaviour& root) { GameManagerHost::Bind(&root); });
    c.OnDecompose([] {
        BoardCoreServices::Instance().SetSession(nullptr);
        AppUiServices::Instance().SetLevelExit(nullptr);
        BoardPlayServices::Instance().SetInputLock(nullptr);
        testing::SetScriptBoard(nullptr);
        UIManager::Instance().SetCanvasStartLogic({});
        GameManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
