// The grid tray's magnet under stepped frames: which two pieces it takes with too few in the tray
// (the first loose board piece not home with its group; on a locked level the next area's first
// non-border tray piece), the combo 0.2 s after each pick, the ripple of each magnetized group at
// most two steps out and once per group, the last magnetized piece as the current one, one reload
// at the end keeping the scroll offset, and a run that stops with its tray. The two rightmost tray
// entries taken home run for both kinds in TrayBoxKindsTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TrayFixture.h"
#include "board/tray/TrayMagnet.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class TrayMagnetTest : public TrayFixture {
protected:
    void SetUp() override {
        TrayFixture::SetUp();
        keep().LockButtonClick = true;
    }
    static KeepGameData& keep() { return GameDataManager::Instance().KeepGameData; }
    int Combo() const { return level()->LevelGameSaveData->TempComboCount; }
    void Magnet() { EventManager::Instance().FireNameEvent(EventName::MagnetHint); }
    // Until the run has freed the buttons (a generous bound of game time).
    void RunToEnd() {
        for (int i = 0; i < 300 && keep().LockButtonClick; ++i) frames_.Step(0.1f);
        ASSERT_FALSE(keep().LockButtonClick) << "the run ended";
    }
    bool Home(Vector2 cell) const {
        Piece* p = PieceAt(cell);
        return p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete);
    }
    // Every cell of the 3 x 3 board but `tray` lies loose, far from home and from each other.
    static std::vector<std::pair<Vector2, PieceSpec>> LooseExcept(const std::vector<Vector2>& tray) {
        std::vector<std::pair<Vector2, PieceSpec>> loose;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                const Vector2 c{float(x), float(y)};
                if (std::find(tray.begin(), tray.end(), c) == tray.end())
                    loose.push_back({c, Loose({-900.0f + 400.0f * float(x), -900.0f - 400.0f * float(y)})});
            }
        return loose;
    }
    static bool BlinkShown(Piece* p) { return p && p->_imgBlink && p->_imgBlink->gameObject()->activeSelf(); }
};

TEST_F(TrayMagnetTest, ALongTrayKeepsItsScrollOffset) {
    ASSERT_TRUE(BuildTray({}, LevelDifficultyType::Six));
    const size_t n = level()->CurrInBoxPieceData->size();
    ASSERT_GT(box->scroller->ScrollSize(), 3000.0f);
    box->scroller->SetScrollPosition(2000.0f);
    const std::string before = Order();
    Magnet();
    RunToEnd();
    EXPECT_EQ(Order(), before.substr(0, n - 2));
    EXPECT_NEAR(box->scroller->ScrollPosition(), 2000.0f, 1.0f);
}

TEST_F(TrayMagnetTest, ATrayOfOneThenTheFirstLooseGroupNotHome) {
    // (0, 0) and (1, 0) joined and loose; the other loose pieces home already.
    std::vector<std::pair<Vector2, PieceSpec>> board;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const Vector2 c{float(x), float(y)};
            if (c == Vector2(2, 2)) continue;
            if (c == Vector2(0, 0))
                board.push_back({c, Loose({-800, -800}, true)});
            else if (c == Vector2(1, 0))
                board.push_back({c, Loose({-600, -800}, false, true)});
            else
                board.push_back({c, InState(PieceStateID::Complete)});
        }
    ASSERT_TRUE(BuildTray(board));
    ASSERT_EQ(Order(), "A");
    ASSERT_EQ(PieceAt({0, 0})->JointPieces().size(), 2u);
    const Vector2 lastJoined = PieceAt({0, 0})->JointPieces().begin()[1].first;
    Magnet();
    EXPECT_TRUE(Home({2, 2})) << "the tray piece on the first frame";
    EXPECT_FALSE(Home({0, 0}));
    frames_.Step();
    EXPECT_TRUE(Home({0, 0}) && Home({1, 0})) << "the group on the second";
    RunToEnd();
    EXPECT_TRUE(level()->CurrInBoxPieceData->empty());
    EXPECT_EQ(level()->CurrPiecePos, lastJoined) << "the group's last member";
    EXPECT_EQ(Combo(), 2) << "one per pick, not per piece";
}

