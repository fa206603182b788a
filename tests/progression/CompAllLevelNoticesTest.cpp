// The stage mode's dialogs opened as their openers do (content by event in the creation callback):
// the answer of every button and of the back key, the new-content dialog's two layouts with their
// messages and frames, the stage-open dialog's pulse and callback, and the completed-level dialog's
// placement and its lock during the enlargement.
#include <gtest/gtest.h>

#include <optional>

#include "level/finish/ContinueFixture.h"
#include "progression/CompAllLevelNotices.h"
#include "progression/CompBoardCells.h"

namespace tessavel::testing {
namespace {

// Opens each dialog by its panel name with the callbacks its opener would pass, then steps frames
// by hand. The helpers serve the new-content and the completed-level dialogs; the stage-open test
// counts its callback itself.
class NoticeFixture : public ContinueFixture {
protected:
    void SetUp() override {
        ContinueFixture::SetUp();
        RegisterCompAllLevelNoticeTemplates();
    }

    // Opens the new-content dialog with its progress flag; the answer lands in `answer`.
    CompAllLevelGamePlayNewContentUIPanel* OpenNewContent(bool progress) {
        // Cleared on every opening, so the answer of an earlier case cannot pass for this one.
        answer.reset();
        // The creation callback tells the dialog which layout to use, and the last callback
        // receives the answer. That one writes to the fixture's member, not to a local, because it
        // runs long after this function has returned.
        UIManager::Instance().ShowPanelAsync(
            CompAllLevelGamePlayNewContentUIPanel::kPanelName, {}, false, {}, {},
            [progress](UIPanel*) { EventManager::Instance().FireValueEvent<bool>(EventName::CompNewContnetProgressState, progress); },
            [this](bool confirm) { answer = confirm; });
        frames_.Step();
        return dynamic_cast<CompAllLevelGamePlayNewContentUIPanel*>(
            UIManager::Instance().FindPanel(CompAllLevelGamePlayNewContentUIPanel::kPanelName));
    }
    // Uses activeInHierarchy, so a button under a hidden parent counts as hidden even if it is
    // active itself. Null counts as hidden too.
    static bool Visible(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // Until the dialog is destroyed (past its closing effect).
    bool UntilGone(UIPanel* panel) {
        engine::Ref<UIPanel> ref(panel);
        return StepUntil([&] { return !ref; });
    }

    // The completed-level dialog's two ways out.
    static void Leave(bool byButton, CompShowCompleteLevelUIPanel* panel) {
        if (byButton)
            panel->views().continueBtn->onClick().Invoke();
        else
            panel->OnKeyBack(1000);
    }

    // Empty means not answered yet, which a plain bool could not tell apart from an answer of
    // false.
    std::optional<bool> answer;
};

TEST_F(NoticeFixture, TheNewContentDialogShowsItsLayoutByProgressAndAnswersEachWayOut) {
    using Panel = CompAllLevelGamePlayNewContentUIPanel;
    enum class Way { Close, Confirm, GiveUp, Continue, BackKey };
    struct Case {
        const char* name;
        bool progress;
        Way way;
        bool expected;
    };
    // Only confirm and continue answer true, each in its own layout; close, give up and the back
    // key all answer false.
    const Case cases[] = {
        {"no progress: confirm", false, Way::Confirm, true},
        {"no progress: close", false, Way::Close, false},
        {"no progress: back key", false, Way::BackKey, false},
        {"progress: continue", true, Way::Continue, true},
        {"progress: give up", true, Way::GiveUp, false},
        {"progress: close", true, Way::Close, false},
        {"progress: back key", true, Way::BackKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel* panel = OpenNewContent(c.progress);
        ASSERT_NE(panel, nullptr);
        const Panel::Views& v = panel->views();
        EXPECT_EQ(panel->haveProgress(), c.progress);
        EXPECT_EQ(v.tipText->GetKey(), c.progress ? 2000047 : 2000046);
        EXPECT_FALSE(v.tipText->GetText().empty()) << "the message has its text";
        EXPECT_EQ(Visible(v.confirmBtn.get()), !c.progress);
        EXPECT_EQ(Visible(v.giveUpBtn.get()), c.progress);
        EXPECT_EQ(Visible(v.continueBtn.get()), c.progress);
        EXPECT_TRUE(Visible(v.closeBtn.get()));
        ASSERT_TRUE(panel->frameLoaded());
        ASSERT_NE(v.bgImage->sprite(), nullptr) << "the frame picture is generated content";
        EXPECT_EQ(sounds.Count("SoundCommon/PopUp"), 1);
        // The sound record lasts for the whole test, so it is emptied after each check; otherwise
        // the second case would count two pop-up sounds.
        sounds.played.clear();
        // The close button reaches its corner after 0.5 s.
        Seconds(0.6f);
        // Compared by world position, which holds whatever parents the button and its target have.
        EXPECT_NEAR((v.closeBtn->transform()->position() - v.closePositionTarget->position()).magnitude(), 0.0f, 1e-3f);

        switch (c.way) {
            case Way::Close: v.closeBtn->onClick().Invoke(); break;
            case Way::Confirm: v.confirmBtn->onClick().Invoke(); break;
            case Way::GiveUp: v.giveUpBtn->onClick().Invoke(); break;
            case Way::Continue: v.continueBtn->onClick().Invoke(); break;
            case Way::BackKey: panel->OnKeyBack(1000); break;
        }
        EXPECT_FALSE(answer.has_value()) << "the answer comes from the destroy step";
        // A second way out during the closing effect changes nothing.
        panel->OnKeyBack(1000);
        // Invoking the click directly reaches the button even where the layout hides it. After a
        // give up the answer must stay false; had this late confirm counted, it would have become
        // true.
        v.confirmBtn->onClick().Invoke();
        ASSERT_TRUE(UntilGone(panel));
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.expected);
    }
}

TEST_F(NoticeFixture, TheNewContentDialogLoadsTheFramePictureOfItsLayout) {
    for (bool progress : {false, true}) {
        SCOPED_TRACE(progress ? "progress" : "no progress");
        auto* panel = OpenNewContent(progress);
        ASSERT_NE(panel, nullptr);
        const std::string key = progress ? CompAllLevelGamePlayNewContentUIPanel::kFrameProgress
                                         : CompAllLevelGamePlayNewContentUIPanel::kFrameNoProgress;
        // Loads the same picture through the same tool and compares the sprite objects. This
        // reference is the test's own and is released before the panel closes.
        auto expected = GameTools::GetSprite(key);
        ASSERT_TRUE(expected.IsValid() && expected.Result());
        EXPECT_EQ(panel->views().bgImage->sprite(), dynamic_cast<engine::Sprite*>(expected.Result()->object()));
        GameTools::ReleaseSprite(expected);
        // Each pass waits until its dialog is gone, so the next one cannot find the old panel
        // under the same name.
        panel->ClosePanel(false);
        ASSERT_TRUE(UntilGone(panel));
    }
}

TEST_F(NoticeFixture, TheStageOpenDialogPulsesItsConfirmButtonAndCallsBackOnceWhicheverWayItCloses) {
    using Panel = CompAllLevelGamePlayOpenUIPanel;
    enum class Way { Close, Confirm, BackKey };
    for (Way way : {Way::Close, Way::Confirm, Way::BackKey}) {
        SCOPED_TRACE(int(way));
        int called = 0;
        // This dialog passes a plain callback one place before the bool answer used above: it says
        // only that the dialog closed, not how.
        UIManager::Instance().ShowPanelAsync(Panel::kPanelName, {}, false, {}, [&] { ++called; });
        frames_.Step();
        auto* panel = dynamic_cast<Panel*>(UIManager::Instance().FindPanel(Panel::kPanelName));
        ASSERT_NE(panel, nullptr);
        const Panel::Views& v = panel->views();
        engine::Transform* confirm = v.confirmBtn->transform();
        // The pulse waits 1 s, then squeezes the button.
        Seconds(1.1f);
        // A button at rest has scale 1, so anything under 0.999 shows that the squeeze has begun
        // 0.1 s into the pulse.
        EXPECT_LT(confirm->localScale().x, 0.999f);
        EXPECT_NEAR((v.closeBtn->transform()->position() - v.closePositionTarget->position()).magnitude(), 0.0f, 1e-3f);
        switch (way) {
            case Way::Close: v.closeBtn->onClick().Invoke(); break;
            case Way::Confirm: v.confirmBtn->onClick().Invoke(); break;
            case Way::BackKey: panel->OnKeyBack(1000); break;
        }
        EXPECT_EQ(called, 0) << "the callback comes from the destroy step";
        ASSERT_TRUE(UntilGone(panel));
        // Checked only after the panel is destroyed, so a second call made during the closing
        // effect would be counted as well.
        EXPECT_EQ(called, 1);
    }
}

TEST_F(NoticeFixture, TheCompletedLevelDialogGrowsFromTheCellAndClosesOnlyAfterItsEnlargement) {
    using Panel = CompShowCompleteLevelUIPanel;
    enum class Way { Continue, BackKey };
    for (Way way : {Way::Continue, Way::BackKey}) {
        SCOPED_TRACE(way == Way::Continue ? "continue" : "back key");
        CompShowCompleteLevelData data{9004, {120, -340, 0}};
        // Filled inside the creation callback, before the panel's start step can move the cell. If
        // it is still empty afterwards, the callback never saw the panel.
        std::optional<engine::Vector3> placed;
        float placedScale = 0;
        UIManager::Instance().ShowPanelAsync(Panel::kPanelName, {}, false, {}, {}, [&](UIPanel* p) {
            EventManager::Instance().FireValueEvent(EventName::CompShowCompleteLevelWithId, data);
            // Before the start step the cell stands where the board's cell stood.
            if (auto* shown = dynamic_cast<Panel*>(p)) {
                placed = shown->views().compSubItem->position();
                placedScale = shown->views().compSubItem->localScale().x;
            }
        });
        // Small frames are used here so that opening the dialog does not use up a large part of
        // the 0.5 s enlargement measured below.
        ASSERT_TRUE(StepUntil([] { return UIManager::Instance().FindPanel(Panel::kPanelName) != nullptr; }, 1.0f / 60));
        auto* panel = dynamic_cast<Panel*>(UIManager::Instance().FindPanel(Panel::kPanelName));
        ASSERT_NE(panel, nullptr);
        const Panel::Views& v = panel->views();
        EXPECT_EQ(panel->levelId(), 9004);
        ASSERT_TRUE(placed.has_value());
        EXPECT_NEAR((*placed - data.Position).magnitude(), 0.0f, 1e-2f);
        EXPECT_FLOAT_EQ(placedScale, 1.0f);
        frames_.Step(1.0f / 60);
        auto* cell = dynamic_cast<CompSubItem*>(v.cellBehaviour.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->levelId(), 9004);
        EXPECT_EQ(cell->curIndex(), 0);
        EXPECT_FALSE(cell->_button->interactable()) << "the shown cell does not react";
        engine::ShineSweep* shine = cell->_shinyEffectForUgui.get();
        ASSERT_NE(shine, nullptr);
        EXPECT_FALSE(shine->isPlaying());
        EXPECT_FLOAT_EQ(v.textCanvasGroup->alpha(), 0.0f);

        // Within the 0.5 s nothing closes the dialog.
        Seconds(0.3f);
        EXPECT_FALSE(panel->canClose());
        // Tried at about 0.3 s and checked again at about 0.4 s, both inside the enlargement, so
        // the request must be dropped and not kept for later.
        Leave(way == Way::Continue, panel);
        Seconds(0.1f);
        ASSERT_NE(UIManager::Instance().FindPanel(Panel::kPanelName), nullptr) << "locked during the enlargement";

        ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
        EXPECT_NEAR(v.compSubItem->localScale().x, Panel::kEnlargedScale, 1e-3f);
        // The grown cell settles at (-6, 93) in its parent's space, wherever the board's cell
        // stood.
        const engine::Vector3 place = v.compSubItem->localPosition();
        EXPECT_NEAR(place.x, -6.0f, 1e-3f);
        EXPECT_NEAR(place.y, 93.0f, 1e-3f);
        EXPECT_TRUE(shine->isPlaying()) << "the shine starts once the cell has grown";
        Seconds(0.25f);
        EXPECT_FLOAT_EQ(v.textCanvasGroup->alpha(), 1.0f);
        EXPECT_FLOAT_EQ(v.lineCanvasGroup->alpha(), 1.0f);
        // The shine began when the cell finished growing. With the 0.25 s above, this is 1.25 s
        // after its start, past the sweep of one second.
        Seconds(1.0f);
        EXPECT_FALSE(shine->isPlaying()) << "one sweep lasts a second";
        // Now 5.25 s after the first start, inside the second sweep, which runs from 5 s to 6 s.
        Seconds(4.0f);
        EXPECT_TRUE(shine->isPlaying()) << "the shine again every 5 s";

        // The same way out that was ignored during the enlargement must work now, which shows that
        // the lock was lifted.
        Leave(way == Way::Continue, panel);
        ASSERT_TRUE(UntilGone(panel));
    }
}

}  // namespace
}  // namespace tessavel::testing
