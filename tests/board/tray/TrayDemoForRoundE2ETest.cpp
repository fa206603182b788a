// `tessavel --demo round` with its tray, driven by the scripted fingers: the frame pieces start
// placed and every other piece in the shaped tray; a piece pulled out of its cell and dropped on
// its home joins the placed frame piece beside it and locks; a piece pulled out, lifted and
// brought back down over the tray goes back into it; the board split into areas opens on its first
// area under that area's mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/testing/GameScript.h"
#include "board/core/AreaData.h"
#include "board/core/DragGesture.h"
#include "board/core/JigsawMain.h"
#include "board/drag/DragFixture.h"
#include "level/standin/LoadingStandIn.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/view/GameViewForRound.h"
#include "demos/BoardDemo.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel {
namespace {

using engine::Vector2;

class TrayDemoForRoundE2ETest : public testing::DragFixture {
protected:
    bool CountsGridJoinTests() const override { return false; }
    void SetUp() override {
        DragFixture::SetUp();
        // The builder cuts each piece's texture through its mask, as in the game.
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        DragFixture::TearDown();
        JigsawMain::ResetForTests();
    }
    LevelGameData* StartDemo(int difficulty = 0) {
        int built = -1;
        BuildBoardDemo({.round = true,
                        .difficulty = difficulty,
                        .atlas = false,
                        .rotate = false,
                        .tray = true,
                        .ready = nullptr,
                        .done = [&](bool ok) { built = ok ? 1 : 0; }});
        EXPECT_TRUE(StepUntilBuilt(built));
        EXPECT_EQ(built, 1);
        frames_.StepFrames(3);
        return CurrentLevelGameData();
    }
    testing::ScriptResult Play(const std::string& text) {
        return testing::GameScript::Parse(text, "round-tray-demo.script").Run(frames_.clock());
    }
    static std::string Pixel(Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kScreenHeight - screen.y)));
    }
    void Finger(Vector2 screen, const char* what) {
        testing::ScriptResult r = Play(std::string("finger 0 ") + Pixel(screen) + " " + what + "\n");
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    void Wait(int frames) {
        testing::ScriptResult r = Play("wait " + std::to_string(frames) + "\n");
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    static Vector2 HomeScreen(LevelGameData& level, PieceForRound* piece) {
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, level.ScaleRoot->TransformPoint(piece->GetCompletePosition()));
    }
    static int IndexOf(LevelGameData& level, const std::string& id) {
        const auto& tray = *level.CurrInBoxPieceDataForRound;
        for (int i = 0; i < int(tray.size()); ++i)
            if (tray[size_t(i)].Id == id) return i;
        return -1;
    }
    // A board split into areas opens with the area choice over it, which keeps the tray from
    // touches until an area is picked: the player taps the first one.
    void ChooseFirstArea() {
        if (!engine::GameObject::Find("AreaOverlay/Area_1")) return;
        testing::ScriptResult r = Play("tap @AreaOverlay/Area_1\nwait 40\n");
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    // Pulls the piece of cell `index` out: 41 units up from the cell.
    PieceForRound* PullOut(LevelGameData&, Vector2 start) {
        Finger(start, "down");
        Finger(start + Vector2(0, 20), "move");
        Finger(start + Vector2(0, 41), "move");
        return DragGesture::Current().Shaped.Dragged.get();
    }
};

TEST_F(TrayDemoForRoundE2ETest, TheFrameStartsPlacedAndTheRestInTheShapedPanelsTray) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level && level->IsRound());
    EXPECT_TRUE(UIManager::Instance().FindPanel(GameForRoundUIPanel::kPanelName));
    PieceBoxForRound* box = level->PieceBoxForRound.get();
    ASSERT_TRUE(box);
    ASSERT_FALSE(level->CurrInBoxPieceDataForRound->empty());
    for (const auto& t : *level->CurrInBoxPieceDataForRound) EXPECT_FALSE(t.IsBorder()) << t.Id;
    for (auto& [key, ref] : *level->PieceTableForRound) {
        ASSERT_TRUE(ref.get());
        EXPECT_TRUE(ref->TemplateData.IsBorder()) << ref->TemplateData.Id;
        EXPECT_EQ(ref->LevelData->PieceState, int(PieceStateID::Complete)) << ref->TemplateData.Id;
    }
    ASSERT_TRUE(box->VisibleCell(0) && box->VisibleCell(1));
    EXPECT_NEAR(ScreenOf(box->VisibleCell(1)->transform()).x - ScreenOf(box->VisibleCell(0)->transform()).x,
                230.0f, 1.0f);
    EXPECT_FALSE(level->AreaData && level->AreaData->LockArea()) << "a board of one area is never locked";
}

