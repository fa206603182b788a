// `tessavel --demo tukuai` on each shape in the composed game, its tiles cut by the level's
// builder and shown in the in-level panel, driven by the scripted mouse: a tap on a tile and a tap
// on the tile standing in its home swap them and complete it; a tile dragged onto that tile does
// the same; a tile dropped on a tile of another template slides back; tapping the level through
// to its end shows the win; a tile lifted off its slot shows the slot background the board view
// laid under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "TileBuilderFixture.h"
#include "framework/testing/GameScript.h"
#include "board/modes/TukuaiBgItem.h"
#include "board/modes/TukuaiTiles.h"
#include "level/screen/CutBoardWin.h"
#include "demos/TukuaiDemo.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {
namespace {

using engine::Vector2;

struct DemoLevel {
    TukuaiType shape;
    int id, layout;
    const char* name;
};

class TukuaiDemoE2ETest : public testing::TileBuilderTest, public ::testing::WithParamInterface<DemoLevel> {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;

    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        TileBuilderTest::SetUp();
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        TileBuilderTest::TearDown();
    }

    LevelGameData* StartDemo(const DemoLevel& level) {
        int built = -1;
        BuildTukuaiDemo({.shape = level.shape,
                         .id = level.id,
                         .layout = level.layout,
                         .ready = nullptr,
                         .done = [&](bool ok) { built = ok ? 1 : 0; }});
        EXPECT_TRUE(StepUntil([&] { return built >= 0; }));
        EXPECT_EQ(built, 1);
        // The entry's hand guide holds every touch for its first half second.
        frames_->StepSeconds(1.0f);
        return built == 1 ? CurrentLevelGameData() : nullptr;
    }
    testing::ScriptResult Play(const std::string& text) {
        return testing::GameScript::Parse(text, "tukuai-demo.script").Run(frames_->clock());
    }
    static std::string Pixel(Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kHeight - screen.y)));
    }
    static Vector2 ScreenOf(const TukuaiPiece* t) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->transform()->position());
    }
    // The first unfinished tile and the tile standing in its home slot.
    static std::pair<TukuaiPiece*, TukuaiPiece*> NextPair(const LevelGameData* level) {
        TukuaiPiece* a = nullptr;
        TukuaiPiece* b = nullptr;
        ForEachTile(level, [&](TukuaiPiece* t) {
            if (!a && !t->IsComplete()) a = t;
        });
        ForEachTile(level, [&](TukuaiPiece* t) {
            if (a && !b && t != a && t->Slot() == a->Index) b = t;
        });
        return {a, b};
    }
    static int CompleteCount(const LevelGameData* level) {
        int n = 0;
        ForEachTile(level, [&](TukuaiPiece* t) { n += t->IsComplete() ? 1 : 0; });
        return n;
    }
    static TileBoardWin* StandIn() { return engine::GameObject::FindObjectOfType<TileBoardWin>(); }
};