TEST_F(TrayMagnetTest, TimelineOfTwoTrayPicksWithoutGroups) {
    ASSERT_TRUE(BuildTray(LooseExcept({{0, 0}, {2, 2}})));
    ASSERT_EQ(Order(), "AB");
    Magnet();  // frame 0
    EXPECT_EQ(Order(), "A");
    EXPECT_TRUE(Home({2, 2}));
    // Frames of 1/60 s: when each pick, each combo and the end came.
    std::vector<int> picks{0}, combos;
    int end = -1;
    size_t shown = level()->CurrInBoxPieceData->size();
    for (int frame = 1; frame <= 120 && end < 0; ++frame) {
        frames_.Step();
        for (; shown > level()->CurrInBoxPieceData->size(); --shown) picks.push_back(frame);
        while (int(combos.size()) < Combo()) combos.push_back(frame);
        if (!keep().LockButtonClick) end = frame;
        if (end < 0) {
            EXPECT_EQ(box->Data.size(), 2u) << "the picks do not reload the tray";
        }
    }
    ASSERT_EQ(picks, (std::vector<int>{0, 1})) << "frame 0 and frame 1";
    EXPECT_TRUE(Home({0, 0}));
    ASSERT_EQ(combos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(::testing::Message() << "combo " << i);
        // 0.2 s after its pick, to the frame the delayed tasks see it in.
        EXPECT_GE(combos[size_t(i)] - picks[size_t(i)], 12);
        EXPECT_LE(combos[size_t(i)] - picks[size_t(i)], 13);
    }
    // The 0.5 s wait starts on frame 2; the end step follows it.
    EXPECT_GE(end, 2 + 30);
    EXPECT_LE(end, 2 + 31);
    EXPECT_TRUE(box->Data.empty()) << "one reload at the end";
    EXPECT_EQ(level()->CurrPiecePos, Vector2(0, 0));
}

TEST_F(TrayMagnetTest, ARunStopsWithItsTrayTheCombosStillLand) {
    ASSERT_TRUE(BuildTray(LooseExcept({{0, 0}, {2, 2}})));
    Magnet();
    box->gameObject()->SetActive(false);
    frames_.StepSeconds(2.0f, 0.1f);
    EXPECT_TRUE(Home({2, 2}));
    EXPECT_FALSE(Home({0, 0})) << "no second pick";
    EXPECT_EQ(Combo(), 1);
    EXPECT_TRUE(keep().LockButtonClick) << "the end step did not run";
}

TEST_F(TrayMagnetTest, ASecondMagnetDuringARunStartsASecondRun) {
    ASSERT_TRUE(BuildTray(LooseExcept({{1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})));
    Magnet();
    Magnet();
    RunToEnd();
    EXPECT_EQ(Order(), "A");
    EXPECT_EQ(Combo(), 4);
}

TEST_F(TrayMagnetTest, TheRippleReachesTwoStepsAndMarksWhatItReached) {
    // A loose group bent round a corner: (0, 0) - (1, 0) - (2, 0) - (2, 1).
    ASSERT_TRUE(BuildTray({{{0, 0}, Loose({-800, -800}, true)},
                           {{1, 0}, Loose({-600, -800}, true, true)},
                           {{2, 0},
                            [] {
                                PieceSpec s = Loose({-400, -800}, false, true);
                                s.up = true;
                                return s;
                            }()},
                           {{2, 1}, [] {
                                PieceSpec s = Loose({-400, -600});
                                s.down = true;
                                return s;
                            }()}}));
    Piece* start = PieceAt({0, 0});
    ASSERT_EQ(start->JointPieces().size(), 4u);
    std::vector<engine::Ref<Piece>> done;
    traytools::MagnetRipple(*start, *level(), done);
    std::vector<Vector2> reached;
    for (auto& r : done) reached.push_back(r->Key());
    EXPECT_EQ(reached, (std::vector<Vector2>{{1, 0}, {2, 0}}));
    EXPECT_TRUE(BlinkShown(start) && BlinkShown(PieceAt({1, 0})) && BlinkShown(PieceAt({2, 0})));
    EXPECT_FALSE(BlinkShown(PieceAt({2, 1}))) << "three steps away";
    // From the other end the whole group but the far corner.
    done.clear();
    traytools::MagnetRipple(*PieceAt({2, 1}), *level(), done);
    reached.clear();
    for (auto& r : done) reached.push_back(r->Key());
    EXPECT_EQ(reached, (std::vector<Vector2>{{2, 0}, {1, 0}}));
}

// Difficulty Ten: 10 x 10 in two areas of 5 columns; area 1 (x 0..4) is locked and shows no tray
// piece: three of its pieces lie loose in one group, the rest home; area 2 waits in the tray.
class TrayMagnetFillTest : public TrayMagnetTest {
protected:
    bool BuildLocked() {
        std::vector<std::pair<Vector2, PieceSpec>> board;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 5; ++x) {
                const Vector2 c{float(x), float(y)};
                PieceSpec s = InState(PieceStateID::Complete);
                if (y == 9 && x <= 2) {
                    s = Loose({-900.0f + 60.0f * float(x), -900});
                    s.right = x < 2;
                    s.left = x > 0;
                }
                board.push_back({c, s});
            }
        if (!BuildTray(board, LevelDifficultyType::Ten)) return false;
        level()->AreaData->SetLockArea(true);
        level()->AreaData->SetLockAreaIndex(1);
        level()->SetPieceAreaType(PieceAreaType::Single, true, false, false);
        frames_.Step();
        return level()->CurrInBoxPieceData->empty() && level()->AllInBoxPieceData->size() == 50;
    }
    static bool Listed(const std::vector<PieceMaskData>& list, Vector2 cell) {
        return std::any_of(list.begin(), list.end(), [&](const PieceMaskData& t) { return t.Pos == cell; });
    }
};

