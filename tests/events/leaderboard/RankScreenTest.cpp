// The leaderboard's rows and screen on stepped frames: the profile change reaches only the player's
// rows, the screen's list of a 100-row board, a fall that is not animated, the guides skipped once
// seen, the player's row pinned to the list's top once scrolled past, and the unlock pop-up's queue
// entry taken away 1 s after a confirmed close and at once after any other; the rise from an old
// place to a better one, by the plan of its scroll legs and on the screen to its synced end.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "RankFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/leaderboard/FunctionBtnRank.h"
#include "events/leaderboard/RankContent.h"
#include "events/leaderboard/RankListItem.h"
#include "events/leaderboard/RankOpenUIPanel.h"
#include "events/leaderboard/RankUIPanel.h"
#include "framework/EventName.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"

namespace tessavel::testing {
namespace {

// Puts a canvas, the leaderboard's templates and a frame stepper on top of the record fixture, so
// panels open and animate as on a device while the test decides how much time passes.
class RankScreenTest : public RankTest {
protected:
    void SetUp() override {
        // The base comes first because it prepares the record and managers that the panels read.
        // Templates and canvas follow, and both must be in place before a panel is shown.
        RankTest::SetUp();
        engine::Tween::ResetForTests();
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterLeaderboardTemplates(store);
        // The rise shows this panel while it runs, so its key needs a template even though the
        // tests only ask whether it is open.
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("IgnoreTouchPanel", parent);
            root->gameObject()->AddComponent<IgnoreTouchPanel>();
            return root->gameObject();
        });
        // Creating the object with a RectTransform is what makes the static_cast below valid; a
        // plain Transform would make it undefined.
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas_ = canvasObject;
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
    }
    void TearDown() override {
        // UIManager holds the canvas as its root, so it is reset before the canvas is destroyed.
        // The base fixture goes last, the reverse of SetUp.
        UIManager::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_);
        RankTest::TearDown();
    }
    void Step(float seconds) {
        // Adding 0.05 over and over drifts, and the small margin stops the drift from adding a
        // step: 1.0 s is 20 steps.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            frames_.Step(0.05f);
            // The three managers are updated by hand after each engine frame; otherwise delayed
            // tasks, queued events and pop-ups would not come. RankManager is not ticked here, so
            // the robots do not gain while a screen plays.
            DelayTaskManager::Instance().Update();
            EventManager::Instance().Update();
            PopQueueManager::Instance().Update(0.05);
        }
    }
    // A running first run (the player at place 5) with every guide seen.
    void RunningBoard() {
        StartRun(20);
        // An ASSERT in a helper ends only the helper, not the test that called it.
        ASSERT_EQ(Record().NowRankIndex, 5);
        Record().RankType = 0;
        // With all the flags set, the opening's chain of guides runs through without showing a
        // panel. A test that wants a guide clears its flag again.
        Record().HaveShowGuideTip = Record().HaveShowOtherGuide1 = Record().HaveShowOtherGuide2 = true;
        Record().HaveShowModifyUserInfo = true;
    }
    // Returns null when the shown panel is of another type. One second has passed on return, so a
    // rise is already under way by then.
    RankUIPanel* Open() {
        auto* panel =
            dynamic_cast<RankUIPanel*>(UIManager::Instance().ShowPanel(rank::kRankPanel, {}, false));
        // The guides' continuation waits until half a second after the start.
        Step(1.0f);
        return panel;
    }

    engine::testing::FrameStepper frames_;
    engine::GameObject* canvas_ = nullptr;
};

