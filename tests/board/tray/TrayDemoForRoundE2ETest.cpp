// `tessavel --demo round` with its tray, in what is the shaped tray's own (what both kinds do alike
// is TrayDemoKindsE2ETest): the frame pieces start placed and every other piece in the shaped
// tray; the board split into areas opens on its first area under that area's mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/testing/GameScript.h"
#include "board/core/AreaData.h"
#include "board/core/DragGesture.h"
#include "board/core/JigsawMain.h"
#include "TrayDemoFixture.h"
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

class TrayDemoForRoundE2ETest : public testing::TrayDemoFixture<testing::ShapedTrayDemo> {};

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

}  // namespace
}  // namespace tessavel
