// The not-enough-pieces dialog under stepped time: its texts by missing count and level count, the
// pop-up sound and the developer button, the two tutorial steps it drives (step 2 with the blocker,
// the home guide on the play button and the hand; step 5 with the pulse only) and the steps it
// leaves alone, the blocker gone however early the dialog goes, and the play button on and off
// line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "framework/EventName.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gameui/guides/HelpGameForceGuideUIPanel.h"
#include "gameui/pieces/NextMainLevel.h"
#include "gameui/pieces/NotEnoughPiecesUIPanel.h"
#include "gameui/pieces/PiecesContent.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "persistence/TaskManager.h"
#include "support/MainPathDoubles.h"

namespace tessavel::testing {
namespace {

using Tut = HelpGameGuideStep;

// Fixture that puts the dialog among the global services it talks to: asset templates, the
// next-level service, the tutorial save and the task queue. These outlive a single test, so the
// constructor sets them up and the destructor puts them back.
class NotEnoughPiecesTest : public GuideTest {
protected:
    NotEnoughPiecesTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterPiecesTemplates(store);
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            engine::RectTransform* rt = StretchedRectNode("IgnoreTouchPanel", parent);
            rt->gameObject()->AddComponent<IgnoreTouchPanel>();
            return rt->gameObject();
        });
        // The service is handed the address of a member of this fixture, so the destructor must
        // reset it while that member still exists.
        NotEnoughPiecesServices::Instance().SetNextLevel(&next);
        auto& data = GameDataManager::Instance();
        data.HelpGameDataMgr = std::make_unique<HelpGameDataMgr>();
        data.HelpGameDataMgr->HelpGameSaveData = std::make_unique<HelpGameSaveData>();
        // Must come before SetTutorial or Tutorial, which follow HelpGameData without a null
        // check.
        data.HelpGameDataMgr->HelpGameSaveData->CheckData();
        // Starts the queue empty, since the tests compare the number of pending tasks with exactly
        // 0 or 1.
        TaskManager::Instance().ResetForTests();
        Count(EventName::ExitHelpMode);
        Count(EventName::UpdateDebugBtnVisiblae);
    }
    // The body runs before the members are destroyed, so the service lets go of next in time. The
    // two debug flags are cleared because one test turns them on and later tests would inherit
    // them.
    ~NotEnoughPiecesTest() override {
        NotEnoughPiecesServices::Instance().ResetForTests();
        GameDataManager::Instance().HelpGameDataMgr.reset();
        GameDataManager::Instance().KeepGameData.ShowDebugBtn = false;
        TaskManager::Instance().ResetForTests();
        AppConst::DebugMode = false;
    }

    // Writes the field directly and so queues no save; a pending task seen later comes from the
    // dialog.
    void SetTutorial(Tut step) { GameDataManager::Instance().HelpGameDataMgr->HelpGameSaveData->HelpGameData->mGuideStep = step; }
    Tut Tutorial() const { return GameDataManager::Instance().HelpGameData()->mGuideStep; }

    // The missing count travels as an event fired from the open callback, not as an argument to
    // the panel. The time is noted after opening, and the timing checks measure from it.
    NotEnoughPiecesUIPanel* OpenDialog(int missing) {
        dialog = Open<NotEnoughPiecesUIPanel>(NotEnoughPiecesUIPanel::kPanelName, [missing] {
            EventManager::Instance().FireValueEvent<int>(EventName::NotifyNotEnoughPiecesState, missing);
        });
        opened = now;
        return dialog;
    }
    bool CloseShown() const { return dialog->_closeBtn->gameObject()->activeSelf(); }
    bool HandShown() const { return dialog->_solveGuideSpine->gameObject()->activeSelf(); }
    bool Blocked() const { return Shown(NotEnoughPiecesUIPanel::kIgnoreTouchPanel); }
    bool Guided() const { return Shown(guides::kHelpForceGuidePanelName); }
    // Invokes the click handler directly instead of going through the touch path, so neither the
    // blocker nor the guide can hold the press back.
    void TapPlay() { dialog->_solve->onClick().Invoke(); }

    // Plays the level sequence: levels and canEnter are the answers it gives, while asked, checks
    // and entered record what the dialog did with it.
    TestNextMainLevel next;
    NotEnoughPiecesUIPanel* dialog = nullptr;
    double opened = 0;
};