// Two rows hear the same event, but only the one whose record has Id -1, the player, may take the
// new profile.
TEST_F(RankScreenTest, TheProfileChangeReachesOnlyThePlayersRows) {
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kRankListItemKey);
    ASSERT_TRUE(tpl);
    auto* selfGo = tpl->Instantiate(canvas_->transform(), false);
    auto* otherGo = tpl->Instantiate(canvas_->transform(), false);
    // The new rows get two frames to start up before they are filled.
    frames_.StepFrames(2);
    auto* self = selfGo->GetComponent<RankListItem>();
    auto* other = otherGo->GetComponent<RankListItem>();
    self->SetIndex(7, {-1, 3, 1001, "Me", 40}, false, false, false, nullptr);
    other->SetIndex(8, {12, 4, 1002, "Opp", 39}, false, false, false, nullptr);
    UserData& user = *GameDataManager::Instance().UserData;
    user.UserName = std::string("New name");
    user.HeadId = 6;
    user.HeadFrameId = 1105;
    // The event carries no data: the row reads name, head and frame from UserData, so those have
    // to be set before it is fired.
    EventManager::Instance().FireNameEvent(EventName::UpdateRankSelfInfo);
    EXPECT_EQ(self->GetRankShowData().Name, "New name");
    EXPECT_EQ(self->GetRankShowData().HeadId, 6);
    EXPECT_EQ(self->GetRankShowData().HeadFrameId, 1105);
    // Only the profile changes; the place the row was given stays.
    EXPECT_EQ(self->GetIndex(), 7);
    EXPECT_EQ(self->_selfNameText->text(), "New name");
    EXPECT_EQ(other->GetRankShowData().Name, "Opp");
    EXPECT_EQ(other->GetRankShowData().HeadId, 4);
    EXPECT_EQ(other->_otherNameText->text(), "Opp");
}

// A row's coin reward: the count stands beside its coin, clear of it, and ends inside the row.
TEST_F(RankScreenTest, ARowsCoinCountStandsClearOfItsCoin) {
    auto tpl = engine::AssetStore::Instance().Load<engine::Template>(kRankListItemKey);
    ASSERT_TRUE(tpl);
    engine::GameObject* go = tpl->Instantiate(canvas_->transform(), false);
    frames_.StepFrames(2);
    auto* row = go->GetComponent<RankListItem>();
    row->SetIndex(7, {12, 4, 1002, "Opp", 39}, false, false, false, nullptr);
    frames_.StepFrames(1);
    auto rectOf = [go](const char* path) {
        auto* t = dynamic_cast<engine::RectTransform*>(go->transform()->Find(path));
        EXPECT_TRUE(t) << path;
        return t;
    };
    engine::RectTransform* coin = rectOf("Clip/MoveRoot/AwardCommon/Coin");
    engine::RectTransform* count = rectOf("Clip/MoveRoot/AwardCommon/Text");
    engine::RectTransform* card = rectOf("Clip/MoveRoot/Card");
    // A missing path has only been recorded as a failure so far. This stops the test before a null
    // pointer is used.
    ASSERT_TRUE(coin && count && card);
    // Hidden objects keep their rects, so without this the edges below could fit while no reward
    // is on show.
    ASSERT_TRUE(coin->gameObject()->activeInHierarchy() && count->gameObject()->activeInHierarchy());
    // The edges are worked out in world units: half the width times the world scale, to either
    // side of the position. This takes the position as the middle of the rect, so it needs a
    // centred pivot.
    const float coinRight = coin->position().x + coin->rect().width / 2 * coin->lossyScale().x;
    const float countLeft = count->position().x - count->rect().width / 2 * count->lossyScale().x;
    const float countRight = count->position().x + count->rect().width / 2 * count->lossyScale().x;
    const float cardRight = card->position().x + card->rect().width / 2 * card->lossyScale().x;
    EXPECT_GE(countLeft, coinRight);
    EXPECT_LE(countRight, cardRight);
}

