// The tray's reservation, driven by the events a drag sends, as scripts: a piece pulled out keeps
// its slot, moves it while dragged over the tray, gives it up above the band or on the board, and
// fills it when dropped back; a loose board piece dragged over the tray gets a slot; a forced put
// lands where it is dropped; the frame after the last finger releases the reservation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrayFixture.h"
#include "base/const/AppConst.h"
#include "engine/core/Debug.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

// Replays short scripts of tray calls and compares the tray they leave behind with an expected
// one. Each row of kScripts becomes one test: it builds the tray, passes the steps in order to
// Run, which calls the box directly or moves a simulated finger, and then checks both lists, the
// reservation, the drag index and the first four cells. Steps share the pulled-out piece through
// the fixture's dragged member, so PickUp has to come before the steps that use it. The outcome is
// compared once, after the last step.
struct Step {
    enum Op {
        PickUp,
        DragIn,
        DragInLoose,
        DragOut,
        Place,
        PlaceLoose,
        Remove,
        ForceRemove,
        Touch,
        Release,
        WaitUnlocked,
        Wait
    } op;
    // Read according to op: a data index for PickUp, a position in slots for DragIn, DragInLoose
    // and PlaceLoose, seconds for Wait. The other steps ignore it.
    float arg = 0;
};

struct Script {
    const char* name;
    bool withLoose;  // cell (2, 2) lies loose on the board ('?'), the others are A .. H
    std::vector<Step> steps;
    const char* order;
    char reserved;  // '-' for none
    // The box's dragInIndex after the last step, -1 for none. It can differ from the piece's place
    // in order: a drag to the end gives 9, one past the nine entries, while the piece itself
    // stands at index 8.
    int dragIn;
    const char* cells;  // the first four data indices (see TrayFixture::Cells)
};

// One row traced: B is pulled from index 1 and dragged to 2.5, inside slot 2. C moves left to
// index 1 and B's empty slot is now index 2, so the order is ACBDEFGHI and the cells read oLho.
const Script kScripts[] = {
    {"PullOutKeepsTheSlotWithItsCellEmpty", false, {{Step::PickUp, 1}}, "ABCDEFGHI", 'B', -1, "ohoo"},
    {"DraggingOneSlotRightSlidesTheCellOnItsLeft",
     false,
     {{Step::PickUp, 1}, {Step::DragIn, 2.5f}},
     "ACBDEFGHI",
     'B',
     2,
     "oLho"},
    {"DraggingOneSlotLeftSlidesTheCellOnItsRight",
     false,
     {{Step::PickUp, 2}, {Step::DragIn, 1.5f}},
     "ACBDEFGHI",
     'C',
     1,
     "ohRo"},
    {"StayingInOneSlotChangesNothing",
     false,
     {{Step::PickUp, 1}, {Step::DragIn, 1.5f}, {Step::DragIn, 1.2f}},
     "ABCDEFGHI",
     'B',
     1,
     "ohoo"},
    {"LeftOfTheFirstCellMeansTheEnd",
     false,
     {{Step::PickUp, 1}, {Step::DragIn, -0.1f}},
     "ACDEFGHIB",
     'B',
     9,
     "oooo"},
    {"OnACellBoundaryMeansTheEnd",
     false,
     {{Step::PickUp, 1}, {Step::DragIn, 3}},
     "ACDEFGHIB",
     'B',
     9,
     "oooo"},
    {"AboveTheBandTheSlotIsGivenUp",
     false,
     {{Step::PickUp, 1}, {Step::DragOut}},
     "ACDEFGHI",
     '-',
     -1,
     "oLLL"},
    {"DroppedBackItFillsItsSlot", false, {{Step::PickUp, 1}, {Step::Place}}, "ABCDEFGHI", '-', -1, "oooo"},
    {"DroppedOnTheBoardTheSlotGoes", false, {{Step::PickUp, 1}, {Step::Remove}}, "ACDEFGHI", '-', -1, "oLLL"},
    {"LeftOnTheBoardItIsForcedOutButKeepsItsReservation",
     false,
     {{Step::PickUp, 1}, {Step::ForceRemove}},
     "ACDEFGHI",
     'B',
     -1,
     "oLLL"},
    {"ALoosePieceOverTheTrayGetsASlot", true, {{Step::DragInLoose, 1.5f}}, "A?BCDEFGH", '?', 1, "ohRR"},
    {"ALoosePieceMovesItsSlotAlong",
     true,
     {{Step::DragInLoose, 1.5f}, {Step::DragInLoose, 3.5f}},
     "ABC?DEFGH",
     '?',
     3,
     "ooLh"},
    {"ALoosePieceLeavingTheBandTakesItsSlotAway",
     true,
     {{Step::DragInLoose, 1.5f}, {Step::DragOut}},
     "ABCDEFGH",
     '-',
     -1,
     "oLLL"},
    {"AForcedPutLandsWhereItIsDropped", true, {{Step::PlaceLoose, 2.5f}}, "AB?CDEFGH", '-', -1, "oooR"},
    {"AForcedPutPastTheEndIsAppended", true, {{Step::PlaceLoose, 40}}, "ABCDEFGH?", '-', -1, "oooo"},
    {"TheFrameAfterTheLastFingerReleasesTheReservation",
     false,
     {{Step::PickUp, 1}, {Step::Touch}, {Step::Release}, {Step::WaitUnlocked}},
     "ABCDEFGHI",
     '-',
     -1,
     "ohoo"},
    {"AndAMomentLaterEveryCellShowsItsPiece",
     false,
     {{Step::PickUp, 1}, {Step::Touch}, {Step::Release}, {Step::WaitUnlocked}, {Step::Wait, 0.15f}},
     "ABCDEFGHI",
     '-',
     -1,
     "oooo"},
};

