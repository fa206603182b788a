// The demo board driven by scripted keys, as a player at the desktop would: H flies a loose
// piece home and locks it, M drops a group into place; drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/testing/GameScript.h"
#include "board/core/JigsawMain.h"
#include "board/hints/HintFixture.h"
#include "board/support/BoardScreen.h"
#include "board/view/GameView.h"
#include "demos/BoardDemo.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIManager.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel {
namespace {

using engine::Vector2;
using engine::Vector3;

class DemoItemsTest : public testing::HintFixture {
protected:
    void SetUp() override {
        HintFixture::SetUp();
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
        HintFixture::TearDown();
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
    testing::ScriptResult Play(const std::string& text) {
        return testing::GameScript::Parse(text, "items.script").Run(frames_.clock());
    }
    // The loose pieces in table order.
    static std::vector<Piece*> Loose(LevelGameData& level) {
        std::vector<Piece*> loose;
        for (auto& [cell, ref] : *level.PieceTable)
            if (Piece* p = ref.get(); p && p->LevelData->PieceState == int(PieceStateID::Normal))
                loose.push_back(p);
        return loose;
    }
    static bool Home(Piece* p) {
        return Vector3::Distance(p->transform()->localPosition(), p->GetCompletePosition()) < 1e-2f;
    }
    void Shot(const char* name) {
        if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
            offscreen->SavePng(std::string(dir) + "/" + name);
    }
    // The screen pixel over board point p, wherever the in-level screen put the board.
    engine::Color32 ScreenAt(Vector2 p) const {
        const auto [x, y] = testing::BoardPixel(p, kHeight);
        return offscreen->ReadPixel(x, y);
    }
    static int Brightness(engine::Color32 c) { return int(c.r) + int(c.g) + int(c.b); }
    static constexpr int kWidth = 1080, kHeight = 1920;
    engine::OffscreenBackend* offscreen = nullptr;
};

TEST_F(DemoItemsTest, AJoinFlashStaysInsideThePieceOutline) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    std::vector<Piece*> loose = Loose(*level);
    ASSERT_FALSE(loose.empty());
    // A piece alone below the board, on top of everything (the tray's bar put away): held in the
    // drag layer, which the board's clip leaves out, so nothing of the board covers it.
    auto* screen = dynamic_cast<GameScreenPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
    ASSERT_TRUE(screen && screen->views().bottomMove);
    screen->views().bottomMove->parent()->gameObject()->SetActive(false);
    Piece* piece = loose[0];
    const Vector2 at(0, -700);
    ASSERT_TRUE(level->LayerUp);
    piece->transform()->SetParent(level->LayerUp.get(), false);
    piece->transform()->SetLocalPosition({at.x, at.y, 0});
    piece->transform()->SetAsLastSibling();
    frames_.Step();
    const float cell = level->PieceSize.x;
    // Inside the image's square but beyond the piece's body and its tabs.
    const Vector2 corner = at + Vector2(0.68f * cell, 0.68f * cell);
    const engine::Color32 centreBefore = ScreenAt(at), cornerBefore = ScreenAt(corner);
    piece->Blink({}, false);
    frames_.StepFrames(3);
    Shot("demo-join-flash.png");
    EXPECT_GT(Brightness(ScreenAt(at)), Brightness(centreBefore) + 60);
    const engine::Color32 cornerNow = ScreenAt(corner);
    EXPECT_EQ(Brightness(cornerNow), Brightness(cornerBefore));
    // The flash scaled past the whole image still lights only the piece.
    frames_.StepSeconds(0.5f);
    EXPECT_EQ(Brightness(ScreenAt(corner)), Brightness(cornerBefore));
    EXPECT_GT(Brightness(ScreenAt(at)), Brightness(centreBefore));
    frames_.StepSeconds(1.6f);
    EXPECT_EQ(Brightness(ScreenAt(at)), Brightness(centreBefore));
}

TEST_F(DemoItemsTest, HintFliesALoosePieceHomeAndTheMagnetDropsAGroup) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    std::vector<Piece*> loose = Loose(*level);
    ASSERT_GE(loose.size(), 3u);

    // H: the first loose piece flies home, input locked while it flies.
    Piece* hinted = loose[0];
    ASSERT_FALSE(Home(hinted));
    testing::ScriptResult r = Play("key h\nwait 1\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_TRUE(level->IsPlayAnim);
    r = Play("wait 90\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_FALSE(level->IsPlayAnim);
    EXPECT_TRUE(IsComplete(hinted));
    EXPECT_TRUE(Home(hinted));
    EXPECT_EQ(sounds.played[kSound], 1);

    // M: the largest loose group drops in at once and settles.
    std::vector<Piece*> rest = Loose(*level);
    ASSERT_GE(rest.size(), 2u);
    GameView::AddNewJoinPiece(rest[0], rest[1]);
    std::vector<std::pair<Piece*, Vector3>> others;
    for (size_t i = 2; i < rest.size(); ++i)
        others.push_back({rest[i], rest[i]->transform()->localPosition()});
    ASSERT_EQ(rest[0]->JointPieces().size(), 2u);
    r = Play("key m\nwait 2\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    for (Piece* p : {rest[0], rest[1]}) {
        EXPECT_TRUE(IsComplete(p));
        EXPECT_TRUE(Home(p));
    }
    frames_.Step();
    Shot("demo-magnet-drop-in.png");
    r = Play("wait 40\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_EQ(sounds.played[kSound], 2);
    frames_.Step();
    Shot("demo-after-items.png");
    // The other loose pieces stayed where they were.
    for (auto& [p, at] : others) EXPECT_EQ(p->transform()->localPosition(), at);
}

}  // namespace
}  // namespace tessavel
