// What the demo's tray does alike on both piece kinds, driven by the scripted fingers: a drag that
// rises 40 units from a cell stays a scroll and the next unit pulls out exactly one piece under the
// cell, which gives its slot up above the tray and, dropped on its home, locks there (a shaped one
// joined to the placed frame piece beside it); a piece lifted and brought back down over the tray
// goes into the slot it was given; the tray scrolls and keeps moving after a quick swipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TrayDemoFixture.h"
#include "board/tray/PieceBoxShared.h"

namespace tessavel {
namespace {

using engine::Vector2;

template <class K>
class TrayDemoKindsE2ETest : public testing::TrayDemoFixture<K> {};

using DemoKinds = ::testing::Types<testing::GridTrayDemo, testing::ShapedTrayDemo>;
TYPED_TEST_SUITE(TrayDemoKindsE2ETest, DemoKinds);

TYPED_TEST(TrayDemoKindsE2ETest, FortyUnitsUpStaysAScrollTheNextPullsOutOnePieceThatLocksAtHome) {
    using K = TypeParam;
    LevelGameData* level = this->StartDemo();
    ASSERT_TRUE(level);
    this->ChooseFirstArea();
    auto* box = K::BoxOf(*level);
    ASSERT_TRUE(box);
    auto& tray = K::Curr(*level);
    ASSERT_FALSE(tray.empty()) << "the unplaced pieces start in the tray";
    // A piece on screen that locks when dropped on its home whatever the tray's drawn order: on
    // the grid a frame piece or one beside a piece home; for shaped pieces, one with a placed frame
    // piece among its links, its home well above the tray.
    int index = -1;
    std::string borderId;
    if constexpr (!K::kShaped) {
        for (int i = 0; i < int(tray.size()) && index < 0; ++i) {
            const auto& t = tray[size_t(i)];
            if (!box->VisibleCell(i)) continue;
            bool besideHome = false;
            for (Vector2 step : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)})
                if (auto* found = level->PieceTable->find(t.Pos + step); found && found->get())
                    besideHome = besideHome || found->get()->LevelData->PieceState == int(PieceStateID::Complete);
            if (t.IsBorder() || besideHome) index = i;
        }
        ASSERT_GE(index, 0);
    } else {
        // Its home well above the tray band, so that the finger holding the piece over it (the
        // piece hovers above the finger) is not over the tray, which would take the piece back.
        const float bandTop = this->ScreenOf(box->rectBox.get()).y + box->rectBox->rect().height * 0.5f;
        for (int i = 0; i < int(tray.size()) && index < 0; ++i) {
            const auto& t = tray[size_t(i)];
            if (!box->VisibleCell(i) || !t.linkIds || !t.LinkImagePoses) continue;
            const Vector2 home = engine::RectTransformUtility::WorldToScreenPoint(
                nullptr, level->ScaleRoot->TransformPoint({t.Pos.x, t.Pos.y, 0}));
            if (home.y < bandTop + 300) continue;
            for (size_t k = 0; k < t.LinkImagePoses->size(); ++k)
                if (auto* found = level->PieceTableForRound->find((*t.LinkImagePoses)[k]);
                    found && found->get()) {
                    index = i;
                    borderId = (*t.linkIds)[k];
                    break;
                }
        }
        ASSERT_GE(index, 0);
    }
    ASSERT_TRUE(box->VisibleCell(index));
    const typename K::Mask first = traytools::CopyTemplate(tray[size_t(index)]);
    const Vector2 start = this->ScreenOf(box->VisibleCell(index)->transform());
    const int onBoard = K::BoardPieces(*level);

    this->Finger(start, "down");
    this->Finger(start + Vector2(0, 20), "move");
    this->Finger(start + Vector2(0, 40), "move");
    EXPECT_FALSE(DragGesture::Current().template Of<typename K::P>().Dragged)
        << "40 units up is still a scroll";
    EXPECT_EQ(K::BoardPieces(*level), onBoard);
    this->Finger(start + Vector2(0, 41), "move");
    auto* piece = DragGesture::Current().template Of<typename K::P>().Dragged.get();
    ASSERT_TRUE(piece) << "the 41st unit pulls the piece out";
    if constexpr (K::kShaped) {
        EXPECT_EQ(piece->TemplateData.Id, first.Id);
    } else {
        EXPECT_EQ(piece->TemplateData, first);
    }
    EXPECT_EQ(K::BoardPieces(*level), onBoard + 1) << "exactly one piece";
    EXPECT_NEAR(this->ScreenOf(piece->transform()).x, start.x, 2.0f) << "under the cell";
    if constexpr (!K::kShaped) {
        EXPECT_NEAR(piece->transform()->localScale().x, box->TrayScale() * 1.2f, 1e-3f);
    }
    EXPECT_TRUE(box->hasReservation());
    this->Finger(start + Vector2(0, 60), "move");
    EXPECT_EQ(K::BoardPieces(*level), onBoard + 1) << "one gesture, one piece";