TEST_F(NotEnoughPiecesTest, TheTextsFollowTheMissingPiecesAndTheLevelsStillNeeded) {
    struct Case {
        int missing;
        int levels;  // what the level sequence answers
        int title;
        int content;
        int shownCount;  // -1: the generic texts, nothing asked
    };
    // A count of zero or less gives the generic texts. Otherwise the content follows the number of
    // levels: 1 gives 3000014, 2 gives 3000015, 3 and 4 share 3000046, and 5 or more gives
    // 3000016, as does 0. The title stays the same for any real shortage.
    const std::vector<Case> cases{
        {0, 7, 3000013, 3000005, -1},  {-4, 7, 3000013, 3000005, -1}, {10, 1, 3000004, 3000014, 1},
        {30, 2, 3000004, 3000015, 2},  {40, 3, 3000004, 3000046, 3},  {41, 4, 3000004, 3000046, 4},
        {55, 5, 3000004, 3000016, 5},  {99, 12, 3000004, 3000016, 12},
        // The path is finished: no level is left to play.
        {8, 0, 3000004, 3000016, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("missing " + std::to_string(c.missing) + ", levels " + std::to_string(c.levels));
        next.levels = c.levels;
        next.asked.clear();
        ASSERT_TRUE(OpenDialog(c.missing));
        EXPECT_EQ(dialog->titleKey(), c.title);
        EXPECT_EQ(dialog->_titleText->key(), std::to_string(c.title));
        EXPECT_EQ(dialog->contentKey(), c.content);
        EXPECT_EQ(dialog->levelCount(), c.shownCount);
        EXPECT_EQ(dialog->_playText->key(), "1000016");
        auto* content = static_cast<engine::RectTransform*>(dialog->_contentText->transform());
        if (c.shownCount < 0) {
            // The sequence would answer 7 here, but with nothing missing it must not be asked at
            // all.
            EXPECT_TRUE(next.asked.empty());
            EXPECT_EQ(dialog->_contentText->key(), "3000005");
        } else {
            // Comparing the whole list checks both that the count was passed on unchanged and that
            // it was asked for once.
            EXPECT_EQ(next.asked, std::vector<int>{c.missing});
            EXPECT_FLOAT_EQ(content->sizeDelta().x, 894.0f);
        }
        // Each row opens the dialog under the same name, so the last one is removed and given a
        // frame before the next.
        UIManager::Instance().RemovePanel(NotEnoughPiecesUIPanel::kPanelName, {}, false);
        Step();
    }
}

TEST_F(NotEnoughPiecesTest, OpensWithItsSoundAndTheDeveloperButtonOnlyInDebugBuilds) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        // Set before opening, so the dialog can take it into account when it decides whether to
        // show the button.
        AppConst::DebugMode = debug;
        sounds.clear();
        fired.clear();
        ASSERT_TRUE(OpenDialog(0));
        Step();
        // Counted after a frame has passed, so a second play on that frame would show up as 2.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string(NotEnoughPiecesUIPanel::kPopUpSound)), 1);
        EXPECT_EQ(dialog->_showDebugBtn->gameObject()->activeSelf(), debug);
        EXPECT_TRUE(CloseShown());
        if (debug) {
            dialog->_showDebugBtn->onClick().Invoke();
            EXPECT_TRUE(GameDataManager::Instance().KeepGameData.ShowDebugBtn);
            EXPECT_EQ(fired[std::string(EventName::UpdateDebugBtnVisiblae)].size(), 1u);
        }
        // This time the dialog goes by its own close button, and the second that follows leaves
        // room for the closing to finish.
        dialog->_closeBtn->onClick().Invoke();
        Advance(1.0f);
        EXPECT_FALSE(Shown(NotEnoughPiecesUIPanel::kPanelName));
    }
}

