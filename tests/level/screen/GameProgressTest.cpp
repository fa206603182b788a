// The level progress bar and its award panel on the composed game, over a list-puzzle level whose
// board starts loose: the milestone table, the counting, the display of a continued level, the
// award after the finger lifts, one panel per milestone of one update, the parked awards of an area
// lock, the back key and the last milestone.
#include <string>
#include <vector>

#include "board/core/AreaData.h"
#include "board/core/Piece.h"
#include "level/standin/LoadingStandIn.h"
#include "engine/input/Input.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/screen/GameProgress.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/ProgressOverUIPanel.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/UserData.h"

namespace tessavel::testing {
namespace {

// ---- The milestone table -------------------------------------------------------------------------

TEST(ProgressMilestonesTest, RowsParseIntoMilestonesAndShapedBoardsTakeTheirFixedCounts) {
    // The counts string fills all three count and award columns of the row. expectCounts is read
    // only when parses is true, so refused rows leave it empty.
    struct Case {
        const char* name;
        int id;
        const char* progress;
        const char* counts;
        bool shaped;
        bool parses;
        std::vector<int> expectCounts;
    };
    // The shaped rows pass counts that differ from their fixed ones: ID 0 comes in with "1,2" and
    // must give 24 and 24. That shows the table's values were replaced and not just read. The
    // first row also holds a space before 50, which the parser has to accept.
    const Case cases[] = {
        {"a grid row keeps its counts", 2, "25.5, 50,100", "9,18,36", false, true, {9, 18, 36}},
        {"shaped ID 0", 0, "50,100", "1,2", true, true, {24, 24}},
        {"shaped ID 1", 1, "50,100", "1,2", true, true, {40, 40}},
        {"shaped ID 2: 30 and 60", 2, "50,100", "1,2", true, true, {30, 60}},
        {"shaped other ID keeps the table", 5, "50,100", "7,8", true, true, {7, 8}},
        {"longer count list is cut to the milestones", 2, "50,100", "7,8,9", false, true, {7, 8}},
        {"a word where a number goes", 2, "50,x", "1,2", false, false, {}},
        {"an empty entry", 2, "50,,100", "1,2,3", false, false, {}},
        {"fewer counts than milestones", 2, "50,100", "1", false, false, {}},
        {"more milestones than the bar holds", 2, "1,2,3,4,5,6", "1,2,3,4,5,6", false, false, {}},
    };
    // Each case starts from a new row and an empty error text, so neither can carry over from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDifficultyData row;
        row.ID = c.id;
        row.Progress = c.progress;
        row.ProgressPieceCount = c.counts;
        row.ProgressNormalAward = c.counts;
        row.ProgressRotateAward = c.counts;
        std::string error;
        auto parsed = GameProgress::ParseMilestones(row, c.shaped, error);
        ASSERT_EQ(parsed.has_value(), c.parses) << error;
        // A refused row must say why in its error text. The continue also keeps the empty optional
        // from being dereferenced below.
        if (!parsed) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(parsed->PieceCount, c.expectCounts);
    }
    // The cases above give the three columns the same text and could not tell them apart. Here
    // each column has its own numbers, so reading one in place of another would show, and 25.5
    // shows that a percent keeps its fraction.
    LevelDifficultyData row;
    row.Progress = "25.5,100";
    row.ProgressNormalAward = "10,20";
    row.ProgressRotateAward = "15,25";
    row.ProgressPieceCount = "3,9";
    std::string error;
    auto parsed = GameProgress::ParseMilestones(row, false, error);
    ASSERT_TRUE(parsed);
    EXPECT_FLOAT_EQ(parsed->Progress[0], 25.5f);
    EXPECT_EQ(parsed->NormalAward, (std::vector<int>{10, 20}));
    EXPECT_EQ(parsed->RotateAward, (std::vector<int>{15, 25}));
}

// ---- On a level ----------------------------------------------------------------------------------

class ProgressTest : public LaunchTest {
protected:
    static constexpr int kLevel = 900001;