TEST_F(RankScreenTest, AFallIsNotAnimatedAndTheSeenGuidesLetTheBoardCloseAtOnce) {
    RunningBoard();
    Record().PreRankIndex = 3;  // shown last at 3, now at 5
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    // Opening syncs the shown place even when nothing is animated. Otherwise the same fall would
    // be judged again at the next visit.
    EXPECT_EQ(Record().PreRankIndex, 5);
    EXPECT_FALSE(panel->needShowRankUp());
    EXPECT_EQ(panel->GetNumberOfCells(*panel->_scroller), 193);
    EXPECT_TRUE(panel->haveLevelUp());
    EXPECT_FALSE(panel->haveLevelUpDown());
    EXPECT_TRUE(panel->canCloseRank());
    EXPECT_TRUE(panel->levelUpEnd());
    EXPECT_EQ(Record().LastShowRankIndex, 5);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kTipPanel));
    // The player's own row, on screen in place 5.
    auto* row = dynamic_cast<RankListItem*>(panel->_scroller->GetCellViewAtDataIndex(rank::RowCellIndex(5)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetRankShowData().Id, -1);
    EXPECT_EQ(row->GetRankShowData().Name, "Me");
    EXPECT_EQ(panel->_topThreeRankListItems[0]->GetIndex(), 1);
    // The bubble over the player's row names the promotion zone.
    ASSERT_TRUE(panel->_rankLineTip);
    EXPECT_TRUE(panel->_rankLineTip->gameObject()->activeSelf());
    EXPECT_EQ(panel->_rankLineTip->_text->GetKey(), rank::kTipUpKey);

    // Scrolled past the row's top edge, the pinned copy shows and the cell hides under it.
    EXPECT_FALSE(panel->topPinned());
    // 300 past the distance at which row 5 stands at the top puts the row beyond the upper edge,
    // so the top copy is pinned and the bottom one is not.
    panel->_scroller->SetScrollPosition(panel->GetTopShowDistance(5) + 300);
    Step(0.1f);
    EXPECT_TRUE(panel->topPinned());
    EXPECT_FALSE(panel->bottomPinned());
    EXPECT_EQ(panel->_selfTopRankListItem->GetIndex(), 5);
    panel->_scroller->SetScrollPosition(0);
    Step(0.1f);
    // The pin follows the scroll position both ways: back at 0 the real row is in view again and
    // the copy goes.
    EXPECT_FALSE(panel->topPinned());

    // This is also the way the board is closed. It works here because canCloseRank is already
    // true.
    panel->CheckReceiveAward();
    Step(1.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
}

TEST_F(RankScreenTest, TheFirstVisitOpensTheRulesAndIgnoresClosingMeanwhile) {
    RunningBoard();
    Record().HaveShowGuideTip = false;
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    Step(0.5f);
    // The flag is set when the rules open, not when they close.
    EXPECT_TRUE(Record().HaveShowGuideTip);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(rank::kTipPanel));
    EXPECT_FALSE(panel->canCloseRank());
    // While the guide chain runs, the request to close is dropped and not kept for later: the
    // board is still open after the rules are gone.
    panel->CheckReceiveAward();
    Step(0.5f);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
    // The rules closed, the rest of the chain was seen: the board settles.
    auto* tip = dynamic_cast<RankTipView*>(UIManager::Instance().GetPanel(rank::kTipPanel));
    ASSERT_TRUE(tip);
    // Closing the rules lets the chain go on. The remaining guides count as seen, so it runs to
    // its end and the board may be closed.
    tip->Close();
    Step(1.0f);
    EXPECT_TRUE(panel->canCloseRank());
}