TEST_F(TrayDemoForRoundE2ETest, TheBoardSplitIntoAreasOpensOnItsFirstAreaUnderItsMask) {
    LevelGameData* level = StartDemo(2);
    ASSERT_TRUE(level && level->AreaData);
    frames_.StepFrames(10);
    EXPECT_TRUE(level->AreaData->LockArea());
    EXPECT_EQ(level->AreaData->GetLockAreaIndex(), 1);
    auto* view = level->GameViewTransform->gameObject()->GetComponent<GameViewForRound>();
    ASSERT_TRUE(view && view->areaMask());
    EXPECT_TRUE(view->areaMask()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(view->areaMask()->texture()) << "Area/2_1_l";
    // The tray holds the area's pieces only: B and C.
    ASSERT_FALSE(level->CurrInBoxPieceDataForRound->empty());
    for (const auto& t : *level->CurrInBoxPieceDataForRound)
        EXPECT_TRUE(t.Id[0] == 'B' || t.Id[0] == 'C') << t.Id;
}

TEST_F(TrayDemoForRoundE2ETest, APiecePulledOutAndDroppedHomeJoinsThePlacedFrameAndLocks) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    ChooseFirstArea();
    PieceBoxForRound* box = level->PieceBoxForRound.get();
    ASSERT_TRUE(box);
    // A piece on screen with a placed frame piece among its links.
    int index = -1;
    std::string borderId;
    for (int i = 0; i < int(level->CurrInBoxPieceDataForRound->size()) && index < 0; ++i) {
        const auto& t = (*level->CurrInBoxPieceDataForRound)[size_t(i)];
        if (!box->VisibleCell(i) || !t.linkIds || !t.LinkImagePoses) continue;
        for (size_t k = 0; k < t.LinkImagePoses->size(); ++k)
            if (auto* found = level->PieceTableForRound->find((*t.LinkImagePoses)[k]);
                found && found->get()) {
                index = i;
                borderId = (*t.linkIds)[k];
                break;
            }
    }
    ASSERT_GE(index, 0);
    const std::string id = (*level->CurrInBoxPieceDataForRound)[size_t(index)].Id;
    const Vector2 start = ScreenOf(box->VisibleCell(index)->transform());
    PieceForRound* piece = PullOut(*level, start);
    ASSERT_TRUE(piece) << "the 41st unit pulls the piece out";
    EXPECT_EQ(piece->TemplateData.Id, id);
    EXPECT_NEAR(ScreenOf(piece->transform()).x, start.x, 2.0f) << "under the cell";
    EXPECT_TRUE(box->hasReservation());

    const Vector2 above = start + Vector2(0, 600);
    Finger(above, "move");
    Wait(20);
    EXPECT_EQ(IndexOf(*level, id), -1) << "above the tray it gives its slot up";
    const Vector2 target = HomeScreen(*level, piece) - (ScreenOf(piece->transform()) - above);
    Finger(target, "move");
    Wait(15);
    Finger(target, "up");
    Wait(90);
    EXPECT_EQ(piece->LevelData->PieceState, int(PieceStateID::Complete));
    ASSERT_TRUE(piece->LevelData->LinkIdList);
    const auto& links = *piece->LevelData->LinkIdList;
    EXPECT_NE(std::find(links.begin(), links.end(), borderId), links.end()) << "joined to " << borderId;
    EXPECT_EQ(IndexOf(*level, id), -1);
    EXPECT_FALSE(box->hasReservation());
}

TEST_F(TrayDemoForRoundE2ETest, APieceLiftedAndBroughtBackOverTheTrayGoesBackIntoIt) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    ChooseFirstArea();
    PieceBoxForRound* box = level->PieceBoxForRound.get();
    ASSERT_TRUE(box && box->VisibleCell(1) && box->VisibleCell(2));
    const std::string id = (*level->CurrInBoxPieceDataForRound)[1].Id;
    const size_t count = level->CurrInBoxPieceDataForRound->size();
    const Vector2 start = ScreenOf(box->VisibleCell(1)->transform());
    const Vector2 slot = ScreenOf(box->VisibleCell(2)->transform());
    PieceForRound* piece = PullOut(*level, start);
    ASSERT_TRUE(piece);
    const Vector2 key = piece->Key();
    const Vector2 above = start + Vector2(0, 600);
    Finger(above, "move");
    Wait(20);
    ASSERT_EQ(IndexOf(*level, id), -1) << "lifted above the tray";
    // A lifted piece hovers well above the finger (a lift plus half its height): the finger goes
    // down near the screen's edge below the slot to bring the piece's centre into the band.
    const float hover = ScreenOf(piece->transform()).y - above.y;
    const float limit = ScreenOf(box->rectBox.get()).y + box->rectBox->rect().height * 0.5f;
    ASSERT_LT(hover, limit) << "the band can be reached";
    const Vector2 down(slot.x, std::max(limit - hover - 20, 1.0f));
    Finger((above + down) * 0.5f, "move");
    Finger(down, "move");
    Wait(15);
    Finger(down + Vector2(3, 0), "move");
    Wait(15);
    const int reserved = IndexOf(*level, id);
    ASSERT_GE(reserved, 0) << "a slot is given while it is over the tray";
    Finger(down + Vector2(3, 0), "up");
    Wait(30);
    EXPECT_FALSE(level->PieceTableForRound->contains(key)) << "off the board";
    EXPECT_FALSE(piece->gameObject()->activeSelf()) << "its board object back in the pool";
    EXPECT_EQ(IndexOf(*level, id), reserved) << "in the slot it was given";
    EXPECT_EQ(level->CurrInBoxPieceDataForRound->size(), count);
    EXPECT_EQ(level->LevelGameSaveData->PieceDataMap->at(key).PieceState, int(PieceStateID::InBox));
    PieceInBoxCellForRound* cell = box->VisibleCell(reserved);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->pieceShown());
}

}  // namespace
}  // namespace tessavel
