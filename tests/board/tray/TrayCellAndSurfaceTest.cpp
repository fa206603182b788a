// The tray's cells and touch surface: what a cell draws (its cell of the piece atlas, or the unit
// template) and how it is turned, the long press that grows its cell, and the gestures that must
// not give a piece (a drag downward, a drag under the input lock). The click particle in the tray
// and the cell a press finds by the pointer's position run for both kinds in TrayBoxKindsTest.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TrayFixture.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/DragGesture.h"
#include "engine/render/Screen.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;

class TrayCellTest : public TrayFixture {};

TEST_F(TrayCellTest, ACellDrawsItsAtlasCellOrItsUnitTemplateTurnedAsItsRecordSays) {
    struct Case {
        const char* name;
        bool unitTemplate;
    };
    for (Case c : {Case{"atlas", false}, Case{"unit template", true}}) {
        SCOPED_TRACE(c.name);
        gdm().KeepGameData.UseUnitPieceTemplate = c.unitTemplate;
        ASSERT_NE(BuildTray(), nullptr);
        // Tray entry 2 is cell (2, 0) of the 3 x 3 grid; turned a quarter.
        const PieceMaskData t = (*level()->CurrInBoxPieceData)[2];
        ASSERT_EQ(t.Pos, Vector2(2, 0));
        level()->LevelGameSaveData->PieceDataMap->at(t.Pos).CurPieceDirection = 90;
        box->ReloadData(false, 0, false);
        PieceInBoxCell* cell = box->VisibleCell(2);
        ASSERT_NE(cell, nullptr);
        if (c.unitTemplate) {
            EXPECT_NE(dynamic_cast<JigsawPieceGraphic*>(cell->refIcon()), nullptr);
            EXPECT_EQ(cell->iconRawImage(), nullptr);
        } else {
            ASSERT_NE(cell->iconRawImage(), nullptr);
            EXPECT_EQ(cell->refIcon(), cell->iconRawImage());
            const engine::Rect uv = cell->iconRawImage()->uvRect();
            EXPECT_NEAR(uv.x, 2.0f / 3, 1e-5f);
            EXPECT_NEAR(uv.y, 0.0f, 1e-5f);
            EXPECT_NEAR(uv.width, 1.0f / 3, 1e-5f);
            EXPECT_NEAR(uv.height, 1.0f / 3, 1e-5f);
        }
        EXPECT_NEAR(cell->rectIcon->localEulerAngles().z, 90, 1e-2f);
        // Drawn at the tray's cell scale.
        EXPECT_NEAR(cell->offsetRoot->localScale().x, box->pieceSize / PieceInBoxCell::kDesignSize, 1e-5f);
        // A reused cell keeps nothing of its previous index: the one at index 0 is upright.
        EXPECT_NEAR(box->VisibleCell(0)->rectIcon->localEulerAngles().z, 0, 1e-2f);
        Leave();
        engine::DestroyImmediate(box->transform()->parent()->parent()->parent()->parent()->gameObject());
        frames_.Step();
    }
}

// Which cells a piece is pulled out of: TrayBoxKindsTest, for both kinds.
TEST_F(TrayCellTest, ACellIsThePieceSizeWideWhileALevelIsInPlay) {
    ASSERT_NE(BuildTray(), nullptr);
    EXPECT_FLOAT_EQ(GameTools::GetPieceWidthInPieceBox(5, 250), 250);
    Leave();
    EXPECT_FLOAT_EQ(GameTools::GetPieceWidthInPieceBox(5, 250), 0) << "no level";
}

class TraySurfaceTest : public TrayFixture {
protected:
    void SetUp() override {
        TrayFixture::SetUp();
        press = EventManager::ValueHandler<int>::From([this](const int& i) { presses.push_back(i); });
        cancel = EventManager::ValueHandler<int>::From([this](const int& i) { cancels.push_back(i); });
        EventManager::Instance().RegisterEvent(EventName::LongPressPiece, press);
        EventManager::Instance().RegisterEvent(EventName::CancelLongPressPiece, cancel);
    }
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent(EventName::LongPressPiece, press);
        EventManager::Instance().UnRegisterEvent(EventName::CancelLongPressPiece, cancel);
        TrayFixture::TearDown();
    }
    EventManager::ValueHandler<int> press, cancel;
    std::vector<int> presses, cancels;
};

