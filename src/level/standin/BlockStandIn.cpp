/*
 * Prepares a board whose loose pieces lie in joined blocks. PresetRecord makes the save record for
 * a set of cells from a preset asset, with piece states and joints that agree between neighbours.
 * BuildBlocks works on a level whose piece table is already filled: it groups the loose pieces by
 * their joins and moves them from the piece table to the block tables, hidden under the pool root.
 */
#include "level/standin/BlockStandIn.h"

#include <algorithm>

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PutDecision.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::BlockStandIn {

using engine::Vector2;

int BuildBlocks(LevelGameData& level, engine::Transform* poolRoot) {
    if (!level.PieceTable || !level.BlockBoxList || !level.BlockPieceTable) return 0;
    // Collected first, because the second pass erases from PieceTable, which must not happen while
    // a loop is walking it.
    std::vector<engine::Ref<Piece>> loose;
    for (const auto& [cell, ref] : *level.PieceTable) {
        const Piece* p = ref.get();
        if (p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Normal) && !p->LevelData->BlockInTable)
            loose.push_back(ref);
    }
    int made = 0;
    for (const auto& ref : loose) {
        Piece* first = ref.get();
        // A piece already taken along by an earlier block is skipped. If A is joined to B and C is
        // alone, A's turn moves A and B, B's turn does nothing, C makes its own block, and the
        // result is 2.
        if (!first || level.BlockPieceTable->contains(first->TemplateData.Pos)) continue;
        GameTools::PieceList block = GameTools::GetPieceJoinPieces(first);
        for (const auto& member : *block) {
            Piece* p = member.get();
            if (!p) continue;
            p->transform()->SetParent(poolRoot, false);
            p->transform()->SetLocalPosition({0, 0, 0});
            p->gameObject()->SetActive(false);
            // The cell leaves one table and enters the other in the same step, so a moved piece is
            // not listed in both.
            level.PieceTable->erase(p->TemplateData.Pos);
            (*level.BlockPieceTable)[p->TemplateData.Pos] = member;
        }
        level.BlockBoxList->push_back(std::move(block));
        ++made;
    }
    return made;
}

std::unique_ptr<LevelGameSaveData> PresetRecord(int difficulty, const std::vector<Vector2>& cells) {
    auto preset = engine::AssetStore::Instance().Load<engine::JsonAsset>(kPresetKey);
    if (!preset || !preset->data().contains("pieces") || !preset->data()["pieces"].is_array()) {
        LogUtility::LogError(std::string("Block demo: the preset board ") + kPresetKey + " is missing or unreadable");
        return nullptr;
    }
    auto record = std::make_unique<LevelGameSaveData>();
    record->GameMode = int(GameMode::Normal);
    record->LevelDifficultyType = difficulty;
    record->PieceDataMap = DictionaryCache::GetFreeDictionary<Vector2, PieceGameData>(int(cells.size()));
    // Every requested cell gets an entry, so one the preset does not mention stays a loose piece
    // without a preset joint.
    for (Vector2 cell : cells) {
        PieceGameData d;
        d.PieceState = int(PieceStateID::Normal);
        d.SuggestIndex = 10;
        (*record->PieceDataMap)[cell] = std::move(d);
    }
    for (const auto& p : preset->data()["pieces"]) {
        // A missing coordinate reads as a JSON null, fails the integer test and skips the entry,
        // as does a fractional one.
        if (!p.is_object() || !p.value("x", nlohmann::json()).is_number_integer() ||
            !p.value("y", nlohmann::json()).is_number_integer())
            continue;
        const Vector2 cell(float(p["x"].get<int>()), float(p["y"].get<int>()));
        auto it = record->PieceDataMap->find(cell);
        // Preset entries outside the requested cells are ignored, so the preset may cover a larger
        // board.
        if (it == record->PieceDataMap->end()) continue;
        PieceGameData& d = it->second;
        d.IsUpJoint = p.value("up", false);
        d.IsDownJoint = p.value("down", false);
        d.IsLeftJoint = p.value("left", false);
        d.IsRightJoint = p.value("right", false);
        d.SuggestIndex = p.value("suggest", 10);
        if (p.value("placed", false)) d.PieceState = int(PieceStateID::Complete);
    }
    // A joint is kept only when the neighbour listed it back and shares the state.
    for (auto& [cell, d] : *record->PieceDataMap) {
        auto other = [&](Vector2 at) -> const PieceGameData* {
            auto it = record->PieceDataMap->find(at);
            return it == record->PieceDataMap->end() ? nullptr : &it->second;
        };
        // Clearing flags in place does not depend on the visiting order: a one-sided joint, or one
        // between different states, ends false on both sides. If (2,3) lists right but (3,3) does
        // not list left, the flag at (2,3) is cleared. A neighbour off the board gives null and
        // clears it too.
        auto keep = [&](bool& flag, Vector2 at, bool PieceGameData::*back) {
            const PieceGameData* o = other(at);
            flag = flag && o && o->*back && o->PieceState == d.PieceState;
        };
        // Up is y + 1 here, and each direction is tested against the opposite flag of the
        // neighbour.
        keep(d.IsUpJoint, {cell.x, cell.y + 1}, &PieceGameData::IsDownJoint);
        keep(d.IsDownJoint, {cell.x, cell.y - 1}, &PieceGameData::IsUpJoint);
        keep(d.IsLeftJoint, {cell.x - 1, cell.y}, &PieceGameData::IsRightJoint);
        keep(d.IsRightJoint, {cell.x + 1, cell.y}, &PieceGameData::IsLeftJoint);
    }
    return record;
}

}  // namespace tessavel::BlockStandIn
