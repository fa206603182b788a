// `tessavel --demo rewards` on the composed game, with the home tutorial at step 2: the star bar
// opens the dialog, which blocks input, moves the tutorial on and saves it, and 0.8 s later the
// home guide closes onto its play button; once input is free, play closes both and the main path's
// current level opens.
#include <gtest/gtest.h>

#include <string>

#include "framework/testing/GameScript.h"
#include "board/flow/FlowFixture.h"
#include "demos/RewardsDemo.h"
#include "gameui/guides/GuideTypes.h"
#include "gameui/guides/HelpGameForceGuideUIPanel.h"
#include "gameui/pieces/NotEnoughPiecesUIPanel.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "progression/ActivityManager.h"

namespace tessavel::testing {
namespace {

class RewardsTutorialE2ETest : public FlowTest {
protected:
    void TearDown() override {
        // The demo's canvases go before the game is taken apart.
        for (const char* name : {"BoardDemoCanvas", "RewardsCanvas"})
            if (engine::GameObject* go = engine::GameObject::Find(name)) engine::DestroyImmediate(go);
        FlowTest::TearDown();
    }
    ScriptResult Play(const std::string& text) {
        return GameScript::Parse(text, "rewards-tutorial.script").Run(frames_->clock());
    }
    static HelpGameData& Tutorial() { return *gdm().HelpGameDataMgr->HelpGameSaveData->HelpGameData; }
};

TEST_F(RewardsTutorialE2ETest, TheStarBarsDialogGuidesOntoPlayAndPlayOpensTheNextLevel) {
    BuildRewardsDemo();
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("StarBar") != nullptr; }));
    Tutorial().mGuideStep = HelpGameGuideStep::HelpGameGuideStep_2;

    ScriptResult r = Play(
        "tap @StarBar\n"
        "wait-until panel NotEnoughPiecesUIPanel 2\n"
        "expect panel IgnoreTouchPanel\n"
        "expect not object NotEnoughPiecesUIPanel/AnimiNode/Card/CloseBtn\n"
        "wait-until panel HelpGameForceGuideUIPanel 1\n"
        "expect panel IgnoreTouchPanel\n"
        "wait-until not panel IgnoreTouchPanel 1\n"
        "wait 30\n"
        "expect object NotEnoughPiecesUIPanel/AnimiNode/Card/SolveGuideSpine\n"
        "screenshot rewards-tutorial-guide.png\n");
    ASSERT_EQ(r.exitCode, kScriptPassed) << r.message;
    EXPECT_EQ(Tutorial().mGuideStep, HelpGameGuideStep::HelpGameGuideStep_3);
    auto* guide = dynamic_cast<HelpGameForceGuideUIPanel*>(
        UIManager::Instance().FindPanel(guides::kHelpForceGuidePanelName));
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->guideData().Step, 3);
    EXPECT_TRUE(guide->_buttonMask->gameObject()->activeSelf());

    // Play, inside the guide's hole, opens the path's current level (its picture on the device).
    ActivityManager& path = ActivityManager::Instance();
    const LevelInfoActivityData* next = path.GetLevelInfo(path.GetCurrentCanPlayIndex());
    ASSERT_NE(next, nullptr);
    const int nextId = next->ID;
    PrepareLevel(nextId, LevelDifficultyType(next->LevelDifficulty), GameMode::Normal);
    r = Play(
        "tap @NotEnoughPiecesUIPanel/AnimiNode/Card/SolveBtn\n"
        "wait-until not panel NotEnoughPiecesUIPanel 2\n"
        "expect not panel HelpGameForceGuideUIPanel\n"
        // The path's loading screen frees memory and pauses a second before it builds the level.
        "wait-until panel ActivityLoadingUIPanel 30\n"
        "wait-until panel GameUIPanel 600\n");
    EXPECT_EQ(r.exitCode, kScriptPassed) << r.message;
    ASSERT_NE(CurrentLevelGameData(), nullptr);
    EXPECT_EQ(CurrentLevelGameData()->ID, nextId);
}

}  // namespace
}  // namespace tessavel::testing