TEST_F(TrayMagnetFillTest, AnEmptyTrayTakesTheGroupThenOneInnerPieceOfTheNextArea) {
    // The second case refills the shown list with every tray piece while the run waits between its
    // picks, as the tray showing all pieces under a lock does: the fill's piece leaves it too.
    for (bool showAll : {false, true}) {
        SCOPED_TRACE(showAll ? "the tray shows every piece" : "the tray shows the locked area");
        ASSERT_TRUE(BuildLocked());
        ASSERT_EQ(PieceAt({0, 9})->JointPieces().size(), 3u);
        keep().LockButtonClick = true;
        Magnet();
        EXPECT_TRUE(Home({0, 9}) && Home({1, 9}) && Home({2, 9})) << "the group on the first pick";
        frames_.Step();
        if (showAll)
            level()->ReCalculateCurrInBoxPieceData(*level()->CurrInBoxPieceData, PieceAreaType::All,
                                                   PieceBorderType::All);
        frames_.Step();
        // The first tray entry of area 2 that is not on the board's frame: row 1, column 5.
        const Vector2 taken(5, 1);
        EXPECT_TRUE(Home(taken));
        EXPECT_FALSE(Listed(*level()->AllInBoxPieceData, taken));
        EXPECT_FALSE(Listed(*level()->CurrInBoxPieceData, taken)) << "on the board, not in the tray";
        EXPECT_EQ(level()->AllInBoxPieceData->size(), 49u) << "one piece only";
        EXPECT_FALSE(Home({5, 0})) << "a frame piece is passed over";
        RunToEnd();
        EXPECT_EQ(level()->CurrPiecePos, taken);
        EXPECT_EQ(Combo(), 2) << "the group's pick and the fill's";
        if (showAll) {
            EXPECT_EQ(level()->CurrInBoxPieceData->size(), 49u);
        }
    }
}

TEST(TrayMagnetReload, KeepsTheOffsetOrStartsAtTheLeftEnd) {
    struct Case {
        float offset, scrollSize, width;
        int gone;
        float want;
    };
    const Case cases[] = {
        {100, 1000, 250, 2, 0.2f},   // 100 of the 500 left to scroll
        {250, 1000, 250, 0, 0.25f},  // nothing gone
        {0, 500, 250, 2, 0.0f},      // nothing left to scroll: no division by zero
        {300, 400, 250, 2, 0.0f},    // less than nothing
        {600, 1000, 250, 2, 1.0f},   // past the new end
        {-50, 1000, 250, 1, 0.0f},   // a bounce past the left end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset << " of " << c.scrollSize << " less " << c.gone);
        EXPECT_FLOAT_EQ(traytools::MagnetReloadPosition(c.offset, c.scrollSize, c.width, c.gone), c.want);
    }
}

}  // namespace
}  // namespace tessavel::testing