TEST_F(NotEnoughPiecesTest, TutorialStep2BlocksInputAndGuidesOntoThePlayButton) {
    SetTutorial(Tut::HelpGameGuideStep_2);
    ASSERT_TRUE(OpenDialog(0));
    Step();
    // The tutorial moves on when the dialog opens, not when play is pressed, so a player who
    // leaves here has already gone past step 2.
    EXPECT_EQ(Tutorial(), Tut::HelpGameGuideStep_3);
    EXPECT_EQ(TaskManager::Instance().PendingCount(), 1u) << "saved at once";
    // Together with the one pending task this means the save has been handed to the queue, with
    // nothing left waiting in the data manager.
    EXPECT_FALSE(GameDataManager::Instance().HelpGameDataMgr->HasPendingSave());
    EXPECT_FALSE(CloseShown()) << "the player must press play";
    EXPECT_TRUE(dialog->pulsing());
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(HandShown());

    // From opening, the hand comes at 0.7 s, the guide at 0.8 s and the blocker goes at 1.1 s. The
    // order matters: input stays blocked until the guide is up to steer the player to the button.
    ASSERT_TRUE(StepUntil([&] { return HandShown(); }));
    EXPECT_NEAR(now - opened, 0.7, 0.021);
    EXPECT_FALSE(Guided());
    ASSERT_TRUE(StepUntil([&] { return Guided(); }));
    EXPECT_NEAR(now - opened, 0.8, 0.021);
    auto* guide =
        dynamic_cast<HelpGameForceGuideUIPanel*>(UIManager::Instance().FindPanel(guides::kHelpForceGuidePanelName));
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->guideData().Step, 3);
    const engine::Vector3 play = dialog->_solve->transform()->position();
    // The guide is given the button's world position, so its hole follows wherever the dialog's
    // layout puts the button.
    EXPECT_TRUE(Near(guide->guideData().WorldPosition.x, play.x));
    EXPECT_TRUE(Near(guide->guideData().WorldPosition.y, play.y));
    EXPECT_TRUE(guide->_buttonMask->gameObject()->activeSelf());
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(StepUntil([&] { return !Blocked(); }));
    EXPECT_NEAR(now - opened, 1.1, 0.021) << "input blocked for 1.1 s";

    // The hand taps again every 2.05 s.
    const engine::TrackEntry* first = dialog->_solveGuideSpineAnim->AnimationState().GetCurrent(0).get();
    // The second tap is due at 0.7 + 2.05 = 2.75 s. This stops 0.02 s short of it, where the first
    // entry must still be current, and the next 0.04 s carries the clock just past it.
    Advance(2.75f - float(now - opened) - 0.02f);
    EXPECT_EQ(dialog->_solveGuideSpineAnim->AnimationState().GetCurrent(0).get(), first);
    Advance(0.04f);
    EXPECT_NE(dialog->_solveGuideSpineAnim->AnimationState().GetCurrent(0).get(), first);
    EXPECT_EQ(dialog->_solveGuideSpineAnim->AnimationState().GetCurrent(0)->animationName(), guides::kHandTap);

    // Play: the dialog and the guide go and the next level starts after home's decoration mode.
    TapPlay();
    // Checked before any time passes: entering the level and closing the guide happen within the
    // click, while the dialog is given a second to leave.
    EXPECT_EQ(next.entered, 1);
    EXPECT_FALSE(Guided());
    Advance(1.0f);
    EXPECT_FALSE(Shown(NotEnoughPiecesUIPanel::kPanelName));
    EXPECT_EQ(fired[std::string(EventName::ExitHelpMode)].size(), 1u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NotEnoughPiecesTest, TutorialStep5AdvancesWithThePulseOnly) {
    SetTutorial(Tut::HelpGameGuideStep_5);
    ASSERT_TRUE(OpenDialog(12));
    Step();
    EXPECT_EQ(Tutorial(), Tut::HelpGameGuideStep_6);
    EXPECT_EQ(TaskManager::Instance().PendingCount(), 1u) << "saved at once";
    EXPECT_TRUE(dialog->pulsing());
    // Unlike step 2, this step leaves the player free to close the dialog.
    EXPECT_TRUE(CloseShown());
    EXPECT_FALSE(Blocked());
    // 1 s in, the button squeezes: the pulse has started.
    Advance(1.15f);
    engine::Transform* solve = dialog->_solve->transform();
    EXPECT_LT(solve->localScale().x, 0.99f);
    // Well past the 0.7 s and 0.8 s at which step 2 brings its hand and guide, so neither can
    // merely be late.
    Advance(2.0f);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Guided());
    // Stopped, the button is back at its own size and stays there.
    dialog->StopBubbleAnim();
    EXPECT_FALSE(dialog->pulsing());
    EXPECT_FLOAT_EQ(solve->localScale().x, 1.0f);
    // Longer than the 1 s the pulse waits before its first squeeze, so one started again by
    // mistake would have begun by now.
    Advance(1.5f);
    EXPECT_FLOAT_EQ(solve->localScale().x, 1.0f);
    UIManager::Instance().RemovePanel(NotEnoughPiecesUIPanel::kPanelName, {}, false);
    Step();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NotEnoughPiecesTest, OtherTutorialStepsAreLeftAlone) {
    // Every step here but 2 and 5, which the dialog acts on. Steps 3 and 6 are where those two
    // lead, so opening the dialog again after either must not move the tutorial further.
    for (const Tut step : {Tut::HelpGameGuideStep_None, Tut::HelpGameGuideStep_1, Tut::HelpGameGuideStep_3,
                            Tut::HelpGameGuideStep_4, Tut::HelpGameGuideStep_6}) {
        SCOPED_TRACE(int(step));
        SetTutorial(step);
        ASSERT_TRUE(OpenDialog(0));
        // Runs past 1.1 s, the end of the step 2 sequence, so its hand, guide and blocker would
        // all have had their turn.
        Advance(1.5f);
        EXPECT_EQ(Tutorial(), step);
        EXPECT_EQ(TaskManager::Instance().PendingCount(), 0u);
        EXPECT_FALSE(GameDataManager::Instance().HelpGameDataMgr->HasPendingSave());
        EXPECT_FALSE(dialog->pulsing());
        EXPECT_TRUE(CloseShown());
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(Guided());
        EXPECT_FALSE(HandShown());
        UIManager::Instance().RemovePanel(NotEnoughPiecesUIPanel::kPanelName, {}, false);
        Step();
    }
}