class PieceBoxReservationTest : public TrayFixture, public ::testing::WithParamInterface<Script> {
protected:
    void Run(const Step& s) {
        LevelGameData* lv = level();
        // Looked up afresh for each step; only the loose steps need it, so only they assert it.
        Piece* loose = PieceAt({2, 2});
        switch (s.op) {
            case Step::PickUp:
                dragged = GameTools::CheckCreateDragPiece(int(s.arg));
                ASSERT_NE(dragged, nullptr);
                break;
            case Step::DragIn:
                box->OpenGap(PieceDragInData{SlotX(s.arg), dragged->TemplateData});
                break;
            case Step::DragInLoose:
                ASSERT_NE(loose, nullptr);
                box->OpenGap(PieceDragInData{SlotX(s.arg), loose->TemplateData});
                break;
            case Step::DragOut:
                box->CloseGap();
                break;
            case Step::Place:
                ASSERT_NE(dragged, nullptr);
                // Taken out of the board's table first, so the piece is not on the board and in
                // the tray at once.
                lv->PieceTable->erase(dragged->TemplateData.Pos);
                box->TakeBack(*dragged);
                break;
            case Step::PlaceLoose: {
                ASSERT_NE(loose, nullptr);
                // Over the tray content at that slot.
                engine::RectTransform* content = box->scrollPieceBox->content();
                // With no reservation to fill, the slot follows from where the piece lies, so it
                // is moved before TakeBack: 2.5 gives index 2, and 40, far past the eight entries,
                // appends.
                loose->transform()->SetPosition(content->TransformPoint({SlotX(s.arg), 0, 0}));
                lv->PieceTable->erase(loose->TemplateData.Pos);
                box->TakeBack(*loose);
                break;
            }
            case Step::Remove:
                ASSERT_NE(dragged, nullptr);
                box->GiveUpSlot(*dragged);
                break;
            case Step::ForceRemove:
                ASSERT_NE(dragged, nullptr);
                // Unlike GiveUpSlot, this takes the piece off the lists but leaves the reservation
                // set, hence the 'B' its row still expects.
                box->ForgetEntry(*dragged);
                break;
            case Step::Touch:
                // PickUp calls the game code without a touch, so a finger has to go down here for
                // Release to have one to lift.
                Finger({5, 1915}, true);
                break;
            case Step::Release:
                Finger({5, 1915}, false);
                break;
            case Step::WaitUnlocked:
                // Waits out the input lock, then runs one more frame, after which the reservation
                // must be gone.
                ASSERT_TRUE(StepUntil([&] { return !lv->IsPlayAnim; }));
                frames_.Step();
                break;
            case Step::Wait:
                frames_.StepSeconds(s.arg);
                break;
        }
    }
    Piece* dragged = nullptr;
};

TEST_P(PieceBoxReservationTest, Script) {
    const Script& script = GetParam();
    const bool logOpen = AppConst::LogOpen;
    AppConst::LogOpen = true;
    std::vector<std::string> warnings;
    auto previous = engine::Debug::SetSink([&](engine::LogType t, std::string_view m) {
        // The message arrives as a view, so its text is copied to be searched after the steps.
        if (t == engine::LogType::Warning) warnings.emplace_back(m);
    });
    std::vector<std::pair<engine::Vector2, PieceSpec>> loose;
    if (script.withLoose) loose.push_back({{2, 2}, Loose({250, 250})});
    ASSERT_NE(BuildTray(loose), nullptr);
    ASSERT_EQ(Order(), script.withLoose ? "ABCDEFGH" : "ABCDEFGHI");
    for (const Step& s : script.steps) {
        Run(s);
        // A failed ASSERT in Run returns from Run only; without this check the remaining steps
        // would go on with a missing piece.
        if (HasFatalFailure()) break;
    }
    // Reached after a failed step too, because the loop breaks instead of returning.
    engine::Debug::SetSink(previous);
    AppConst::LogOpen = logOpen;

    EXPECT_EQ(Order(), script.order);
    // Every change of the shown list is mirrored in the list of every tray piece.
    std::string sorted = Order();
    // '?' sorts before the letters, so A?BCDEFGH has to match ?ABCDEFGH in the full list.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(AllOrder(), sorted);
    EXPECT_EQ(box->hasReservation() ? NameOf(box->pickOut().Pos) : '-', script.reserved);
    EXPECT_EQ(box->dragInIndex(), script.dragIn);
    EXPECT_EQ(Cells(4), script.cells);

    // The name's prefix decides whether one repair event and one warning are expected or none, so
    // a new forced-put row must start with AForcedPut.
    const bool forced = std::string(script.name).rfind("AForcedPut", 0) == 0;
    const std::vector<std::string> names = analytics.SentNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "PieceBoxRepairPiece"), forced ? 1 : 0);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) {
                                return w.find(PieceBox::kForcedPutWarning) != std::string::npos;
                            }),
              forced ? 1 : 0);
}

// The row's name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, PieceBoxReservationTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

}  // namespace
}  // namespace tessavel::testing
