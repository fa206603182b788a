// The board demo drawn offscreen: locked pieces show the picture at home, a loose piece shows its
// own part of the picture where it lies, a cell whose piece is away shows only the faint preview;
// and the developer panel's board completion puts every piece home.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/debug/BoardCompletion.h"
#include "board/core/JigsawMain.h"
#include "board/support/BoardFixture.h"
#include "board/support/BoardScreen.h"
#include "board/view/BoardViewEffects.h"
#include "demos/BoardDemo.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace tessavel {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

class BoardDemoTest : public testing::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::UISystem::Instance().ResetForTests();
        engine::UISystem::Instance().Install();
        engine::Screen::SetSize(kWidth, kHeight);
        auto backend = std::make_unique<engine::OffscreenBackend>(kWidth, kHeight);
        offscreen = backend.get();
        engine::UISystem::Instance().SetBackend(std::move(backend));
    }
    void TearDown() override {
        Leave();
        JigsawMain::ResetForTests();
        engine::UISystem::Instance().ResetForTests();
        BoardFixture::TearDown();
    }
    LevelGameData* StartDemo() {
        int built = -1;
        BuildBoardDemo({.round = false, .difficulty = 0, .ready = nullptr, .done = [&](bool ok) {
                            built = ok ? 1 : 0;
                        }});
        EXPECT_TRUE(StepUntilBuilt(built));
        EXPECT_EQ(built, 1);
        frames_.StepFrames(2);
        return CurrentLevelGameData();
    }
    // The picture's colour under board point p (board 960 units over the picture, whose
    // rows are stored from the top, as the screen shows them).
    static Color32 PictureAt(Vector2 p) {
        const engine::Texture2D* picture = BoardDemoPicture();
        const float s = float(picture->width()) / 960.0f;
        const int x = std::clamp(int((p.x + 480) * s), 0, picture->width() - 1);
        const int row = std::clamp(int((480 - p.y) * s), 0, picture->height() - 1);
        const uint8_t* px = picture->pixels() + (size_t(row) * size_t(picture->width()) + size_t(x)) * 4;
        return Color32(px[0], px[1], px[2], px[3]);
    }
    // The screen pixel over board point p, wherever the in-level screen put the board.
    Color32 ScreenAt(Vector2 p) const {
        const auto [x, y] = testing::BoardPixel(p, kHeight);
        return offscreen->ReadPixel(x, y);
    }
    static int Difference(Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    static constexpr int kWidth = 1080, kHeight = 1920;
    engine::OffscreenBackend* offscreen = nullptr;
};

TEST_F(BoardDemoTest, TheCutPictureShowsWithLockedAndLoosePieces) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->ID, kBoardDemoLevelId);
    ASSERT_EQ(level->PieceTable->size(), 36u);
    std::vector<Piece*> lockedPieces, loosePieces;
    Piece* topLoose = nullptr;
    for (auto& [cell, ref] : *level->PieceTable) {
        Piece* p = ref.get();
        ASSERT_TRUE(p->pieceGraphic) << "shader mode";
        if (p->LevelData->PieceState == int(PieceStateID::Complete)) {
            lockedPieces.push_back(p);
        } else {
            loosePieces.push_back(p);
            if (!topLoose || p->transform()->GetSiblingIndex() > topLoose->transform()->GetSiblingIndex())
                topLoose = p;
        }
    }
    // The board is clipped to the band between the bars: only a home inside the clip shows.
    float clipTop = 0, clipBottom = float(kHeight);
    if (engine::GameObject* clip = engine::GameObject::Find(kBoardClipName))
        if (auto* rect = dynamic_cast<engine::RectTransform*>(clip->transform())) {
            float top = -1e9f, bottom = 1e9f;
            for (const Vector3& corner : rect->GetWorldCorners()) {
                const float y = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corner).y;
                top = std::max(top, y), bottom = std::min(bottom, y);
            }
            clipTop = float(kHeight) - top, clipBottom = float(kHeight) - bottom;
        }
    // A home shows when its centre lies well inside the clip.
    const auto shows = [&](const Vector3& h) {
        const float y = float(testing::BoardPixel({h.x, h.y}, kHeight).second);
        return y > clipTop + 60 && y < clipBottom - 60;
    };
    // The locked piece farthest from every loose one: nothing lies over its centre.
    Piece* locked = nullptr;
    float clearance = 0;
    for (Piece* p : lockedPieces) {
        if (!shows(p->GetCompletePosition())) continue;
        float nearest = 1e9f;
        for (Piece* q : loosePieces) {
            const Vector3 d = q->transform()->localPosition() - p->GetCompletePosition();
            nearest = std::min(nearest, std::max(std::abs(d.x), std::abs(d.y)));
        }
        if (nearest > clearance) clearance = nearest, locked = p;
    }
    // A cell is 160 units; a piece with its tabs reaches 120 from its centre.
    ASSERT_GT(clearance, 120.0f);
    ASSERT_TRUE(locked && topLoose);
    frames_.Step();
    // A locked piece at home: the picture itself.
    const Vector3 home = locked->GetCompletePosition();
    EXPECT_LE(Difference(ScreenAt({home.x, home.y}), PictureAt({home.x, home.y})), 24);
    // The loose piece on top: its own part of the picture, where it lies.
    const Vector3 at = topLoose->transform()->localPosition();
    const Vector3 itsHome = topLoose->GetCompletePosition();
    EXPECT_LE(Difference(ScreenAt({at.x, at.y}), PictureAt({itsHome.x, itsHome.y})), 24);
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
        offscreen->SavePng(std::string(dir) + "/board-demo.png");
}

TEST_F(BoardDemoTest, TheDeveloperPanelCompletesTheDemoBoard) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    // A few pieces back in the tray, as on a board in progress.
    std::vector<Vector2> taken{{0, 0}, {3, 4}, {5, 5}};
    for (Vector2 cell : taken) {
        Piece* p = PieceAt(cell);
        ObjectPoolManager::Instance().RecycleObj(p->gameObject(), LevelGameData::PiecePoolName);
        level->PieceTable->erase(cell);
        level->LevelGameSaveData->PieceDataMap->at(cell).PieceState = int(PieceStateID::InBox);
        level->AllInBoxPieceData->push_back(level->LevelDifficultyMaskData->at(cell));
    }
    CoreLevelActions actions;
    DebugServices::Instance().SetLevel(&actions);
    auto* host = engine::GameObject::Create("Panel")->AddComponent<testing::LoaderHost>();
    DebugServices::Instance().level().CompleteBoard(*level, *host);
    ASSERT_TRUE(StepUntil([&] { return level->PieceTable->size() == 36u; }));
    DebugServices::Instance().SetLevel(nullptr);
    EXPECT_TRUE(level->AllInBoxPieceData->empty());
    for (auto& [cell, ref] : *level->PieceTable) {
        Piece* p = ref.get();
        EXPECT_TRUE(p->IsAtCompletePosition()) << cell.x << "_" << cell.y;
        EXPECT_EQ(p->LevelData, &level->LevelGameSaveData->PieceDataMap->at(cell));
    }
    for (Vector2 cell : taken) {
        EXPECT_EQ(PieceAt(cell)->LevelData->PieceState, int(PieceStateID::Complete));
        EXPECT_EQ(PieceAt(cell)->transform()->parent(), level->ScaleRoot.get());
    }
}

}  // namespace
}  // namespace tessavel
