/*
 * Fills the board in two steps: CompleteBoard loads the piece templates of the level's difficulty
 * in a coroutine on the host, and its callback passes them to CompleteWith, which works at once.
 */
#include "app/debug/BoardCompletion.h"

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceCompletion.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void CoreLevelActions::SelectLockArea(LevelGameData& level, int areaIndex) {
    DebugServices::Instance().neutralLevel().SelectLockArea(level, areaIndex);
}

void CoreLevelActions::SetMainPathIndex(int index) {
    DebugServices::Instance().neutralLevel().SetMainPathIndex(index);
}

void CoreLevelActions::CompleteBoard(LevelGameData& level, engine::Behaviour& host) {
    const auto difficulty = static_cast<LevelDifficultyType>(level.LevelDifficultyData.ID);
    // The callback captures a handle, not the reference, and the templates are recycled whether or
    // not the level is still there.
    host.StartCoroutine(GameDataManager::GetLevelDifficultyMaskData(
        difficulty, [handle = level.Handle()](std::unique_ptr<PieceMaskTable> templates) {
            // The level may have been left while the templates loaded.
            if (LevelGameData* level = handle.get(); level && templates) CompleteWith(*level, *templates);
            DictionaryCache::RecycleDictionary(std::move(templates));
        }));
}

void CoreLevelActions::CompleteWith(LevelGameData& level, const PieceMaskTable& templates) {
    if (!level.PieceTable || !level.LevelGameSaveData) return;
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            // Keys are (column, row): with 2 rows and 3 columns the order is (0,0), (1,0), (2,0),
            // (0,1) and so on. A cell with no template is still passed on, with null.
            const engine::Vector2 key{float(x), float(y)};
            auto t = templates.find(key);
            Piece* piece = GameTools::CompleteGridPiece(level, key, t == templates.end() ? nullptr : &t->second);
            if (piece) piece->UpdateShadowShow(y == 0, 0);
        }
    // The tray lists are emptied before the event fires, so its listeners find them already clear.
    if (level.CurrInBoxPieceData) level.CurrInBoxPieceData->clear();
    if (level.AllInBoxPieceData) level.AllInBoxPieceData->clear();
    EventManager::Instance().FireValueEvent<bool>(EventName::ReloadPieceBox, false);
}

}  // namespace tessavel
