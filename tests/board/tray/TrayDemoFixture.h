#pragma once
// `tessavel --demo grid` or `--demo round` with its tray, driven by the scripted fingers, for one
// tray kind (GridTrayDemo, ShapedTrayDemo): the demo started at a difficulty, fingers and waits
// as the script writes them, a piece's home on screen, a template's index in the shown tray list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/core/DragGesture.h"
#include "board/core/JigsawMain.h"
#include "board/core/PieceStateComplete.h"
#include "board/drag/DragFixture.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/PieceInBoxCellForRound.h"
#include "board/tray/TrayKindSteps.h"
#include "demos/BoardDemo.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/testing/GameScript.h"

namespace tessavel::testing {

struct GridTrayDemo {
    using P = Piece;
    using Box = PieceBox;
    using Mask = PieceMaskData;
    using Steps = TraySteps<GridTray>;
    using Complete = PieceStateComplete;
    static constexpr bool kShaped = false;
    static Box* BoxOf(const LevelGameData& level) { return level.PieceBox.get(); }
    static std::vector<Mask>& Curr(const LevelGameData& level) { return *level.CurrInBoxPieceData; }
    static std::vector<Mask>& All(const LevelGameData& level) { return *level.AllInBoxPieceData; }
    static int BoardPieces(const LevelGameData& level) { return int(level.PieceTable->size()); }
};

struct ShapedTrayDemo {
    using P = PieceForRound;
    using Box = PieceBoxForRound;
    using Mask = PieceMaskDataForRound;
    using Steps = TraySteps<ShapedTray>;
    using Complete = PieceStateCompleteForRound;
    static constexpr bool kShaped = true;
    static Box* BoxOf(const LevelGameData& level) { return level.PieceBoxForRound.get(); }
    static std::vector<Mask>& Curr(const LevelGameData& level) { return *level.CurrInBoxPieceDataForRound; }
    static std::vector<Mask>& All(const LevelGameData& level) { return *level.AllInBoxPieceDataForRound; }
    static int BoardPieces(const LevelGameData& level) { return int(level.PieceTableForRound->size()); }
};

template <class K>
class TrayDemoFixture : public DragFixture {
protected:
    using P = typename K::P;
    using Mask = typename K::Mask;

    bool CountsGridJoinTests() const override { return !K::kShaped; }
    void SetUp() override {
        DragFixture::SetUp();
        // The builder cuts each shaped piece's texture through its mask, as in the game.
        if constexpr (K::kShaped) engine::Texture2D::RegisterAssetLoader(engine::AssetStore::Instance());
    }
    void TearDown() override {
        engine::Input::Device::SetMouseButton(0, false);
        DragFixture::TearDown();
        JigsawMain::ResetForTests();
    }
    LevelGameData* StartDemo(int difficulty = 0) {
        int built = -1;
        BuildBoardDemo({.round = K::kShaped,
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
    ScriptResult Play(const std::string& text) {
        return GameScript::Parse(text, "tray-demo.script").Run(frames_.clock());
    }
    // A screen point as the script writes it: pixels from the top left.
    static std::string Pixel(engine::Vector2 screen) {
        return std::to_string(int(std::lround(screen.x))) + " " +
               std::to_string(int(std::lround(kScreenHeight - screen.y)));
    }
    void Finger(engine::Vector2 screen, const char* what) {
        ScriptResult r = Play(std::string("finger 0 ") + Pixel(screen) + " " + what + "\n");
        ASSERT_EQ(r.exitCode, kScriptPassed) << r.message;
    }
    void Wait(int frames) {
        ScriptResult r = Play("wait " + std::to_string(frames) + "\n");
        ASSERT_EQ(r.exitCode, kScriptPassed) << r.message;
    }
    static engine::Vector2 HomeScreen(const LevelGameData& level, const P* piece) {
        return engine::RectTransformUtility::WorldToScreenPoint(
            nullptr, level.ScaleRoot->TransformPoint(piece->GetCompletePosition()));
    }
    // The template's index in the shown tray list, −1 when it is not listed.
    static int IndexOf(const LevelGameData& level, const Mask& t) {
        const auto& tray = K::Curr(level);
        const engine::Vector2 key = K::Steps::KeyOf(t);
        for (int i = 0; i < int(tray.size()); ++i)
            if (K::Steps::KeyOf(tray[size_t(i)]) == key) return i;
        return -1;
    }
    static int AllCount(const LevelGameData& level, const Mask& t) {
        const auto& all = K::All(level);
        const engine::Vector2 key = K::Steps::KeyOf(t);
        return int(
            std::count_if(all.begin(), all.end(), [&](const Mask& m) { return K::Steps::KeyOf(m) == key; }));
    }
    static bool Locked(const P* p) {
        return p && p->StateMachine && dynamic_cast<typename K::Complete*>(p->StateMachine->CurState.get());
    }
    // A board split into areas opens with the area choice over it, which keeps the tray from
    // touches until an area is picked: the player taps the first one.
    void ChooseFirstArea() {
        if (!engine::GameObject::Find("AreaOverlay/Area_1")) return;
        ScriptResult r = Play("tap @AreaOverlay/Area_1\nwait 40\n");
        ASSERT_EQ(r.exitCode, kScriptPassed) << r.message;
    }
};

}  // namespace tessavel::testing