    void SetUp() override {
        LaunchTest::SetUp();
        // The option has to be set before Enter, because the level is loaded there and must start
        // with its loose board.
        LoadingStandIn::Options().newRecord = &LooseRecord;
        level = Enter(kLevel, LevelDifficultyType::Six);
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->LevelGameSaveData);
        // These are plain pointers that own nothing. Their order is the table's own iteration
        // order, and Place addresses pieces by their index in this list.
        for (auto& [cell, piece] : *level->PieceTable) pieces.push_back(piece.get());
        ASSERT_GE(pieces.size(), 8u);
        // Pieces still in the tray belong to the total as well, so placing every entry of pieces
        // need not fill the bar.
        total = int(level->PieceTable->size() + level->AllInBoxPieceData->size());
        // The handler captures this fixture, so it is kept in a member: TearDown needs the same
        // handler to unregister it before the fixture goes away.
        auto handler = EventManager::Handler::From([this](const EventObject&) { ++checkWins; });
        checkWinHandler_ = handler;
        EventManager::Instance().RegisterEvent(EventName::CheckWin, checkWinHandler_);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::CheckWin, checkWinHandler_);
        // The input device is shared by the whole process. A test that stops early with a finger
        // down would otherwise leave that finger to the next test.
        engine::Input::Device::CancelAll();
        LaunchTest::TearDown();
    }

    static LevelGameSaveData& record() { return *CurrentLevelGameData()->LevelGameSaveData; }
    static int Gold() { return GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold); }

    // Milestones at 2, 4 and `total` pieces, paying 10, 20 (rotation: 15, 25) and a last one.
    GameProgress* MakeBar() {
        // The percents are what the panel shows, while the piece counts decide when a milestone is
        // reached, so 10 percent can stand at 2 pieces. The row must be written before Init, which
        // reads it again.
        level->LevelDifficultyData.Progress = "10,20,100";
        level->LevelDifficultyData.ProgressNormalAward = "10,20,30";
        level->LevelDifficultyData.ProgressRotateAward = "15,25,35";
        level->LevelDifficultyData.ProgressPieceCount = "2,4," + std::to_string(total);
        // The in-level screen's own bar, read again with these milestones.
        auto* panel = dynamic_cast<GameScreenPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
        GameProgress* bar = panel ? panel->views().gameProgress : nullptr;
        if (!bar) {
            ADD_FAILURE() << "the in-level screen holds the progress bar";
            return nullptr;
        }
        frames_->Step(1.0f / 60.0f);
        bar->Init();
        return bar;
    }
    // Covers the indices from from up to but not including to. It only writes the state and tells
    // nobody, so the bar learns of the pieces through Update.
    void Place(size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) pieces[i]->LevelData->PieceState = int(PieceStateID::Complete);
    }
    // The event is posted, not fired, so callers step frames before they look at its effect.
    void Update() { EventManager::Instance().PostNameEvent(EventName::UpdateGameProgress, true); }
    // Looks the panel up anew on each call, because a pointer kept from earlier would dangle once
    // the panel has closed.
    static ProgressOverUIPanel* Panel() {
        UIPanel* p = UIManager::Instance().FindPanel(ProgressOverUIPanel::kPanelName);
        return p ? dynamic_cast<ProgressOverUIPanel*>(p) : nullptr;
    }
    // Until the award panel is open and set up.
    ProgressOverUIPanel* WaitPanel() {
        // A panel can be found by name before it has its award, so a positive award is what marks
        // it as set up. Null means the wait ran out, and callers assert on it.
        if (!StepUntil([] { return Panel() && Panel()->willGetAward() > 0; })) return nullptr;
        return Panel();
    }
    // Claims the open panel and waits until it is gone.
    void Claim() {
        // The asserts here leave only Claim, not the calling test. Waiting for the panel to go
        // matters because the next award's panel has the same name, and WaitPanel could otherwise
        // return the old one.
        ProgressOverUIPanel* panel = Panel();
        ASSERT_NE(panel, nullptr);
        panel->OnClaim();
        ASSERT_TRUE(StepUntil([] { return Panel() == nullptr; }));
    }

    LevelGameData* level = nullptr;
    std::vector<Piece*> pieces;
    int total = 0;
    int checkWins = 0;

private:
    EventManager::Handler checkWinHandler_;
};

TEST_F(ProgressTest, PlacedPiecesCountOneEachAndALooseGroupOfKCountsKMinusOne) {
    EXPECT_EQ(GameProgress::CountProgress(*level).Count, 0);
    EXPECT_EQ(GameProgress::CountProgress(*level).Total, total);
    Place(0, 1);
    EXPECT_EQ(GameProgress::CountProgress(*level).Count, 1) << "a placed piece";
    Piece* a = pieces[1];
    Piece* b = pieces[2];
    Piece* c = pieces[3];
    // Each link is entered on both pieces. The first placed piece gives 1 and the loose pair gives
    // 2 - 1, so the count is 2.
    a->AddNewJoinPiece(b);
    b->AddNewJoinPiece(a);
    EXPECT_EQ(GameProgress::CountProgress(*level).Count, 2) << "two loose pieces joined";
    b->AddNewJoinPiece(c);
    c->AddNewJoinPiece(b);
    // c was linked only with b, yet its list must hold the whole group of three. The count is then
    // 1 + (3 - 1) = 3.
    ASSERT_EQ(c->JointPieces().size(), 3u);
    EXPECT_EQ(GameProgress::CountProgress(*level).Count, 3) << "a third joined to them";
    Place(1, 4);
    EXPECT_EQ(GameProgress::CountProgress(*level).Count, 4) << "the group of three placed counts 3";
}