TEST_F(NotEnoughPiecesTest, TheBlockerNeverOutlivesTheDialog) {
    struct Case {
        const char* name;
        float at;  // seconds after opening
        std::function<void(NotEnoughPiecesUIPanel*)> close;
    };
    // The two times fall on either side of the guide's arrival at 0.8 s, and both come before the
    // blocker's normal end at 1.1 s. At 0.5 s the guide is still to come and must be called off;
    // at 0.95 s it is up and must be taken down.
    const std::vector<Case> cases{
        {"the back key before the guide", 0.5f, [](NotEnoughPiecesUIPanel* d) { d->OnKeyBack(500); }},
        {"the back key with the guide up", 0.95f, [](NotEnoughPiecesUIPanel* d) { d->OnKeyBack(500); }},
        {"removed by name", 0.5f,
         [](NotEnoughPiecesUIPanel*) { UIManager::Instance().RemovePanel(NotEnoughPiecesUIPanel::kPanelName); }},
        {"destroyed outright", 0.95f, [](NotEnoughPiecesUIPanel* d) { engine::Destroy(d->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening the dialog moves the tutorial on to step 3, so each row has to set step 2 again
        // to get the blocker.
        SetTutorial(Tut::HelpGameGuideStep_2);
        ASSERT_TRUE(OpenDialog(0));
        Advance(c.at);
        // Without this the later check for no blocker could pass on a row where it had never been
        // up.
        ASSERT_TRUE(Blocked());
        c.close(dialog);
        // Long enough for the guide's timer to run out had it survived the dialog. From here the
        // checks go by panel name, as the dialog pointer may no longer be valid.
        Advance(2.0f);
        EXPECT_FALSE(Shown(NotEnoughPiecesUIPanel::kPanelName));
        EXPECT_FALSE(Blocked());
        EXPECT_FALSE(Guided()) << "no guide over a screen without its dialog";
        // Each opening at step 2 queues a save, so the queue is emptied between rows.
        TaskManager::Instance().ResetForTests();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NotEnoughPiecesTest, PlayWithoutTheNextLevelOnlyCloses) {
    struct Case {
        bool canEnter;
        int entered;
        size_t exitHelp;
    };
    // When the level can't be entered, the click must not fire ExitHelpMode either: home stays in
    // its mode and the dialog simply goes.
    for (const Case c : {Case{false, 0, 0u}, Case{true, 1, 1u}}) {
        SCOPED_TRACE(c.canEnter ? "can enter" : "offline without its files");
        next.canEnter = c.canEnter;
        next.entered = 0;
        fired.clear();
        ASSERT_TRUE(OpenDialog(5));
        Step();
        // A guide left open by the home goes too.
        ASSERT_TRUE(Open<HelpGameForceGuideUIPanel>(guides::kHelpForceGuidePanelName));
        TapPlay();
        // The sequence is asked once per press whether it answers yes or no; the count is cleared
        // at the end of the row.
        EXPECT_EQ(next.checks, 1);
        EXPECT_EQ(next.entered, c.entered);
        // The guide goes within the click in both rows, so a refused level doesn't leave it
        // standing over home.
        EXPECT_FALSE(Guided());
        Advance(1.0f);
        EXPECT_FALSE(Shown(NotEnoughPiecesUIPanel::kPanelName));
        EXPECT_EQ(fired[std::string(EventName::ExitHelpMode)].size(), c.exitHelp);
        next.checks = 0;
    }
}

}  // namespace
}  // namespace tessavel::testing