TEST_F(RankScreenTest, TheUnlockPopUpLeavesTheQueueASecondAfterAConfirmedCloseAtOnceOtherwise) {
    // The button is built first, so that it is there when the guide's event is fired.
    BuildFunctionBtnRank(canvas_->transform());
    Step(0.1f);
    // Both passes share one queue, so the first must leave no entry behind for the second to find.
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm);
        PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
        EventManager::Instance().FireNameEvent(EventName::ShowRankUnlockGuide);
        Step(0.3f);
        auto* panel = dynamic_cast<RankOpenUIPanel*>(UIManager::Instance().GetPanel(rank::kOpenPanel));
        ASSERT_TRUE(panel);
        panel->ClosePanel(confirm);
        // Read with no time passed: after a confirmed close the entry is still there, after any
        // other it is already gone.
        EXPECT_EQ(PopQueueManager::Instance().HavePopType(PopType::RankUnlock), confirm);
        Step(0.5f);
        EXPECT_EQ(PopQueueManager::Instance().HavePopType(PopType::RankUnlock), confirm);
        // 0.5 + 0.7 = 1.2 s after the close, past the one second for which a confirmed close keeps
        // the entry.
        Step(0.7f);
        EXPECT_FALSE(PopQueueManager::Instance().HavePopType(PopType::RankUnlock));
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kOpenPanel));
    }
}

// ---- The rise --------------------------------------------------------------------------------------

TEST(RankRisePlan, TheOldAndNewPlacesChooseTheCaseTheScrollLegsAndTheCopysTime) {
    // PlanRise works from plain numbers, so its cases are tested without a screen, a record or a
    // stepped frame.
    rank::ListGeometry g;
    g.h = 1000;  // centres places from 7 on, seven rows on screen
    g.haveLevelUp = true;
    ASSERT_EQ(g.GetCenterRank(), 7);
    const float podiumWait = 1.464f;
    using engine::Ease;
    using rank::RiseCase;
    using rank::RiseTarget;
    struct Leg {
        float to, time;
        Ease ease;
    };
    // o and n are the old and the new place, scroll is where the list stands at the start. Where
    // there are legs, copyTime is their sum, as in 0.468 + 1 = 1.468, so the copy arrives together
    // with the list. countTo stops at 4 for the podium, the first place in the list.
    struct Case {
        const char* name;
        int o, n;
        float scroll;
        RiseCase kind;
        RiseTarget target;
        float copyTime;
        int countTo;
        std::vector<Leg> legs;
        float wait;
    };
    // The ease-out starts 936 before the target, six rows of 156. The case "from close by" starts
    // 1872 away, twice that, and still gets no linear leg.
    const float t20 = g.GetMoveDistance(20), t5 = g.GetMoveDistance(5);
    const Case cases[] = {
        {"60 to 20 from afar: the linear leg first", 60, 20, g.GetMoveDistance(60), RiseCase::B1,
         RiseTarget::ListCentre, 1.468f, 20, {{t20 + 936, 0.468f, Ease::Linear}, {t20, 1, Ease::OutQuad}}, 0},
        {"60 to 20 from close by: the ease-out only", 60, 20, t20 + 1872, RiseCase::B1, RiseTarget::ListCentre,
         1, 20, {{t20, 1, Ease::OutQuad}}, 0},
        {"99 to 98: no scroll, the copy goes to the row", 99, 98, g.GetMoveDistance(99), RiseCase::B2,
         RiseTarget::PlaceRow, 1, 98, {}, 1},
        {"6 to 5: nothing before the landing", 6, 5, 0, RiseCase::A, RiseTarget::None, 0, 0, {}, 0},
        {"20 to 5: the linear leg, then the quartic", 20, 5, g.GetMoveDistance(20), RiseCase::C,
         RiseTarget::PlaceSpot, 1.468f, 5, {{t5 + 468, 0.468f, Ease::Linear}, {t5, 1, Ease::OutQuart}}, 0},
        {"9 to 5: the quartic only", 9, 5, g.GetMoveDistance(9), RiseCase::C, RiseTarget::PlaceSpot, 1, 5,
         {{t5, 1, Ease::OutQuart}}, 0},
        {"40 to 2: a second of linear scroll, then the sine", 40, 2, g.GetMoveDistance(40), RiseCase::D,
         RiseTarget::PlaceSpot, 2, 4, {{468, 1, Ease::Linear}, {0, 1, Ease::OutSine}}, 0},
        {"8 to 2: no linear leg, the podium's distance as the time", 8, 2, g.GetMoveDistance(8), RiseCase::D,
         RiseTarget::PlaceSpot, podiumWait, 4, {{0, 0, Ease::Linear}, {0, podiumWait, Ease::OutSine}}, 0},
    };
    // These three checks hold the geometry the table relies on. From 40 more than 1000 is left
    // before the last 468, which gives the full second; 8 lies within those 468, so its linear leg
    // takes no time; and 98 is at or past 104 - 7 = 97, too near the end to be centred.
    ASSERT_GT(g.GetMoveDistance(40) - 468, 1000);
    ASSERT_LT(g.GetMoveDistance(8), 468);
    ASSERT_GE(98, 104 - 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const rank::RisePlan plan = rank::PlanRise(g, c.o, c.n, c.scroll, podiumWait);
        EXPECT_EQ(plan.kind, c.kind);
        EXPECT_EQ(plan.target, c.target);
        EXPECT_FLOAT_EQ(plan.copyTime, c.copyTime);
        EXPECT_EQ(plan.countTo, c.countTo);
        EXPECT_FLOAT_EQ(plan.wait, c.wait);
        // The sizes must agree before the legs are compared one by one, or the loop would read
        // past the plan's end.
        ASSERT_EQ(plan.legs.size(), c.legs.size());
        for (std::size_t i = 0; i < c.legs.size(); ++i) {
            EXPECT_FLOAT_EQ(plan.legs[i].to, c.legs[i].to) << i;
            EXPECT_FLOAT_EQ(plan.legs[i].time, c.legs[i].time) << i;
            EXPECT_EQ(plan.legs[i].ease, c.legs[i].ease) << i;
        }
    }
    // The landing: a world unit is 100 canvas units, covered at 1.5 a second.
    EXPECT_FLOAT_EQ(rank::LandingTime(1.464f), 0.976f);
}

