/*
 * Completes one cell of the board, whether or not its piece exists yet. Both public functions pick
 * the table of their piece kind and hand over to one template, which either finishes the piece it
 * finds there or takes one from the pool and builds it. A built piece shares its state with the
 * save: it points at its entry in the save's piece map, so later changes to the piece's data land
 * in the record.
 */
#include "board/core/PieceCompletion.h"

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/core/GameObject.h"
#include "framework/assets/ObjectPoolManager.h"

namespace tessavel::GameTools {

namespace {

// Needs LevelGameSaveData to be set, which Complete checks first. An entry already stored for the
// cell is wiped to defaults, so nothing of its old state survives apart from the key.
PieceGameData& NewRecord(LevelGameData& level, engine::Vector2 cell) {
    auto& save = *level.LevelGameSaveData;
    if (!save.PieceDataMap) save.PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(512);
    PieceGameData& record = (*save.PieceDataMap)[cell];
    record = PieceGameData{};
    record.PieceState = int(PieceStateID::Complete);
    return record;
}

template <class P, class Template, class Table>
P* Complete(LevelGameData& level, Table& table, engine::Vector2 cell, const Template* templateData,
            const char* asset, Template (*copy)(const Template&)) {
    // A table entry whose Ref is empty counts as no piece and is replaced below.
    if (engine::Ref<P>* found = table.find(cell); found && found->get()) {
        P* piece = found->get();
        // A piece that is already Complete is returned untouched, so repeated calls do no further
        // work.
        if (piece->LevelData && piece->LevelData->PieceState != int(PieceStateID::Complete)) {
            piece->LevelData->PieceState = int(PieceStateID::Complete);
            if (piece->StateMachine) piece->StateMachine->SetState(PieceStateID::Complete);
            piece->SetCompletePosition();
        }
        return piece;
    }
    // The save record and the table are written only after the checks down to the component lookup
    // have passed, so a null result leaves both as they were.
    if (!templateData || !level.LevelGameSaveData) return nullptr;
    engine::GameObject* go = ObjectPoolManager::Instance().GetObj(asset, LevelGameData::PiecePoolName);
    P* piece = go ? go->GetComponent<P>() : nullptr;
    if (!piece) return nullptr;
    if (level.ScaleRoot) go->transform()->SetParent(level.ScaleRoot.get(), false);
    piece->TemplateData = copy(*templateData);
    // The board record keeps the new entry, so the completed board is what is saved.
    PieceGameData& record = NewRecord(level, cell);
    piece->LevelData = &record;
    const engine::Vector3 home = piece->GetCompletePosition();
    record.Position = {home.x, home.y};
    piece->LoadPiece();
    piece->SetCompletePosition();
    table[cell] = piece;
    return piece;
}

PieceMaskData CopyGrid(const PieceMaskData& t) { return t; }
PieceMaskDataForRound CopyShaped(const PieceMaskDataForRound& t) { return t.Copy(); }

}  // namespace

Piece* CompleteGridPiece(LevelGameData& level, engine::Vector2 cell, const PieceMaskData* templateData) {
    if (!level.PieceTable) return nullptr;
    return Complete<Piece>(level, *level.PieceTable, cell, templateData, kPieceTemplate, &CopyGrid);
}

PieceForRound* CompleteShapedPiece(LevelGameData& level, engine::Vector2 cell,
                                   const PieceMaskDataForRound* templateData) {
    if (!level.PieceTableForRound) return nullptr;
    return Complete<PieceForRound>(level, *level.PieceTableForRound, cell, templateData, kPieceForRoundTemplate,
                                   &CopyShaped);
}

}  // namespace tessavel::GameTools
