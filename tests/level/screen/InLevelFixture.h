#pragma once
// The in-level screens on the composed game for tests of what the screen does while a level is
// played: a grid level built by its builder, the level left again (the twin removed at once) so a
// test can play several levels in turn, and a tile row the tile builders' fixture cuts.
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "framework/ui/UIManager.h"
#include "level/screen/GameUIPanel.h"
#include "level/tiles/TileBuilderFixture.h"
#include "gamedata/game/GameDataServices.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// Every feature shown and unlocked (the leaderboard's among them).
class AllUnlocked final : public IFeatureUnlocks {
public:
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType) const override { return true; }
};

class InLevelTest : public TileBuilderTest {
protected:
    static constexpr int kSix = 6;

    // A Six grid board of level `id` whose `finished` cells are home (all with allFinished); the
    // others lie loose.
    static std::unique_ptr<LevelGameSaveData> GridRecord(const std::set<std::pair<int, int>>& finished,
                                                         bool allFinished = false, int id = 900001) {
        auto record =
            gdm().CreateNewLevelSaveData(id, LevelDifficultyType::Six, false, LevelType::Others, GameMode::Normal);
        for (int y = 0; y < kSix; ++y)
            for (int x = 0; x < kSix; ++x) {
                PieceGameData d;
                const bool home = allFinished || finished.count({x, y});
                d.PieceState = int(home ? PieceStateID::Complete : PieceStateID::Normal);
                d.Position = {-400.0f + 30.0f * float(x), -420.0f + 20.0f * float(y)};
                (*record->PieceDataMap)[engine::Vector2(float(x), float(y))] = std::move(d);
            }
        return record;
    }

    // A Six grid level of `record` built by the grid builder, its screen once entered.
    GameUIPanel* OpenGrid(std::unique_ptr<LevelGameSaveData> record) {
        if (!MakeLevel({}, Picture(960, 960), std::move(record))) return nullptr;
        Build(manager().EnterGame(false));
        return Entered<GameUIPanel>();
    }

    // The level and its screen gone.
    void LeaveLevel() {
        UIManager& ui = UIManager::Instance();
        // A won level's panels go too, so that none of their steps reach the next level.
        for (const char* name : {GameUIPanel::kPanelName, GameForRoundUIPanel::kPanelName, "TapToContinuePanel",
                                 "ContinueUIPanel", "FinishGetAwardUIPanel"})
            if (ui.FindPanel(name)) ui.RemovePanel(name, {}, false);
        LevelSession::Instance().Clear();
        EXPECT_TRUE(StepUntil([&ui] {
            return !ui.FindPanel(GameUIPanel::kPanelName) && !ui.FindPanel(GameForRoundUIPanel::kPanelName);
        }));
        StepSeconds(0.1f);
    }

    // A row of `count` tiles of one 8 x 8 template (its mask written into the test's content).
    TukuaiDifficultyData TileRow(int count) {
        WriteMask("MaskTukuai/0/fx0", 8, 8, engine::Color32(255, 0, 0, 255));
        TukuaiDifficultyData row;
        row.ID = 99;
        row.TotalCount = count;
        row.TemplateName = {"fx0"};
        row.ImageSizeWidth = {8};
        row.ImageSizeHeight = {8};
        row.TouchSizeWidth = {8};
        row.TouchSizeHeight = {8};
        row.UseTemplatePieceCount = {count};
        return row;
    }
};

}  // namespace tessavel::testing
