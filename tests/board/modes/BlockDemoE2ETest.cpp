// `tessavel --demo block` driven by the scripted fingers: the preset board opens with its three
// ranked blocks dealt; a block dragged from its slot onto its place locks there and the slot takes
// the next ranked block; a block dropped beside the slots goes back to its slot; the hint and the
// magnet buttons place blocks; hinting on to the end wins the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BlockFixture.h"
#include "framework/testing/GameScript.h"
#include "board/core/JigsawMain.h"
#include "demos/BoardDemo.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel {
namespace {

using engine::Vector2;

class BlockDemoE2ETest : public testing::BlockFixture {
protected:
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        BlockFixture::TearDown();
        JigsawMain::ResetForTests();
    }
    LevelGameData* StartDemo() {
        int built = -1;
        BuildBoardDemo({.block = true, .ready = nullptr, .done = [&](bool ok) { built = ok ? 1 : 0; }});
        EXPECT_TRUE(StepUntilBuilt(built));
        EXPECT_EQ(built, 1);
        frames_.StepFrames(3);
        return CurrentLevelGameData();
    }
    void Play(const std::string& text) {
        testing::ScriptResult r = testing::GameScript::Parse(text, "block-demo.script").Run(frames_.clock());
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    static std::string Pixel(Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kScreenHeight - screen.y)));
    }
    void Finger(Vector2 screen, const char* what) {
        Play(std::string("finger 0 ") + Pixel(screen) + " " + what + "\n");
    }
    void Tap(const char* object) {
        engine::GameObject* go = engine::GameObject::Find(object);
        ASSERT_TRUE(go) << object;
        Play("tap " + Pixel(ScreenOf(go->transform())) + "\nwait 2\n");
    }
    Vector2 HomeScreen(LevelGameData& level, Piece* piece) const {
        const Vector2 home = piece->Pos2LocalPosition(piece->TemplateData.Pos);
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, level.ScaleRoot->TransformPoint({home.x, home.y, 0}));
    }
    Vector2 SlotScreen(LevelGameData& level, int slot) {
        return ScreenOf((*level.BlockShowItemRootlist)[size_t(slot)].get());
    }
    // Drags the block of a slot so that its first piece ends at `target` (screen), and lets it settle.
    void DragSlotBlock(LevelGameData& level, int slot, std::optional<Vector2> home, Vector2 elsewhere = {}) {
        Piece* first = BlockBox::SlotPiece(level, slot);
        ASSERT_TRUE(first);
        const Vector2 start = SlotScreen(level, slot);
        Finger(start, "down");
        Finger(start + Vector2(0, 30), "move");
        const Vector2 above = start + Vector2(0, 600);
        Finger(above, "move");
        Play("wait 20\n");
        const Vector2 hover = ScreenOf(first->transform()) - above;
        const Vector2 target = home ? *home - hover : elsewhere;
        Finger(target, "move");
        Play("wait 15\n");
        Finger(target, "up");
        Play("wait 90\n");
    }
    static bool Home(const Piece* p) {
        return p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete);
    }
    static int Rank(LevelGameData& level, int slot) {
        auto* shown = level.BlockShowMap->find(slot);
        return shown && *shown ? GameTools::BlockRank(**shown) : 999;
    }
    int PiecesHome(LevelGameData& level) {
        int n = 0;
        for (auto& [cell, p] : *level.PieceTable) n += Home(p.get());
        return n;
    }
};

TEST_F(BlockDemoE2ETest, ABlockLevelIsPlayedFromItsSlotsToTheWin) {
    LevelGameData* level = StartDemo();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->ActivityLevelType, ActivityLevelType::Block);
    ASSERT_TRUE(level->blockBox);
    // The ranked blocks come first, in ascending rank; the fourth waits.
    EXPECT_EQ(Rank(*level, 0), -1);
    EXPECT_EQ(Rank(*level, 1), 1);
    EXPECT_EQ(Rank(*level, 2), 2);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_GT((*level->BlockShowItemRootParentlist)[size_t(slot)]->childCount(), 0)
            << "slot " << slot << " shown";
    const int startHome = PiecesHome(*level);
    EXPECT_GT(startHome, 0) << "the preset's placed block";

    // Onto its place: it locks, and the slot takes the last ranked block.
    Piece* first = BlockBox::SlotPiece(*level, 0);
    GameTools::PieceList block = GameTools::GetPieceJoinPieces(first);
    DragSlotBlock(*level, 0, HomeScreen(*level, first));
    for (auto& p : *block) EXPECT_TRUE(Home(p.get()));
    EXPECT_EQ(PiecesHome(*level), startHome + int(block->size()));
    EXPECT_EQ(Rank(*level, 0), 3) << "refilled by rank";
    ListCache::RecycleList(std::move(block));

    // Dropped beside the slots, away from its place: back into its slot.
    Piece* second = BlockBox::SlotPiece(*level, 1);
    const Vector2 slot0 = SlotScreen(*level, 0);
    // The finger low beside the slots, so the block riding above it ends below the board.
    DragSlotBlock(*level, 1, std::nullopt, Vector2(slot0.x - 180, slot0.y - 100));
    EXPECT_FALSE(Home(second));
    EXPECT_EQ(BlockBox::SlotPiece(*level, 1), second) << "back in its slot";
    EXPECT_EQ(Rank(*level, 1), 1);

    // The hint places the block of the first slot.
    GameDataManager::Instance().UserData->UpdateItemCount(ItemType::Hint, 40, false, false);
    Piece* hinted = BlockBox::SlotPiece(*level, 0);
    Tap("GameTopBar/Bar/Right/HintBtn");
    Play("wait 90\n");
    EXPECT_TRUE(Home(hinted));
    // The magnet places two slot blocks.
    Piece* m1 = BlockBox::SlotPiece(*level, 0);
    Piece* m2 = BlockBox::SlotPiece(*level, 1);
    Play("key m\n");
    Play("wait 150\n");
    EXPECT_TRUE(Home(m1));
    EXPECT_TRUE(Home(m2));

    // Hints to the end: every piece home and the level won by the in-level screen.
    auto* screen = dynamic_cast<GameUIPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
    ASSERT_TRUE(screen);
    for (int i = 0; i < 40 && !level->GameEnd; ++i) {
        Tap("GameTopBar/Bar/Right/HintBtn");
        Play("wait 80\n");
    }
    EXPECT_TRUE(level->GameEnd);
    EXPECT_TRUE(level->BlockPieceTable->empty());
    EXPECT_EQ(PiecesHome(*level), int(level->PieceTable->size()));
    EXPECT_EQ(level->PieceTable->size(), 36u);
    EXPECT_TRUE(screen->isWin());
}

}  // namespace
}  // namespace tessavel
