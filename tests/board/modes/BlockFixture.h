#pragma once
// A block level on the 6 x 6 grid for the block mode's tests: every piece loose, joined into the
// blocks a test lists (cells not listed are blocks of one), the slot strip built from its
// template with the real slot tools installed, and the blocks built as the in-level screen does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "TukuaiFixture.h"
#include "board/drag/DragFixture.h"
#include "board/modes/BlockBox.h"
#include "board/modes/BlockBoxTemplates.h"
#include "board/modes/BlockRules.h"
#include "board/core/PutDecision.h"
#include "board/modes/TukuaiBox.h"
#include "level/standin/BlockStandIn.h"
#include "engine/assets/AssetStore.h"

namespace tessavel::testing {

class BlockFixture : public DragFixture {
protected:
    static constexpr LevelDifficultyType kSix = static_cast<LevelDifficultyType>(0);
    static constexpr int kSide = 6;
    using Cells = std::vector<engine::Vector2>;

    void SetUp() override {
        DragFixture::SetUp();
        BoardPlayServices::Instance().InstallNeutral();
        BoardPlayServices::Instance().SetBlockTools(&tools);
        TukuaiModeServices::Instance().SetHandGuide(&guide);
        RegisterBlockBoxTemplate(engine::AssetStore::Instance());
        if (!GameDataManager::Instance().UserData) GameDataManager::Instance().UserData = std::make_unique<UserData>();
        GameDataManager::Instance().KeepGameData.BlockOptimizationV2 = false;
        GameDataManager::Instance().KeepGameData.LockButtonClick = false;
    }
    void TearDown() override {
        GameDataManager::Instance().KeepGameData.BlockOptimizationV2 = false;
        GameDataManager::Instance().KeepGameData.LockButtonClick = false;
        TukuaiModeServices::Instance().ResetForTests();
        DragFixture::TearDown();
    }

    // The board with `blocks` joined (each a connected set of cells), `placed` cells locked home,
    // and the strip with the blocks built; no slot is dealt yet.
    LevelGameData* MakeLevel(const std::vector<Cells>& blocks, const Cells& placed = {}) {
        // The strip of an earlier level of the same test goes first.
        if (box) engine::DestroyImmediate(box->gameObject());
        box = nullptr;
        pool = nullptr;
        auto record = NewRecord();
        record->LevelDifficultyType = int(kSix);
        record->ActivityLevelType = int(ActivityLevelType::Block);
        std::map<std::pair<int, int>, int> blockOf;
        for (size_t b = 0; b < blocks.size(); ++b)
            for (engine::Vector2 c : blocks[b]) blockOf[{int(c.x), int(c.y)}] = int(b);
        auto same = [&](int x, int y, int nx, int ny) {
            auto a = blockOf.find({x, y});
            auto n = blockOf.find({nx, ny});
            return a != blockOf.end() && n != blockOf.end() && a->second == n->second;
        };
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                PieceSpec spec;
                const bool home = std::any_of(placed.begin(), placed.end(),
                                              [&](engine::Vector2 c) { return int(c.x) == x && int(c.y) == y; });
                if (home) spec.state = int(PieceStateID::Complete);
                spec.up = same(x, y, x, y + 1);
                spec.down = same(x, y, x, y - 1);
                spec.left = same(x, y, x - 1, y);
                spec.right = same(x, y, x + 1, y);
                (*record->PieceDataMap)[{float(x), float(y)}] = spec.Make();
            }
        LevelGameData* level = Build(kSix, std::move(record));
        if (!level) return nullptr;
        level->ActivityLevelType = ActivityLevelType::Block;
        frames_.Step();
        box = BuildBlockBox(canvas);
        EXPECT_TRUE(box);
        pool = RectNode("Pool");
        pool->gameObject()->SetActive(false);
        level->BlockBoxPoolRoot = pool;
        BlockStandIn::BuildBlocks(*level, pool);
        return level;
    }
    engine::RectTransform* RectNode(const char* name) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, canvas);
        return static_cast<engine::RectTransform*>(go->transform());
    }

    // The undealt or shown block holding the cell.
    BlockPieces* BlockOf(LevelGameData& level, engine::Vector2 cell) {
        auto holds = [&](BlockPieces* b) {
            return b && std::any_of(b->begin(), b->end(), [&](const engine::Ref<Piece>& p) {
                       return p && p->TemplateData.Pos.x == cell.x && p->TemplateData.Pos.y == cell.y;
                   });
        };
        for (auto& b : *level.BlockBoxList)
            if (holds(b.get())) return b.get();
        for (auto& [slot, b] : *level.BlockShowMap)
            if (holds(b.get())) return b.get();
        return nullptr;
    }
    void Rank(LevelGameData& level, engine::Vector2 cell, int rank) {
        for (auto& p : *BlockOf(level, cell)) p->LevelData->SuggestIndex = rank;
    }
    // Every block not named gets `rank`.
    void RankAll(LevelGameData& level, int rank) {
        for (auto& b : *level.BlockBoxList)
            for (auto& p : *b) p->LevelData->SuggestIndex = rank;
    }
    // The slot's block, by the cell of its first piece ((-1, -1) when the slot is empty).
    engine::Vector2 SlotCell(LevelGameData& level, int slot) {
        auto* shown = level.BlockShowMap->find(slot);
        if (!shown || !*shown || (*shown)->empty()) return {-1, -1};
        return (*shown)->front()->TemplateData.Pos;
    }
    bool SlotHolds(LevelGameData& level, int slot, engine::Vector2 cell) {
        auto* shown = level.BlockShowMap->find(slot);
        return shown && *shown && BlockOf(level, cell) == shown->get();
    }
    static bool GroupHolds(Piece* piece, engine::Vector2 cell) {
        if (!piece) return false;
        for (auto& [key, member] : piece->JointPieces())
            if (member && member->TemplateData.Pos == cell) return true;
        return false;
    }
    // Every shown block goes back to the undealt list (its end).
    void UndealAll(LevelGameData& level) {
        for (int slot = 0; slot < kBlockSlotCount; ++slot)
            if (auto* shown = level.BlockShowMap->find(slot)) {
                level.BlockBoxList->push_back(std::move(*shown));
                level.BlockShowMap->erase(slot);
            }
    }
    engine::RectTransform* Container(LevelGameData& level, int slot) {
        return (*level.BlockShowItemRootParentlist)[size_t(slot)].get();
    }

    BlockSlotTools tools;
    FakeHandGuide guide;
    BlockBox* box = nullptr;
    engine::RectTransform* pool = nullptr;
};

}  // namespace tessavel::testing