TEST_F(TraySurfaceTest, ALongPressGrowsTheCellAndItsReleaseShrinksIt) {
    ASSERT_NE(BuildTray(), nullptr);
    const Vector2 at = ScreenOf(box->VisibleCell(1)->transform());
    Finger(at, true);
    EXPECT_EQ(presses, std::vector<int>{1});
    EXPECT_NEAR(box->VisibleCell(1)->transform()->localScale().x, 1.1f, 1e-5f);
    Finger(at, false);
    EXPECT_EQ(cancels, std::vector<int>{1});
    EXPECT_NEAR(box->VisibleCell(1)->transform()->localScale().x, 1.0f, 1e-5f);
    // The list moved on under the finger: the cancel still shrinks the cell that grew.
    Finger(at, true);
    PieceInBoxCell* grown = box->VisibleCell(1);
    ASSERT_NEAR(grown->transform()->localScale().x, 1.1f, 1e-5f);
    EventManager::Instance().FireValueEvent(EventName::CancelLongPressPiece, 3);
    EXPECT_NEAR(grown->transform()->localScale().x, 1.0f, 1e-5f);
    Finger(at, false);
    // A grown cell given another entry (scrolled away and reused) comes back at its normal size.
    Finger(at, true);
    grown = box->VisibleCell(1);
    ASSERT_NEAR(grown->transform()->localScale().x, 1.1f, 1e-5f);
    grown->SetData(box->VisibleCell(2)->data, box->pieceSize / PieceInBoxCell::kDesignSize);
    EXPECT_NEAR(grown->transform()->localScale().x, 1.0f, 1e-5f);
    Finger(at, false);
    // Out of range indices are ignored.
    EventManager::Instance().FireValueEvent(EventName::LongPressPiece, 40);
    EventManager::Instance().FireValueEvent(EventName::LongPressPiece, -1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box->VisibleCell(i)->transform()->localScale().x, 1.0f, 1e-5f);
}