TEST_P(TukuaiDemoE2ETest, TapSwapDragSwapAndFinishTheLevel) {
    const DemoLevel demo = GetParam();
    LevelGameData* level = StartDemo(demo);
    ASSERT_TRUE(level);
    const int total = int(level->TukuaiPieceTable->size());
    ASSERT_GE(total, 4);
    const int startComplete = CompleteCount(level);
    ASSERT_LT(startComplete, total);

    // A tap on a tile, a tap on the tile in its home.
    auto [a, b] = NextPair(level);
    ASSERT_TRUE(a && b);
    const int aIndex = a->Index, bSlotBefore = b->Slot();
    testing::ScriptResult r =
        Play("tap " + Pixel(ScreenOf(a)) + "\nwait 2\ntap " + Pixel(ScreenOf(b)) + "\nwait 40\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_TRUE(a->IsComplete()) << "tile " << aIndex;
    EXPECT_NE(b->Slot(), bSlotBefore);
    const int afterTap = CompleteCount(level);
    EXPECT_GT(afterTap, startComplete);

    // A drag of the next tile onto the tile in its home.
    std::tie(a, b) = NextPair(level);
    ASSERT_TRUE(a && b);
    r = Play("drag " + Pixel(ScreenOf(a)) + " " + Pixel(ScreenOf(b)) + " 20\nwait 40\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_TRUE(a->IsComplete()) << "dragged tile " << a->Index;
    EXPECT_GT(CompleteCount(level), afterTap);

    // A drop on a tile of another template, where there is one, slides back.
    TukuaiPiece* other = nullptr;
    std::tie(a, b) = NextPair(level);
    ASSERT_TRUE(a);
    ForEachTile(level, [&](TukuaiPiece* t) {
        if (!other && !t->IsComplete() && t->_templateIndex != a->_templateIndex) other = t;
    });
    if (other) {
        const int slot = a->Slot();
        const Vector2 home = ScreenOf(a);
        r = Play("drag " + Pixel(home) + " " + Pixel(ScreenOf(other)) + " 20\nwait 30\n");
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
        EXPECT_EQ(a->Slot(), slot);
        EXPECT_LT((ScreenOf(a) - home).magnitude(), 1.0f) << "slid back";
    }

    // Mid-play picture for the eye.
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
        Play(std::string("screenshot ") + dir + "/tukuai-" + demo.name + ".png\n");

    // Every remaining pair by taps; the level is won on "CheckWin".
    for (int guard = 0; guard < total + 2 && CompleteCount(level) < total; ++guard) {
        std::tie(a, b) = NextPair(level);
        ASSERT_TRUE(a && b);
        r = Play("tap " + Pixel(ScreenOf(a)) + "\nwait 2\ntap " + Pixel(ScreenOf(b)) + "\nwait 30\n");
        ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    }
    EXPECT_EQ(CompleteCount(level), total);
    r = Play("wait-until object TukuaiDemoCanvas/TukuaiWon 3\nexpect pixel 540 280 #4DBF59 3\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    ASSERT_TRUE(StandIn());
    EXPECT_TRUE(StandIn()->won());
    // The in-level screen's win recorded the level complete: its board save is gone.
    EXPECT_TRUE(level->CurrLevelGameOver);
    EXPECT_TRUE(StepUntil([&] { return !gdm().CheckHaveLevelSaveData(kTukuaiDemoLevelId); }));
}

TEST_P(TukuaiDemoE2ETest, ALiftedTileShowsItsSlotBackground) {
    LevelGameData* level = StartDemo(GetParam());
    ASSERT_TRUE(level);
    // Backgrounds lie only under unfinished tiles, hidden while their tile covers them.
    int unfinished = 0;
    ForEachTile(level, [&](TukuaiPiece* t) {
        if (t->IsComplete()) return;
        ++unfinished;
        auto* item = level->TukuaiBgMap->find(t->Slot());
        ASSERT_TRUE(item && item->get()) << "slot " << t->Slot();
        EXPECT_FALSE((*item)->gameObject()->activeSelf());
    });
    EXPECT_EQ(int(level->TukuaiBgMap->size()), unfinished);

    auto [a, b] = NextPair(level);
    ASSERT_TRUE(a);
    (void)b;
    TukuaiBgItem* item = level->TukuaiBgMap->find(a->Slot())->get();
    const Vector2 home = ScreenOf(a);
    // Lifted towards the screen's middle, far enough to uncover the slot's centre.
    const Vector2 away =
        home + Vector2(0, home.y < kHeight / 2.0f ? 1.0f : -1.0f) * 1.2f * a->GetSize().magnitude();
    std::string lift = "finger 0 " + Pixel(home) + " down\nwait 2\n";
    for (int step = 1; step <= 8; ++step)
        lift += "finger 0 " + Pixel(home + (away - home) * (float(step) / 8.0f)) + " move\n";
    // The slot shows the board background's first picture, GameBg1; a triangle slot shows the
    // tile's picture over it instead.
    const bool triangle = GetParam().shape == TukuaiType::EquilateralTriangle;
    testing::ScriptResult r =
        Play(lift + "wait 2\n" + (triangle ? "" : "expect pixel " + Pixel(home) + " #FAFAFA 6\n"));
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_TRUE(item->gameObject()->activeInHierarchy());
    if (triangle) {
        ASSERT_TRUE(item->_tukuaiImage && a->rawIcon);
        EXPECT_TRUE(item->_tukuaiImage->gameObject()->activeInHierarchy());
        EXPECT_EQ(item->_tukuaiImage->sharedTexture(), a->rawIcon->sharedTexture());
    }
    if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR"))
        Play(std::string("screenshot ") + dir + "/tukuai-lifted-" + GetParam().name + ".png\n");

    // Put back, the tile covers its slot and the background hides again.
    r = Play("finger 0 " + Pixel(home) + " move\nfinger 0 " + Pixel(home) + " up\nwait 40\n");
    ASSERT_EQ(r.exitCode, testing::kScriptPassed) << r.message;
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_LT((ScreenOf(a) - home).magnitude(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TukuaiDemoE2ETest,
                         ::testing::Values(DemoLevel{TukuaiType::Square, 5, 1, "square"},
                                           DemoLevel{TukuaiType::Rectangle, 0, 0, "rectangle"},
                                           DemoLevel{TukuaiType::EquilateralTriangle, 0, 0, "triangle"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavel
