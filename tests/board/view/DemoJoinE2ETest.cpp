// The grid demo driven by the scripted mouse, on both device tiers: a loose piece dragged beside
// its neighbour joins it when it comes to rest, blinks, and 2 s later the board file on disk holds
// both joint flags. The composed atlas route shows each piece its own cell of the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "framework/testing/GameScript.h"
#include "board/core/JigsawMain.h"
#include "board/drag/DragFixture.h"
#include "level/standin/LoadingStandIn.h"
#include "board/view/GameView.h"
#include "demos/BoardDemo.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RawImage.h"
#include "framework/ui/UIManager.h"
#include "level/screen/GameUIPanel.h"
#include "persistence/SaveRegistry.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class DemoJoinTest : public testing::DragFixture, public ::testing::WithParamInterface<QualityType> {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        auto backend = std::make_unique<engine::OffscreenBackend>(kScreenWidth, kScreenHeight);
        offscreen = backend.get();
        engine::UISystem::Instance().SetBackend(std::move(backend));
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        DragFixture::TearDown();
        JigsawMain::ResetForTests();
    }
    LevelGameData* StartDemo(bool atlas) {
        int built = -1;
        BuildBoardDemo(
            {.round = false, .difficulty = 0, .atlas = atlas, .ready = nullptr, .done = [&](bool ok) {
                 built = ok ? 1 : 0;
             }});
        EXPECT_TRUE(StepUntilBuilt(built));
        EXPECT_EQ(built, 1);
        // The loading screen fades out over the board.
        frames_.StepSeconds(0.3f);
        return CurrentLevelGameData();
    }
    testing::ScriptResult Play(const std::string& text) {
        return testing::GameScript::Parse(text, "demo-join.script").Run(frames_.clock());
    }
    // A screen point as the script writes it: pixels from the top left.
    static std::string Pixel(Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kScreenHeight - screen.y)));
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
            offscreen->SavePng(std::string(dir) + "/" + name);
    }
    engine::OffscreenBackend* offscreen = nullptr;
};