// A piece pulled out of a cell hovers above the finger; whether it is over the tray is told by
// where the finger holds it, so a finger that leaves the tray and comes back over a cell takes the
// piece back into the tray, and one that lets go above the tray leaves it on the board.
TEST_F(TraySurfaceTest, APulledPieceIsOverTheTrayWhileTheFingerIs) {
    struct Case {
        const char* name;
        std::vector<float> path;  // the finger's rise above the cell's middle, step by step
        bool backInTray;
    };
    const Case cases[] = {
        {"a little up, back over the cell", {60, 80, 40, 0}, true},
        {"above the tray and back over the cell", {60, 160, 240, 160, 80, 0}, true},
        {"let go above the tray", {60, 160, 240, 320}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(BuildTray(), nullptr);
        const size_t inTray = level()->CurrInBoxPieceData->size();
        const Vector2 at = ScreenOf(box->VisibleCell(1)->transform());
        Finger(at, true);
        bool wentOut = false;
        for (float rise : c.path) {
            Finger(at + Vector2(0, rise), true);
            frames_.StepSeconds(0.25f);
            ASSERT_TRUE(DragGesture::Current().Grid.Dragged);
            if (rise > 200) {
                EXPECT_FALSE(DragGesture::Current().Grid.AllIn) << "the finger is above the tray at " << rise;
                wentOut = true;
            }
        }
        Finger(at + Vector2(0, c.path.back()), false);
        frames_.StepSeconds(1.0f);
        EXPECT_EQ(level()->CurrInBoxPieceData->size(), c.backInTray ? inTray : inTray - 1);
        EXPECT_TRUE(wentOut || c.path.back() < 100);
        Leave();
        engine::DestroyImmediate(box->transform()->parent()->parent()->parent()->parent()->gameObject());
        frames_.Step();
    }
}

TEST_F(TraySurfaceTest, DownwardOrLockedDragsGiveNoPiece) {
    struct Case {
        const char* name;
        float dy;
        bool locked;
    };
    const Case cases[] = {
        {"60 units down", -60, false},
        {"100 units up under the input lock", 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(BuildTray(), nullptr);
        const Vector2 at = ScreenOf(box->VisibleCell(1)->transform());
        const float scrolled = box->scroller->ScrollPosition();
        if (c.locked) PlayInputLock(5.0f);
        Finger(at, true);
        for (int k = 1; k <= 4; ++k) Finger(at + Vector2(-20.0f * float(k), c.dy * float(k) / 4), true);
        EXPECT_FALSE(DragGesture::Current().Grid.Dragged);
        if (c.locked) {
            EXPECT_FLOAT_EQ(box->scroller->ScrollPosition(), scrolled) << "the tray does not scroll either";
        }
        Finger(at, false);
        Leave();
        engine::DestroyImmediate(box->transform()->parent()->parent()->parent()->parent()->gameObject());
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

class TrayResortTest : public TrayFixture {};

// Cells made within 0.5 s of a resort slide in from one screen to the right, 0.01 s apart;
// later ones appear at rest.
TEST_F(TrayResortTest, CellsSlideInOnlyDuringTheResortWindow) {
    ASSERT_NE(BuildTray(), nullptr);
    box->ReloadData(true, 0.7f, true);
    EXPECT_TRUE(box->resorting());
    EXPECT_FLOAT_EQ(box->scroller->ScrollPosition(), 0) << "a resort goes to the left end";
    EXPECT_EQ(Cells(4), "LLLL");
    frames_.StepSeconds(0.45f);
    EXPECT_TRUE(box->resorting());
    frames_.StepSeconds(0.1f);
    EXPECT_FALSE(box->resorting());
    EXPECT_EQ(Cells(4), "oooo") << "the slide-ins have landed";
    box->ReloadData(false, 0, true);
    EXPECT_EQ(Cells(4), "oooo");
    // The entry animation: the first ten visible slots slide in.
    EventManager::Instance().FireObjectEvent(EventName::PieceBoxInAnim, EventObject{});
    EXPECT_EQ(Cells(4), "LLLL");
    frames_.StepSeconds(0.6f);
    EXPECT_EQ(Cells(4), "oooo");
}

}  // namespace
}  // namespace tessavel::testing

namespace tessavel::testing {
namespace {

class TraySizeTest : public TrayFixture {};

// Phone screens get 250-unit cells and the tray's three ancestors sized to them; tablet-shaped
// screens keep the template's size.
TEST_F(TraySizeTest, PhoneCellsAre250AndTheAncestorsFollowTabletsKeepTheTemplates) {
    struct Case {
        const char* name;
        int width, height;
        float pieceSize;
    };
    for (Case c : {Case{"phone", 1080, 1920, 250}, Case{"tablet", 1536, 2048, PieceBox::kPadPieceSize}}) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        ASSERT_NE(BuildTray(), nullptr);
        EXPECT_FLOAT_EQ(box->pieceSize, c.pieceSize);
        EXPECT_FLOAT_EQ(box->scroller->GetCellPosition(1), c.pieceSize) << "the list's cells are that wide";
        // Each slot's plate stays inside its own cell, so neighbouring plates never overlap.
        const engine::RectTransform* plate = box->VisibleCell(0)->slotPlate.get();
        ASSERT_TRUE(plate);
        EXPECT_FLOAT_EQ(plate->rect().width, c.pieceSize - PieceInBoxCell::kSlotInset);
        EXPECT_FLOAT_EQ(plate->rect().height, c.pieceSize - PieceInBoxCell::kSlotInset);
        engine::Transform* band = box->transform()->parent();
        engine::Transform* frame = band->parent();
        engine::Transform* area = frame->parent();
        if (c.pieceSize == 250) {
            EXPECT_FLOAT_EQ(area->gameObject()->GetComponent<engine::LayoutElement>()->minHeight(), 251);
            EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(frame)->rect().height, 250);
            EXPECT_FLOAT_EQ(band->gameObject()->GetComponent<engine::LayoutElement>()->minHeight(), 250);
            EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(band)->rect().height, 250);
        } else {
            EXPECT_FLOAT_EQ(area->gameObject()->GetComponent<engine::LayoutElement>()->minHeight(), -1)
                << "left as the template has it";
        }
        Leave();
        engine::DestroyImmediate(area->parent()->gameObject());
        frames_.Step();
    }
}

}  // namespace
}  // namespace tessavel::testing
