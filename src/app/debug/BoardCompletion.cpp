#include "app/debug/BoardCompletion.h"

#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/core/GameObject.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

void CoreLevelActions::SelectLockArea(LevelGameData& level, int areaIndex) {
    DebugServices::Instance().neutralLevel().SelectLockArea(level, areaIndex);
}

void CoreLevelActions::SetMainPathIndex(int index) {
    DebugServices::Instance().neutralLevel().SetMainPathIndex(index);
}

void CoreLevelActions::CompleteBoard(LevelGameData& level, engine::Behaviour& host) {
    const auto difficulty = static_cast<LevelDifficultyType>(level.LevelDifficultyData.ID);
    host.StartCoroutine(GameDataManager::GetLevelDifficultyMaskData(
        difficulty, [handle = level.Handle()](std::unique_ptr<PieceMaskTable> templates) {
            // The level may have been left while the templates loaded.
            if (LevelGameData* level = handle.get(); level && templates) CompleteWith(*level, *templates);
            DictionaryCache::RecycleDictionary(std::move(templates));
        }));
}

void CoreLevelActions::CompleteWith(LevelGameData& level, const PieceMaskTable& templates) {
    if (!level.PieceTable || !level.LevelGameSaveData) return;
    auto& save = *level.LevelGameSaveData;
    if (!save.PieceDataMap)
        save.PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(512);
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const engine::Vector2 key{float(x), float(y)};
            engine::Ref<Piece>* found = level.PieceTable->find(key);
            Piece* piece = found ? found->get() : nullptr;
            if (piece) {
                piece->SetCompletePosition();
            } else {
                auto t = templates.find(key);
                if (t == templates.end()) continue;
                engine::GameObject* go =
                    ObjectPoolManager::Instance().GetObj(kPieceTemplate, LevelGameData::PiecePoolName);
                piece = go ? go->GetComponent<Piece>() : nullptr;
                if (!piece) continue;
                if (level.ScaleRoot) go->transform()->SetParent(level.ScaleRoot.get(), false);
                piece->TemplateData = t->second;
                // The board record keeps the new entry, so the completed board is what is saved.
                PieceGameData& record = (*save.PieceDataMap)[key];
                record = PieceGameData{};
                record.PieceState = int(PieceStateID::Complete);
                piece->LevelData = &record;
                record.Position = [&] {
                    const engine::Vector3 home = piece->GetCompletePosition();
                    return engine::Vector2(home.x, home.y);
                }();
                piece->LoadPiece();
                piece->SetCompletePosition();
                (*level.PieceTable)[key] = piece;
            }
            piece->UpdateShadowShow(y == 0, 0);
        }
    if (level.CurrInBoxPieceData) level.CurrInBoxPieceData->clear();
    if (level.AllInBoxPieceData) level.AllInBoxPieceData->clear();
    EventManager::Instance().FireValueEvent<bool>(EventName::ReloadPieceBox, false);
}

}  // namespace tessavel