TEST_F(ProgressTest, AContinuedLevelShowsHandledMilestonesDoneAndPaysNothingAgain) {
    // Five pieces lie past the milestones at 2 and 4, and the record says they were handled up to
    // 5. Both are set before MakeBar so that Init already draws the two markers as done.
    Place(0, 5);
    record().OverPieceCount = 5;
    const int gold = Gold();
    GameProgress* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->_progressOverGameObjects[0]->gameObject()->activeSelf());
    EXPECT_TRUE(bar->_progressOverGameObjects[1]->gameObject()->activeSelf());
    EXPECT_TRUE(bar->_progressInProgressGameObjects[2]->gameObject()->activeSelf());
    EXPECT_FALSE(bar->_progressGameObjects[3]->gameObject()->activeSelf()) << "three markers only";
    EXPECT_EQ(bar->_progressText->GetText(), "5/" + std::to_string(total));
    // This update brings no new pieces. The three seconds leave time for a panel to open if a
    // handled milestone were taken as new.
    Update();
    StepSeconds(3.0f);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(level->ProgressOver);
}

// A milestone is paid as it is marked: its panel only shows the coins arriving, the claim pays
// nothing more and the back key takes nothing back.
TEST_F(ProgressTest, AMilestoneWaitsForTheFingerIsPaidAsItIsMarkedAndNeverAgain) {
    GameProgress* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    const int gold = Gold();
    // The finger must be down before the update, so that the award finds it there and stays in
    // pendingAwards.
    engine::Input::Device::SetFinger(0, {100, 100}, true);
    Place(0, 2);
    Update();
    StepSeconds(2.0f);
    EXPECT_EQ(Panel(), nullptr) << "a finger is on the screen";
    ASSERT_EQ(bar->pendingAwards().size(), 1u);
    engine::Input::Device::SetFinger(0, {100, 100}, false);
    ProgressOverUIPanel* panel = WaitPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->willGetAward(), 15) << "the level turns pieces: the rotation award";
    EXPECT_EQ(record().OverPieceCount, 2);
    EXPECT_EQ(Gold(), gold + 15) << "paid with the mark";
    EXPECT_NE(panel->_content->GetText().find("10%"), std::string::npos) << panel->_content->GetText();
    EXPECT_EQ(panel->_getCoins->GetText(), "+15");
    // Cleared after the payment, so that the event read below can only come from the claim.
    ComposedAnalytics().Clear();
    Claim();
    EXPECT_EQ(Gold(), gold + 15);
    EXPECT_EQ(LastEvent("puzzle_partcoins").at("pieces_num"), "36");

    // The next milestone's panel is closed with the back key: its coins stay paid, once.
    Place(2, 4);
    Update();
    panel = WaitPanel();
    ASSERT_NE(panel, nullptr);
    panel->OnKeyBack(1000);
    ASSERT_TRUE(StepUntil([] { return Panel() == nullptr; }));
    // The extra second would let a late second payment show. The two milestones together pay 15 +
    // 25 = 40.
    StepSeconds(1.0f);
    EXPECT_EQ(Gold(), gold + 40);
}

// The game killed with the award panel open: the files hold the coins and the milestone's mark
// together (before, the mark was written and the coins waited for the claim).
TEST_F(ProgressTest, WithTheAwardPanelOpenTheCoinsAndTheMarkAreOnDiskTogether) {
    MakeBar();
    const int gold = Gold();
    Place(0, 2);
    Update();
    ASSERT_NE(WaitPanel(), nullptr);
    // Payments finish some time after the panel opens, so the files are read only when none is in
    // flight.
    ASSERT_TRUE(StepUntil([] { return GameDataManager::Instance().paymentsInFlight() == 0; }));
    auto user = FileUtility::DeSerializeBinaryFromFile<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->GetItemCount(ItemType::Gold), gold + 15);
    // The coins and the mark live in two different files, the user's and this level's, and both
    // are read back from disk rather than from memory.
    auto board = FileUtility::DeSerializeBinaryFromFile<LevelGameSaveDataForSerializable>(
        FileConfig::GetLevelDataFilePersistentPath(kLevel, true));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->OverPieceCount, 2);
}