// Sets up a player who has risen since the last visit, and checks the board that a finished rise
// must leave behind.
class RankRiseTest : public RankScreenTest {
protected:
    // The player now at `now`, last shown at `old`.
    void RoseFrom(int old, int now) {
        RunningBoard();
        // Equal bounds leave no draw, so the player is pinned to exactly this place.
        Rank().KeepPlayerRank(now, now);
        ASSERT_EQ(SelfPlace(), now);
        // The opening compares PreRankIndex with the present place, and a higher old number means
        // a rise. It is set after the pin, so that nothing in the pin can overwrite it.
        Record().PreRankIndex = old;
        Record().LastShowRankIndex = old;
    }
    // Checks before each step and once more at the end, so a state that already holds costs no
    // time. Unlike the frame stepper's own StepUntil, it goes through Step and so updates the
    // managers too.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (done()) return true;
            Step(0.05f);
        }
        return done();
    }
    // A missing row reads as 0, the same as a row at rest, so waiting for a negative slide simply
    // goes on until the row exists.
    static float SlideOf(RankListItem* row) { return row && row->_moveRoot ? row->_moveRoot->anchoredPosition().y : 0; }
    // After the rise: every row on screen shows its real place and record, the player's visible,
    // and the places synced.
    void ExpectSettled(RankUIPanel* panel, int now) {
        // Everything the rise put on for show must be gone: the touch block, the moving copy and
        // the podium's overlay rows. One left active would cover the real row beneath it.
        EXPECT_FALSE(panel->riseRunning());
        EXPECT_TRUE(panel->levelUpEnd());
        EXPECT_FALSE(panel->showRankUp());
        EXPECT_FALSE(panel->showLittleRank());
        EXPECT_EQ(Record().PreRankIndex, now);
        EXPECT_EQ(Record().LastShowRankIndex, now);
        EXPECT_EQ(Record().NowRankIndex, now);
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kIgnoreTouchPanel));
        EXPECT_FALSE(panel->_rankUpTransform->gameObject()->activeSelf());
        for (const auto& over : panel->_rankUpThreeRankListItems) EXPECT_FALSE(over->gameObject()->activeSelf());
        const auto& rows = Rank().GetRankShowDataList();
        int shown = 0;
        for (int place = 1; place <= 100; ++place) {
            // RowOfPlace gives null for a place that is not on screen. Those are passed over, and
            // the count below makes sure the loop did not pass by finding too few rows.
            RankListItem* row = panel->RowOfPlace(place);
            if (!row) continue;
            ++shown;
            EXPECT_EQ(row->GetIndex(), place);
            // Places count from 1 and the rows from 0, so place 5 is compared with rows[4].
            EXPECT_EQ(row->GetRankShowData().Id, rows[std::size_t(place - 1)].Id) << place;
            EXPECT_FLOAT_EQ(SlideOf(row), 0) << place;
            if (place < 4) {
                // A rise makes podium rows transparent while their overlays move; each one has to
                // be visible again.
                EXPECT_FLOAT_EQ(row->_bgCanvasGroup->alpha(), 1) << place;
            }
        }
        EXPECT_GT(shown, 3);
        RankListItem* self = panel->RowOfPlace(now);
        ASSERT_TRUE(self) << "the player's row is on screen";
        EXPECT_EQ(self->GetRankShowData().Id, -1);
        EXPECT_FLOAT_EQ(self->_bgCanvasGroup->alpha(), 1);
    }
};

