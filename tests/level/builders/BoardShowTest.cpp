// A board the builders made, shown by the in-level screen and drawn offscreen: every placed piece
// shows the picture at its home, on each grid route (atlas cells, or the unit shapes) and with
// shaped pieces, so the builders' rows and cells meet the board view's.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/core/JigsawMain.h"
#include "demos/BoardDemo.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "level/builders/BuilderFixture.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel::testing {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

class BoardShowTest : public BuilderTest {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;

    void SetUp() override {
        BuilderTest::SetUp();
        offscreen = DrawOffscreen(kWidth, kHeight);
    }

    // The demo picture's colour under board point p (a board of `side` units centred on the screen).
    static Color32 PictureAt(Vector2 p, float side) {
        const engine::Texture2D& picture = *BoardDemoPicture();
        const float s = float(picture.width()) / side;
        const int x = std::clamp(int((p.x + side / 2) * s), 0, picture.width() - 1);
        const int row = std::clamp(int((side / 2 - p.y) * s), 0, picture.height() - 1);
        return picture.image().At(x, row);
    }
    // The frame's colour where a world point is drawn.
    Color32 ScreenAt(Vector3 world) const {
        UIRoot* root = UIRoot::Instance();
        const Vector2 at =
            engine::RectTransformUtility::WorldToScreenPoint(root ? root->Camera.get() : nullptr, world);
        return offscreen->ReadPixel(int(std::floor(at.x)), int(std::floor(kHeight - at.y)));
    }
    static int Difference(Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    // Waits for the in-level screen to load the built level, then draws a frame.
    void ShowBuilt(const char* panelName) {
        ASSERT_TRUE(StepUntil([&] {
            auto* panel = dynamic_cast<GameScreenPanel*>(UIManager::Instance().FindPanel(panelName));
            return panel && panel->handshake().loadOver();
        }));
        // The area choice over a shaped board split into areas is not the board's drawing.
        if (engine::GameObject* areas = engine::GameObject::Find("AreaOverlay")) areas->SetActive(false);
        StepSeconds(0.2f);
    }

    // Every placed piece's centre shows the picture there; the frame saved when asked. The board
    // is `side` units (screen pixels) wide.
    template <class Table>
    void ExpectPictureAtHomes(const Table& table, const std::string& shot, float side) {
        int checked = 0;
        for (auto& [key, ref] : table) {
            auto* piece = ref.get();
            ASSERT_NE(piece, nullptr);
            const Vector3 home = piece->GetCompletePosition();
            ASSERT_EQ(piece->transform()->localPosition(), home);
            const Color32 screen = ScreenAt(piece->transform()->position()),
                          picture = PictureAt({home.x, home.y}, side);
            EXPECT_LE(Difference(screen, picture), 24)
                << "piece " << key.x << "_" << key.y << " at (" << home.x << ", " << home.y << ")";
            ++checked;
        }
        EXPECT_GT(checked, 3);
        if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
            offscreen->SavePng(std::string(dir) + "/" + shot);
    }

    // A grid record with every piece locked home.
    std::unique_ptr<LevelGameSaveData> PlacedGrid() {
        auto record = gdm().CreateNewLevelSaveData(900001, LevelDifficultyType::Six, false, LevelType::Others,
                                                   GameMode::Normal);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                PieceGameData d;
                d.PieceState = int(PieceStateID::Complete);
                (*record->PieceDataMap)[Vector2(float(c), float(r))] = std::move(d);
            }
        return record;
    }

    void ShowGrid(engine::Routine (GameManager::*route)(bool), bool unit, const std::string& shot) {
        gdm().KeepGameData.UseUnitPieceTemplate = unit;
        LevelGameData* level = MakeLevel({}, DemoPicture(), PlacedGrid());
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(RunBuilder((manager().*route)(false)));
        ASSERT_EQ(level->PieceTable->size(), 36u);
        ShowBuilt(GameUIPanel::kPanelName);
        ExpectPictureAtHomes(*level->PieceTable, shot, 960.0f);
    }

    engine::OffscreenBackend* offscreen = nullptr;
};

TEST_F(BoardShowTest, TheMainRoutesAtlasShowsThePictureUnderEveryPlacedPiece) {
    ShowGrid(&GameManager::EnterGame, false, "grid-main-route.png");
}

TEST_F(BoardShowTest, TheQuickRoutesAtlasShowsThePictureUnderEveryPlacedPiece) {
    ShowGrid(&GameManager::EnterGameForNormalQuickly, false, "grid-quick-route.png");
}

TEST_F(BoardShowTest, TheUnitRouteShowsThePictureUnderEveryPlacedPiece) {
    ShowGrid(&GameManager::EnterGameUseUnitTemplate, true, "grid-unit-route.png");
}

// A new shaped board: its border pieces start home and show the picture there.
TEST_F(BoardShowTest, ShapedBorderPiecesShowThePictureAtHome) {
    LevelGameData* level = MakeLevel({.mode = GameMode::Round}, DemoPicture());
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunBuilder(manager().EnterGameForRound(false)));
    ASSERT_FALSE(level->PieceTableForRound->empty());
    ShowBuilt(GameForRoundUIPanel::kPanelName);
    // Shaped homes are laid out on a 1024-unit board.
    ExpectPictureAtHomes(*level->PieceTableForRound, "shaped-route.png", 1024.0f);
}

}  // namespace
}  // namespace tessavel::testing