    // Above the tray it hovers over the finger and gives its slot up; dropped so that it lies on
    // its home, it locks.
    const Vector2 above = start + Vector2(0, K::kShaped ? 600 : 500);
    this->Finger(above, "move");
    this->Wait(20);
    EXPECT_EQ(this->IndexOf(*level, first), -1) << "above the tray it gives its slot up";
    const Vector2 hover = this->ScreenOf(piece->transform()) - above;
    const Vector2 target = this->HomeScreen(*level, piece) - hover;
    this->Finger(target, "move");
    this->Wait(15);
    this->Finger(target, "up");
    this->Wait(90);
    EXPECT_TRUE(this->Locked(piece));
    EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::Complete));
    EXPECT_EQ(this->IndexOf(*level, first), -1);
    EXPECT_EQ(this->AllCount(*level, first), 0);
    EXPECT_FALSE(box->hasReservation());
    if constexpr (K::kShaped) {
        ASSERT_TRUE(piece->LevelData->LinkIdList);
        const auto& links = *piece->LevelData->LinkIdList;
        EXPECT_NE(std::find(links.begin(), links.end(), borderId), links.end()) << "joined to " << borderId;
    }
}

TYPED_TEST(TrayDemoKindsE2ETest, APieceLiftedAndBroughtBackOverTheTrayGoesBackIntoIt) {
    using K = TypeParam;
    LevelGameData* level = this->StartDemo();
    ASSERT_TRUE(level);
    this->ChooseFirstArea();
    auto* box = K::BoxOf(*level);
    ASSERT_TRUE(box && box->VisibleCell(1) && box->VisibleCell(2));
    const typename K::Mask t = traytools::CopyTemplate(K::Curr(*level)[1]);
    const size_t count = K::Curr(*level).size();
    const Vector2 start = this->ScreenOf(box->VisibleCell(1)->transform());
    const Vector2 slot = this->ScreenOf(box->VisibleCell(2)->transform());
    this->Finger(start, "down");
    this->Finger(start + Vector2(0, 20), "move");
    this->Finger(start + Vector2(0, 41), "move");
    auto* piece = DragGesture::Current().template Of<typename K::P>().Dragged.get();
    ASSERT_TRUE(piece);
    const Vector2 key = piece->Key();
    const Vector2 above = start + Vector2(0, 600);
    this->Finger(above, "move");
    this->Wait(20);
    ASSERT_EQ(this->IndexOf(*level, t), -1) << "lifted above the tray";
    // A lifted piece hovers above the finger: the finger goes down below the slot, as near the
    // screen's edge as it takes, to bring the piece into the band.
    const float hover = this->ScreenOf(piece->transform()).y - above.y;
    const float limit = this->ScreenOf(box->rectBox.get()).y + box->rectBox->rect().height * 0.5f;
    ASSERT_LT(hover, limit) << "the band can be reached";
    const Vector2 down(slot.x, std::max(limit - hover - 20, 1.0f));
    this->Finger((above + down) * 0.5f, "move");
    this->Finger(down, "move");
    this->Wait(15);
    this->Finger(down + Vector2(3, 0), "move");
    this->Wait(15);
    const int reserved = this->IndexOf(*level, t);
    ASSERT_GE(reserved, 0) << "a slot is given while it is over the tray";
    EXPECT_TRUE(box->hasReservation());
    this->Finger(down + Vector2(3, 0), "up");
    this->Wait(30);
    if constexpr (K::kShaped) {
        EXPECT_FALSE(level->PieceTableForRound->contains(key)) << "off the board";
    } else {
        EXPECT_FALSE(level->PieceTable->contains(key)) << "off the board";
    }
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "its board object back in the pool";
    EXPECT_EQ(this->IndexOf(*level, t), reserved) << "in the slot it was given";
    EXPECT_EQ(K::Curr(*level).size(), count);
    EXPECT_EQ(level->LevelGameSaveData->PieceDataMap->at(key).PieceState, int(PieceStateID::InBox));
    auto* cell = box->VisibleCell(reserved);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->pieceShown()) << "the cell shows it flying in";
}

TYPED_TEST(TrayDemoKindsE2ETest, TheTrayScrollsAndKeepsGoingAfterAQuickSwipe) {
    using K = TypeParam;
    LevelGameData* level = this->StartDemo();
    ASSERT_TRUE(level);
    this->ChooseFirstArea();
    auto* box = K::BoxOf(*level);
    ASSERT_TRUE(box && box->VisibleCell(2));
    ASSERT_GT(box->scroller->ScrollSize(), 600.0f);
    const Vector2 from = this->ScreenOf(box->VisibleCell(2)->transform());
    testing::ScriptResult r =
        this->Play("drag " + this->Pixel(from) + " " + this->Pixel(from - Vector2(300, 0)) + " 6\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    const float released = box->scroller->ScrollPosition();
    EXPECT_GT(released, 200.0f) << "the tray followed the swipe";
    EXPECT_FALSE(DragGesture::Current().template Of<typename K::P>().Dragged)
        << "a sideways swipe pulls nothing out";
    this->Wait(10);
    EXPECT_GT(box->scroller->ScrollPosition(), released + 20.0f) << "the fling carries it on";
    this->Wait(240);
    const float rest = box->scroller->ScrollPosition();
    this->Wait(10);
    EXPECT_NEAR(box->scroller->ScrollPosition(), rest, 0.5f) << "and it comes to rest";
    EXPECT_LE(rest, box->scroller->ScrollSize() + 0.5f);
}

}  // namespace
}  // namespace tessavel
