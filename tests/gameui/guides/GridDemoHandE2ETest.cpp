// `tessavel --demo grid` with its tray, as the in-level screen enters it: a Six board has no area
// guide, so once the entry has run the first-move hand opens by itself, presses on the tray's first
// cell, drags to that piece's home on the board, and the player's first touch closes it.
#include <gtest/gtest.h>

#include <string>

#include "framework/testing/GameScript.h"
#include "board/core/JigsawMain.h"
#include "board/drag/DragFixture.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCell.h"
#include "demos/BoardDemo.h"
#include "engine/assets/Texture2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/UIManager.h"
#include "gameui/guides/FirstLevelHandGuideUIPanel.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {
namespace {

using engine::Vector2;

class GridDemoHandE2ETest : public testing::DragFixture {
protected:
    void SetUp() override {
        DragFixture::SetUp();
        engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
        RegisterSpriteAssetLoaders(engine::AssetStore::Instance());
        RegisterGuideTemplates(engine::AssetStore::Instance());
        // A fresh player: the level kinds' first-entry guides are still to show.
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        DragFixture::TearDown();
        JigsawMain::ResetForTests();
    }
    testing::ScriptResult Play(const std::string& text) {
        return testing::GameScript::Parse(text, "grid-hand.script").Run(frames_.clock());
    }
    static bool Near(Vector2 a, Vector2 b) { return Vector2::Distance(a, b) < 2.0f; }
};

TEST_F(GridDemoHandE2ETest, TheHandRunsFromTheFirstCellToItsPieceHomeAndTheFirstTouchClosesIt) {
    int built = -1;
    BuildBoardDemo({.round = false, .difficulty = 0, .tray = true, .ready = nullptr, .done = [&](bool ok) {
                        built = ok ? 1 : 0;
                    }});
    ASSERT_TRUE(StepUntilBuilt(built));
    ASSERT_EQ(built, 1);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(guides::kSingleHandPanelName))
        << "no area guide at Six";
    LevelGameData* level = CurrentLevelGameData();
    ASSERT_TRUE(level && level->PieceBox);
    ASSERT_TRUE(
        StepUntil([] { return UIManager::Instance().CheckPanelIsShow(guides::kFirstLevelHandPanelName); }));
    auto* guide = dynamic_cast<FirstLevelHandGuideUIPanel*>(
        UIManager::Instance().FindPanel(guides::kFirstLevelHandPanelName));
    ASSERT_TRUE(guide && guide->hand());
    ASSERT_TRUE(StepUntil([&] { return guide->hand()->gameObject()->activeSelf(); }));

    PieceInBoxCell* cell = level->PieceBox->VisibleCell(0);
    ASSERT_TRUE(cell);
    const Vector2 start = ScreenOf(cell->transform());
    const Vector2 home = engine::RectTransformUtility::WorldToScreenPoint(
        nullptr, traytools::FirstLevelGuideEnd(*level, level->CurrInBoxPieceData->front()));
    EXPECT_FALSE(Near(start, home));
    EXPECT_TRUE(Near(ScreenOf(guide->hand()), start)) << "pressed on the first cell";
    // The press, then the drag at 1000 units a second.
    const float d = guide->handAnim()->GetAnimationDuration(guides::kHandPress);
    const float leg = Vector2::Distance(start, home) / FirstLevelHandGuideUIPanel::kDragSpeed;
    frames_.StepSeconds(d + leg - 0.05f);
    ASSERT_TRUE(guide->hand()->gameObject()->activeSelf());
    EXPECT_FALSE(Near(ScreenOf(guide->hand()), start));
    frames_.StepSeconds(0.04f);
    EXPECT_TRUE(Near(ScreenOf(guide->hand()), home)) << "at the piece's home";
    ASSERT_TRUE(guide->canClose());

    const testing::ScriptResult r = Play("tap 540 300\nwait-until not panel FirstLevelHandGuideUIPanel 2\n");
    EXPECT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
}

}  // namespace
}  // namespace tessavel