// The old and new place of one rise. It is a different type from rank::RiseCase, which only the
// plan's test brings in, inside its own body.
struct RiseCase {
    int old, now;
};
// GoogleTest prints the parameter with this, so a failing case reads "60 to 20" rather than raw
// bytes.
std::ostream& operator<<(std::ostream& out, const RiseCase& c) {
    return out << c.old << " to " << c.now;
}
class RankRiseCaseTest : public RankRiseTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(RankRiseCaseTest, EndsOnTheRealBoardWithThePlayersRowShownAndThePlacesSynced) {
    const RiseCase c = GetParam();
    RoseFrom(c.old, c.now);
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    // The rise is still running after the second that Open steps, and the touch panel is up to
    // keep input out of it.
    EXPECT_TRUE(panel->riseRunning());
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(rank::kIgnoreTouchPanel));
    // Twelve seconds is only a limit for a rise that does not end; the wait stops as soon as it is
    // over.
    ASSERT_TRUE(StepUntil([&] { return !panel->riseRunning(); }, 12));
    ExpectSettled(panel, c.now);
    // The moving copy landed on the new place's number.
    ASSERT_TRUE(panel->_moveUpRankListItem);
    EXPECT_EQ(panel->_moveUpRankListItem->GetIndex(), c.now);
    // The board must be usable again after a rise: a close request that works shows that no state
    // of the rise still blocks it.
    panel->CheckReceiveAward();
    Step(1.0f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(rank::kRankPanel));
}

// From the list's middle (B1), near its end (B2), above the centre (A), onto the podium from the
// list (D) and within it, and from past the board's end.
INSTANTIATE_TEST_SUITE_P(Rises, RankRiseCaseTest,
                         ::testing::Values(RiseCase{60, 20}, RiseCase{99, 98}, RiseCase{6, 5}, RiseCase{20, 5},
                                           RiseCase{40, 2}, RiseCase{2, 1}, RiseCase{150, 60}));

