/*
 * Turns the level's difficulty into a snap radius, decides whether a group may lock home, and
 * checks a level's data before its board is built. The radius and the locking rule look up the
 * level in play on each call and keep nothing between calls, so they follow a change of level at
 * once. The build check works on the level passed in instead and returns the first problem it
 * meets as text.
 */
#include "board/core/BoardRules.h"

#include "board/core/LevelGameData.h"
#include "gamedata/board/templates/Vector2Ex.h"

namespace tessavel::GameTools {

float AdsorptionFactor(GameMode gameMode, int difficultyId, bool activityLevel) {
    const float fallback = activityLevel ? 0.75f : 1.0f;
    // The same id is read differently on the two board kinds: here 0 to 2 index the shaped
    // difficulties, while a Normal board's id is taken as a LevelDifficultyType below. An id that
    // its switch doesn't list gets the fallback.
    if (gameMode != GameMode::Normal) {
        switch (difficultyId) {
            case 0:
                return 0.6f;
            case 1:
                return 0.75f;
            case 2:
                return 0.8f;
            default:
                return fallback;
        }
    }
    switch (static_cast<LevelDifficultyType>(difficultyId)) {
        case LevelDifficultyType::Four:
            return 0.5f;
        case LevelDifficultyType::Six:
            return 0.6f;
        case LevelDifficultyType::Eight:
            return 0.75f;
        case LevelDifficultyType::Ten:
            return 0.8f;
        case LevelDifficultyType::Fifteen:
            return 0.8f;
        case LevelDifficultyType::Twenty:
            return 0.85f;
        case LevelDifficultyType::TwentyFive:
            return 1.0f;
        case LevelDifficultyType::Twelve:
            return 0.8f;
        default:
            return fallback;
    }
}

engine::Vector2 GetAdsorptionSize(GameMode gameMode) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return {};
    // With a PieceSize of 200 x 200 on a Normal board of type Ten the factor is 0.8 and the result
    // (160, 160).
    const float factor =
        AdsorptionFactor(gameMode, level->LevelDifficultyData.ID, IsActivityLevel(level->ActivityLevelType));
    return {level->PieceSize.x * factor, level->PieceSize.y * factor};
}

namespace {
bool InPreview() {
    const LevelGameData* level = CurrentLevelGameData();
    return level && level->LevelGameSaveData && level->LevelGameSaveData->InPreview;
}
}  // namespace

bool CheckPiecesCanOver(const std::vector<engine::Ref<Piece>>& pieceList) {
    if (InPreview()) return true;
    for (const auto& ref : pieceList)
        if (const Piece* piece = ref.get(); piece && piece->TemplateData.IsBorder()) return true;
    // An empty list ends here too, so outside the preview it can't lock.
    return false;
}

bool CheckPiecesForRoundCanOver(const std::vector<engine::Ref<PieceForRound>>& pieceList) {
    if (InPreview()) return true;
    for (const auto& ref : pieceList)
        if (const PieceForRound* piece = ref.get(); piece && piece->TemplateData.IsBorder()) return true;
    return false;
}

std::string CheckBoardCanBuild(const LevelGameData& level) {
    const LevelDifficultyData& row = level.LevelDifficultyData;
    const std::string name = "level " + std::to_string(level.ID) + ", difficulty " + std::to_string(row.ID);
    // Comes before the exemption of tile and ring levels, so those need a positive grid as well.
    // It also keeps negative counts out of the unsigned product below.
    if (row.RowCount <= 0 || row.ColumnCount <= 0) return name + ": no difficulty row with a grid";
    switch (level.ActivityLevelType) {
        case ActivityLevelType::Tukuai:
        case ActivityLevelType::Ring:
        case ActivityLevelType::CompAllLevelGamePlayRing:
            return {};
        default:
            break;
    }
    if (level.IsRound()) {
        if (!level.LevelDifficultyMaskDataForRound || level.LevelDifficultyMaskDataForRound->empty())
            return name + ": no shaped piece templates";
        return {};
    }
    const PieceMaskTable* table = level.LevelDifficultyMaskData.get();
    if (!table || table->empty()) return name + ": no piece templates";
    const engine::Vector2 max(static_cast<float>(row.ColumnCount), static_cast<float>(row.RowCount));
    const size_t cells = static_cast<size_t>(row.ColumnCount) * static_cast<size_t>(row.RowCount);
    for (int y = 0; y < row.RowCount; ++y)
        for (int x = 0; x < row.ColumnCount; ++x)
            if (!table->count(engine::Vector2(static_cast<float>(x), static_cast<float>(y))))
                return name + ": no template for cell " + std::to_string(x) + "_" + std::to_string(y);
    // Every cell has been found by now, so a different size can only mean extra entries: a 6 x 6
    // grid with 37 templates has its 36 cells and one key too many.
    if (table->size() != cells) {
        for (const auto& [cell, t] : *table)
            if (!Vector2Ex::IsValid(cell, max))
                return name + ": template outside the grid at " + std::to_string(static_cast<int>(cell.x)) +
                       "_" + std::to_string(static_cast<int>(cell.y));
        // Reached when IsValid accepts the extra key too, so there is no outside cell to name.
        return name + ": templates do not match the grid";
    }
    return {};
}

}  // namespace tessavel::GameTools
