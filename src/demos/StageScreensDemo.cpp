/*
 * Sets up two demos of the stage mode's screens, both waiting on the caller's `ready`. The
 * continue demo fills in a set of options and hands them to BuildContinueDemo. The notices demo
 * puts a host on a canvas of its own; the host polls `ready` each frame and then shows three
 * panels in a chain, the callback of one opening the next.
 */
#include "demos/StageScreensDemo.h"

#include "board/core/LevelFlowServices.h"
#include "demos/ContinueDemo.h"
#include "demos/DemoScene.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "progression/CompAllLevelContinueUIPanel.h"
#include "progression/CompAllLevelNotices.h"

namespace tessavel {

namespace {

// The board-game event, which the stage screen demo shows as open.
ClosedBoardGame& DemoBoardGame() {
    // Static because LevelFlowServices is handed its address, so the event has to outlast the
    // set-up call that passes it.
    static ClosedBoardGame boardGame;
    return boardGame;
}

class StageNoticesDemoHost final : public engine::Behaviour {
public:
    std::function<bool()> ready;

protected:
    void Update() override {
        // An empty `ready` counts as started. step_ leaves zero before the first panel is asked
        // for, so later frames can't open it a second time.
        if (step_ != 0 || (ready && !ready())) return;
        step_ = 1;
        OpenNewContent();
    }

private:
    void OpenNewContent() {
        UIManager::Instance().ShowPanelAsync(
            CompAllLevelGamePlayNewContentUIPanel::kPanelName, {}, true, {}, {},
            [](UIPanel*) {
                EventManager::Instance().FireValueEvent<bool>(EventName::CompNewContnetProgressState, true);
            },
            engine::BindTo(this, [this](bool confirm) {
                LogUtility::Log(std::string("stage notices demo: new content answered ") +
                                (confirm ? "true" : "false"));
                // Both answers lead on to the next panel; the answer changes just the log line.
                OpenStageOpen();
            }));
    }
    void OpenStageOpen() {
        UIManager::Instance().ShowPanelAsync(CompAllLevelGamePlayOpenUIPanel::kPanelName, {}, true, {},
                                             engine::BindTo(this, [this] { OpenCompleteLevel(); }));
    }
    void OpenCompleteLevel() {
        // As a cell in the board's lower left would hand it over.
        CompShowCompleteLevelData data{9004, {0, 0, 0}};
        if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
            // The offset is in the canvas's local space, while the panel is given the transformed
            // point. Without a RectTransform the position stays at zero.
            const engine::Vector3 corner = rt->TransformPoint({-300, -450, 0});
            data.Position = corner;
        }
        UIManager::Instance().ShowPanelAsync(
            CompShowCompleteLevelUIPanel::kPanelName, {}, true, {}, {}, [data](UIPanel*) {
                // `data` is captured by copy, since this callback can run after OpenCompleteLevel
                // has returned.
                EventManager::Instance().FireValueEvent(EventName::CompShowCompleteLevelWithId, data);
            });
    }

    int step_ = 0;
};

}  // namespace

void BuildStageContinueDemo(std::function<bool()> ready) {
    ContinueDemoOptions options;
    options.combosMade = 4;
    options.combosPossible = 7;
    options.panelName = CompAllLevelContinueUIPanel::kPanelName;
    options.activityLevelIndex = 0;
    options.activityLevelType = ActivityLevelType::CompAllLevelGamePlayBlank;
    options.ready = std::move(ready);
    options.setUp = [] {
        DemoBoardGame().christmasOpen = true;
        LevelFlowServices::Instance().SetBoardGame(&DemoBoardGame());
    };
    BuildContinueDemo(std::move(options));
}

void BuildStageNoticesDemo(std::function<bool()> ready) {
    BuildDemoCanvas("StageNoticesDemoCanvas")->AddComponent<StageNoticesDemoHost>()->ready = std::move(ready);
}

}  // namespace tessavel