TEST_F(RankRiseTest, TheNextOpeningShowsNoRiseOnlyTheCelebration) {
    RoseFrom(60, 20);
    RankUIPanel* panel = Open();
    // The first rise has to finish, since its end is what syncs the places. The second opening
    // then finds old and new place equal and has nothing to animate.
    ASSERT_TRUE(StepUntil([&] { return !panel->riseRunning(); }, 12));
    panel->CheckReceiveAward();
    Step(1.0f);
    panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->needShowRankUp());
    EXPECT_FALSE(panel->riseRunning());
    Step(0.2f);
    // The confetti went onto the player's row.
    EXPECT_TRUE(panel->_rankUpOverParticle->gameObject()->activeSelf());
    // As a child of the row, the confetti moves with it when the list scrolls.
    EXPECT_EQ(panel->_rankUpOverParticle->parent(), panel->RowOfPlace(20)->transform());
}

TEST_F(RankRiseTest, ARiseFromTheListOntoThePodiumMovesEveryonePassedDownARow) {
    RoseFrom(40, 2);
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    // The list scrolled to its top; the places from 4 up to the old one moved down a row, each
    // showing the record of the place below it: the old order.
    ASSERT_TRUE(StepUntil([&] { return SlideOf(panel->RowOfPlace(5)) <= -155.9f; }, 6));
    EXPECT_NEAR(panel->_scroller->ScrollPosition(), 0, 0.5f);
    EXPECT_TRUE(panel->showLittleRank());
    // A slide of -156 is one row down, so the row at place 4 now stands where place 5 belongs and
    // leaves a gap above it.
    EXPECT_FLOAT_EQ(SlideOf(panel->RowOfPlace(4)), -156);
    EXPECT_EQ(panel->RowOfPlace(5)->GetIndex(), 5);
    // Index 5 in the rows is the record now at place 6. Before the player came past from 40 to 2
    // that robot was fifth, so row 5 shows it to start from the old order.
    EXPECT_EQ(panel->RowOfPlace(5)->_otherNameText->text(), Rank().GetRankShowDataList()[5].Name);
    // Then the podium: the third place's row slides into the list, the second one step down.
    RankListItem* overThree = panel->_rankUpThreeRankListItems[2].get();
    // Overlay rows count from 0 like the podium's own: [2] is the third place, [1] the second.
    RankListItem* overTwo = panel->_rankUpThreeRankListItems[1].get();
    ASSERT_TRUE(StepUntil([&] { return overTwo->gameObject()->activeSelf(); }, 3));
    EXPECT_TRUE(overThree->gameObject()->activeSelf());
    EXPECT_EQ(overTwo->GetIndex(), 2);
    // The real second row is transparent while its overlay is active; otherwise the same place
    // would be seen twice.
    EXPECT_FLOAT_EQ(panel->_topThreeRankListItems[1]->_bgCanvasGroup->alpha(), 0);
    ASSERT_TRUE(StepUntil([&] { return SlideOf(overThree) <= -155.9f; }, 1));
    // The second place moves down by the podium's own step of about 146, not by a list row's 156,
    // and is given longer than the third.
    ASSERT_TRUE(StepUntil([&] { return SlideOf(overTwo) <= -146.3f; }, 2));
    ASSERT_TRUE(StepUntil([&] { return !panel->riseRunning(); }, 6));
    ExpectSettled(panel, 2);
}

class RankShortRiseTest : public RankRiseTest, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(RankShortRiseTest, NeverScrollsTheList) {
    const RiseCase c = GetParam();
    RoseFrom(c.old, c.now);
    RankUIPanel* panel = Open();
    ASSERT_TRUE(panel->riseRunning());
    bool scrolled = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Looked at on every step and kept once true, because a scroll that ended halfway
            // would leave no trace when the rise is over.
            scrolled = scrolled || engine::Tween::IsTweening(panel->_scroller.get());
            return !panel->riseRunning();
        },
        12));
    EXPECT_FALSE(scrolled);
}

// The two kinds of rise whose plan has no scroll legs: one above the list's centre, one too near
// its end.
INSTANTIATE_TEST_SUITE_P(Rises, RankShortRiseTest, ::testing::Values(RiseCase{6, 5}, RiseCase{99, 98}));

}  // namespace
}  // namespace tessavel::testing