TEST_F(ProgressTest, MilestonesOfOneUpdateEachGetTheirPanelOneAfterTheOther) {
    MakeBar();
    const int gold = Gold();
    // Four pieces in one update pass the milestones at 2 and 4 together, so two awards are due at
    // once.
    Place(0, 4);
    Update();
    ProgressOverUIPanel* first = WaitPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->willGetAward(), 15);
    StepSeconds(1.0f);
    EXPECT_EQ(Panel(), first) << "the second award waits for the first panel";
    EXPECT_EQ(first->willGetAward(), 15) << "and does not overwrite it";
    Claim();
    ProgressOverUIPanel* second = WaitPanel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->willGetAward(), 25);
    Claim();
    EXPECT_EQ(Gold(), gold + 40);
}

// A panel standing for the area-complete panel while it is open.
class AreaCompleteStandIn final : public UIPanel {};

TEST_F(ProgressTest, AwardsParkedWhileTheAreaPanelIsUpAddUpAndShowWhenItHasClosed) {
    ASSERT_TRUE(level->AreaData);
    engine::AssetStore::Instance().RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + GameProgress::kAreaCompletePanel, [](engine::Transform* parent) {
            auto* go = engine::GameObject::CreateWith<engine::RectTransform>(GameProgress::kAreaCompletePanel, parent);
            go->AddComponent<AreaCompleteStandIn>();
            return go;
        });
    MakeBar();
    const int gold = Gold();
    // The lock and the open area panel must both be in place before the update, since they make
    // the awards go to the level's waiting slot instead of a panel.
    level->AreaData->SetLockArea(true);
    ASSERT_NE(UIManager::Instance().ShowPanel(GameProgress::kAreaCompletePanel, {}, false), nullptr);
    Place(0, 4);
    Update();
    StepSeconds(3.0f);
    EXPECT_EQ(Panel(), nullptr) << "both awards wait for the area panel";
    ASSERT_TRUE(level->WaitShowGameProgressAwardData);
    // With the rotation awards this is 15 + 25, while the percent is not added up: 20 replaces 10.
    EXPECT_EQ(level->WaitShowGameProgressAwardData->GetCoinCount, 40) << "the two awards add up";
    EXPECT_FLOAT_EQ(level->WaitShowGameProgressAwardData->ShowProgress, 20.0f) << "the later percent";

    UIManager::Instance().RemovePanel(GameProgress::kAreaCompletePanel, {}, false);
    ASSERT_TRUE(StepUntil([] { return !UIManager::Instance().CheckPanelIsShow(GameProgress::kAreaCompletePanel); }));
    // The parked award is shown on this event. It is fired, not posted, so the slot can be checked
    // on the next line without stepping a frame.
    EventManager::Instance().FireNameEvent(EventName::ShowGameProgressAward);
    EXPECT_FALSE(level->WaitShowGameProgressAwardData) << "the slot is emptied";
    ProgressOverUIPanel* panel = WaitPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->willGetAward(), 40);
    Claim();
    EXPECT_EQ(Gold(), gold + 40);
    // Nothing is left to show a second time.
    EventManager::Instance().FireNameEvent(EventName::ShowGameProgressAward);
    StepSeconds(1.0f);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(ProgressTest, AFullBarChangesTheLastMarkerAfter02sSetsProgressOverAndAsksForTheWinCheck) {
    // Every piece on the board: the count can reach the total.
    level->AllInBoxPieceData->clear();
    // The last milestone stands at total, so total must be counted again before MakeBar writes it
    // into the row.
    total = int(pieces.size());
    GameProgress* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // Without this mark the jump to the full count would also pass the milestones at 2 and 4, and
    // their panels would open.
    record().OverPieceCount = 4;  // the first two milestones were handled before
    Place(0, pieces.size());
    Update();
    StepSeconds(1.0f);
    EXPECT_EQ(bar->current().Percent(), 100);
    // The delays add up to 0.5 + 0.2 + 2 × 0.2 = 1.1 s. ProgressOver is therefore still false
    // after 1.0 s and true after 1.2 s, although the count reads 100 percent already.
    EXPECT_FALSE(level->ProgressOver) << "0.5 s delay, 0.2 s wait, two 0.2 s steps";
    StepSeconds(0.2f);
    EXPECT_TRUE(level->ProgressOver);
    EXPECT_GE(checkWins, 1);
    EXPECT_TRUE(bar->_progressOverGameObjects[2]->gameObject()->activeSelf());
    StepSeconds(1.0f);
    // The row does list 35 coins for this milestone, so the missing panel comes from its being the
    // last one and not from an empty award.
    EXPECT_EQ(Panel(), nullptr) << "the last milestone pays nothing";
}

}  // namespace
}  // namespace tessavel::testing