TEST_P(DemoJoinTest, APieceDraggedBesideItsNeighbourJoinsBlinksAndIsSaved) {
    gdm().QualityType = GetParam();
    LevelGameData* level = StartDemo(false);
    ASSERT_TRUE(level);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(GameUIPanel::kPanelName));
    auto* view = level->GameViewTransform->gameObject()->GetComponent<GameView>();
    ASSERT_TRUE(view) << "the grid board is the board view's";
    // Two loose neighbours, not yet joined.
    Piece* left = nullptr;
    Piece* right = nullptr;
    for (auto& [cell, piece] : *level->PieceTable) {
        Piece* r = PieceAt(cell + Vector2(1, 0));
        if (piece && r && piece->LevelData->PieceState == int(PieceStateID::Normal) &&
            r->LevelData->PieceState == int(PieceStateID::Normal) && piece->JointPieces().size() == 1 &&
            r->JointPieces().size() == 1) {
            left = piece.get();
            right = r;
            break;
        }
    }
    ASSERT_TRUE(left && right);
    // Apart on the board: the right one near the centre, the left one well below it.
    const Vector2 size = level->PieceSize;
    right->transform()->SetLocalPosition({40, 60, 0});
    left->transform()->SetLocalPosition({-250, -300, 0});
    frames_.Step();
    // Dragged by its centre to where it fits left of its neighbour.
    const Vector2 from = ScreenOf(left->transform());
    const Vector3 fitWorld = left->transform()->parent()->TransformPoint(Vector3(40 - size.x, 60, 0));
    const Vector2 to = engine::RectTransformUtility::WorldToScreenPoint(nullptr, fitWorld);
    testing::ScriptResult r = Play("drag " + Pixel(from) + " " + Pixel(to) + " 20\nwait 1\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    // Let go, the put decision joins it to its neighbour, which blinks...
    EXPECT_EQ(left->CorrelationPieceTable()[kJointRight].get(), right);
    EXPECT_TRUE(left->LevelData->IsRightJoint);
    EXPECT_TRUE(right->LevelData->IsLeftJoint);
    EXPECT_EQ(left->group(), right->group());
    EXPECT_FALSE(view->canShowBlink()) << "the join blinks";
    // ...and lays it on the board against its neighbour.
    r = Play("wait 20\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    ASSERT_EQ(left->transform()->parent(), level->ScaleRoot.get());
    const Vector3 rest = left->transform()->localPosition();
    EXPECT_NEAR(rest.x, 40 - size.x, 1e-2) << "aligned against its neighbour";
    EXPECT_NEAR(rest.y, 60, 1e-2);
    r = Play("wait 6\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    Shot(std::string("demo-join-") + (GetParam() == QualityType::High ? "high" : "low") + ".png");
    // Nothing on disk until 2 s after the drop, then both flags.
    EXPECT_TRUE(view->HasPendingSave());
    r = Play("wait 120\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_FALSE(view->HasPendingSave());
    EXPECT_TRUE(view->canShowBlink());
    gdm().FlushPendingSaves();
    auto record = ReadBoard(kBoardDemoLevelId);
    ASSERT_TRUE(record && record->PieceDataMap);
    ASSERT_TRUE(record->PieceDataMap->contains(left->Key()));
    ASSERT_TRUE(record->PieceDataMap->contains(right->Key()));
    EXPECT_TRUE(record->PieceDataMap->at(left->Key()).IsRightJoint);
    EXPECT_TRUE(record->PieceDataMap->at(right->Key()).IsLeftJoint);
}

INSTANTIATE_TEST_SUITE_P(Tiers, DemoJoinTest, ::testing::Values(QualityType::Low, QualityType::High),
                         [](const auto& info) { return info.param == QualityType::High ? "High" : "Low"; });

class DemoAtlasTest : public DemoJoinTest {};

TEST_F(DemoAtlasTest, TheAtlasRouteShowsEachPieceItsCellOfThePicture) {
    LevelGameData* level = StartDemo(true);
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->PieceTexture) << "the atlas was composed";
    const engine::Texture2D& picture = *BoardDemoPicture();
    const int rows = level->LevelDifficultyData.RowCount, columns = level->LevelDifficultyData.ColumnCount;
    // Every loose piece brought to the board's middle above every other piece, in turn; its centre
    // on screen is the centre of its cell of the picture.
    int sampled = 0;
    for (auto& [cell, ref] : *level->PieceTable) {
        Piece* p = ref.get();
        if (!p) continue;
        p->transform()->SetLocalPosition({0, 0, 0});
        p->transform()->SetAsLastSibling();
        frames_.Step();
        const Vector2 screen = ScreenOf(p->transform());
        const engine::Color32 shown =
            offscreen->ReadPixel(int(std::lround(screen.x)), int(std::lround(kScreenHeight - screen.y)));
        // Its centre shows the centre of its cell of the picture (row 0 at the bottom).
        const int px = int((cell.x + 0.5f) / float(columns) * float(picture.width()));
        const int py = int((1.0f - (cell.y + 0.5f) / float(rows)) * float(picture.height()));
        const engine::Color32 expected = picture.GetPixel(px, py);
        SCOPED_TRACE(std::to_string(int(cell.x)) + "," + std::to_string(int(cell.y)));
        EXPECT_NEAR(shown.r, expected.r, 24);
        EXPECT_NEAR(shown.g, expected.g, 24);
        EXPECT_NEAR(shown.b, expected.b, 24);
        const Vector2 home = p->Pos2LocalPosition(cell);
        p->transform()->SetLocalPosition({home.x, home.y, 0});
        if (++sampled == 6) break;
    }
    EXPECT_EQ(sampled, 6);
    Shot("demo-atlas.png");
}

}  // namespace
}  // namespace tessavel
